#pragma once

#include <string>

namespace Norra2dExt {

/// Notifications, which the activity posts. A call that it cannot take does nothing.
class NotificationNativeBridge {
public:
    static void initNotification();
    /// The unit of the delay is the activity's business.
    static void registerNotificationOnce(float delay, const std::string& text, int id);
    static void cancelAll();
    static void setSubscription(bool on);

    /// The activity needs no permission.
    static void showPushPermissionAlert() {}
};

} // namespace Norra2dExt
