/*
 * Forwards notification requests to the Java activity as static calls and keeps no state of its
 * own.
 */
#include "Native/NotificationNativeBridge.h"

#include "Native/AppActivity.h"

namespace Norra2dExt {
namespace {

constexpr int kCancelAllSelector = 4;

} // namespace

void NotificationNativeBridge::initNotification() {
    callActivity("onInitNotification", kTakesNothing);
}

void NotificationNativeBridge::registerNotificationOnce(float delay, const std::string& text, int id) {
    // Delay, text and id must stay in the order and types of the signature: float, string, int.
    callActivity("onRegisterNotificationOnce", "(FLjava/lang/String;I)V", {delay, text, id});
}

void NotificationNativeBridge::cancelAll() {
    // The activity's method takes an int, so the same selector goes along with every call.
    callActivity("onCancelAll", "(I)V", {kCancelAllSelector});
}

void NotificationNativeBridge::setSubscription(bool on) {
    callActivity("onSetSubscription", "(Z)V", {on});
}

} // namespace Norra2dExt
