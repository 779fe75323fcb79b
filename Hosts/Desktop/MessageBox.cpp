/*
 * Shows a message as a popup that is put up again whenever the running scene changes.
 * `showMessageBox` logs the text and hands it to an object that looks at the running scene from a
 * scheduled callback. Closing any of its popups ends that callback and reports to the caller.
 */
#include "Hosts/Desktop/MessageBox.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"
#include "GameState/StartUpTexts.h"
#include "Popup/PopupCommonSingle.h"

#include <utility>

namespace desktop {

namespace {

constexpr int kAboveAllPopups = 10'000;

/// Puts a popup on each scene that comes, until one of them is closed.
class MessageBox : public engine::Object {
public:
    MessageBox(std::string message, std::function<void()> onClosed)
        : message_(std::move(message)), onClosed_(std::move(onClosed)) {}

    void open() {
        // The callback holds a reference to the object, which keeps it alive after
        // `showMessageBox` has returned.
        engine::scheduler().schedule(
            this, [self = engine::Ref(this)](float) { self->followScene(); }, 0, "follow");
    }

private:
    void followScene() {
        auto* scene = engine::director().runningScene();
        // While no scene runs yet, both sides are null, and the popup waits for a later call.
        if (scene == scene_.get()) return;
        scene_ = scene;

        auto* popup = addPopup<PopupCommonSingle>(scene, kAboveAllPopups);
        // Without a popup there is nothing to close, so the box counts as closed and `onClosed`
        // still runs.
        if (!popup) return close();
        popup->setOnCloseCB([self = engine::Ref(this)] { self->close(); });
        popup->setOnHideCB([popup] { popup->removeFromParent(); });
        popup->show(message_, startUpText(StartUpText::Close));
    }

    void close() {
        engine::scheduler().unscheduleAll(this);
        // The exchange empties the member first, so a second close does not run the callback
        // again.
        if (auto onClosed = std::exchange(onClosed_, nullptr)) onClosed();
    }

    std::string message_;
    std::function<void()> onClosed_;
    engine::WeakRef<engine::Scene> scene_;
};

} // namespace

void showMessageBox(const std::string& message, std::function<void()> onClosed) {
    engine::log("Message: %s", message.c_str());
    engine::make<MessageBox>(message, std::move(onClosed))->open();
}

} // namespace desktop
