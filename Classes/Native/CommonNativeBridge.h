#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

/// Another player's whereabouts, as the remote configuration reports them.
struct Others {
    std::string name;
    int roomId = 0;
    int x = 0;
    int y = 0;
    int reserved1 = 0;
    int reserved2 = 0;
};

namespace Norra2dExt {

/// General services of the activity. A call that it cannot take does nothing.
class CommonNativeBridge {
public:
    /// Empty when the activity does not answer.
    static std::string getAppVersion();
    /// Whether Chinese is to be written in the simplified script; true without an answer.
    static bool isHans();

    static bool isInstalledApp(const std::string& package);
    static void openAppWithPackageName(const std::string& package);

    static void showIndicator(const std::string& text);
    static void hideIndicator();

    static void trackInAppActivity(const std::string& name, const std::string& value);
    static void trackNewUserFunnel(const std::string& name, const std::string& value);

    /// The platform's own message box. The callback waits for `cbShowMsgBox`.
    static void showMsgBox(const std::string& message, std::function<void()> callback);
    /// A new single-button popup on `parent`. Closing it does not run the callback.
    static void showMsgBox(const std::string& message, const std::string& closeCaption, engine::Node* parent,
                           std::function<void()> callback);

    /// The activity offers none of these.
    static void showReview() {}
    static void initUserInfoFIR(const std::string& /*userId*/) {}
    static void updateUserInfoFIR(const std::string& /*name*/, int /*roomId*/, int /*x*/, int /*y*/) {}
    static void initHandlerFIR() {}

    /// Each replaces the one callback of its kind, which stays set after it has run.
    static void setFirFirstCB(std::function<void()> callback);
    static void setFirCB(std::function<void(Others)> callback);

    /// The platform's reports. They run the callback at once, on the calling thread.
    static void cbReview(int code);
    static void cbShowMsgBox();
    static void cbFirstFIR();
    /// A text that is no number counts as 0.
    static void cbFIR(const std::string& name, const std::string& roomId, const std::string& x, const std::string& y);

private:
    static inline std::function<void(int)> _func;
    static inline std::function<void()> _showMsgBoxCB;
    static inline std::function<void()> _firFirstCB;
    static inline std::function<void(Others)> _firCB;
};

} // namespace Norra2dExt
