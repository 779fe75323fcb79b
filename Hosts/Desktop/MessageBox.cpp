#include "Hosts/Desktop/MessageBox.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Runtime/Scheduler.h"
#include "GameState/StartUpTexts.h"
#include "Popup/PopupCommonSingle.h"

namespace desktop {

namespace {

constexpr int kAboveAllPopups = 10'000;

/// Puts a popup on each scene that comes, until one of them is closed.
class MessageBox : public engine::Object {
public:
    explicit MessageBox(std::string message) : message_(std::move(message)) {}

    void open() {
        engine::scheduler().schedule(
            this, [self = engine::Ref(this)](float) { self->followScene(); }, 0, "follow");
    }

private:
    void followScene() {
        auto* scene = engine::director().runningScene();
        if (scene == scene_.get()) return;
        scene_ = scene;

        auto* popup = addPopup<PopupCommonSingle>(scene, kAboveAllPopups);
        if (!popup) return close();
        popup->setOnCloseCB([self = engine::Ref(this)] { self->close(); });
        popup->setOnHideCB([popup] { popup->removeFromParent(); });
        popup->show(message_, startUpText(StartUpText::Close));
    }

    void close() { engine::scheduler().unscheduleAll(this); }

    std::string message_;
    engine::WeakRef<engine::Scene> scene_;
};

} // namespace

void showMessageBox(const std::string& message) {
    engine::log("Message: %s", message.c_str());
    engine::make<MessageBox>(message)->open();
}

} // namespace desktop
