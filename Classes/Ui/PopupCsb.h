#pragma once

#include "Ui/BaseCsb.h"

/// A layout node with a main-action button and a close button, which are bound each time that "show" ends.
class PopupCsb : public BaseCsb {
public:
    using BaseCsb::BaseCsb;

    /// The end of "show" binds the buttons, and the end of "hide" allows interruptions again, before the callback runs.
    void playAnimation(const std::string& name, bool loop, std::function<void()> onLastFrame) override;

    const std::string& getMainActionBtnName() const { return MainActionBtnName; }
    void setMainActionBtnName(std::string name) { MainActionBtnName = std::move(name); }
    const std::string& getCloseBtnName() const { return CloseBtnName; }
    void setCloseBtnName(std::string name) { CloseBtnName = std::move(name); }
    const std::function<void()>& getMainActionCB() const { return MainActionCB; }
    void setMainActionCB(std::function<void()> callback) { MainActionCB = std::move(callback); }
    const std::function<void()>& getCloseCB() const { return CloseCB; }
    void setCloseCB(std::function<void()> callback) { CloseCB = std::move(callback); }

protected:
    enum ButtonKey { kMainActionKey, kCloseKey, kFirstFreeKey };

    virtual void addBtnEvent();
    /// The place to name the two buttons.
    virtual void initPreparedBtnName() {}
    /// The place to bind further buttons, from `kFirstFreeKey` on.
    virtual void addBtnEventListener() {}

    void onTapMainAction();
    /// Leaves all of the popup's buttons without callbacks until the next "show" has ended.
    void onTapClose();

private:
    std::string MainActionBtnName;
    std::string CloseBtnName;
    std::function<void()> MainActionCB;
    std::function<void()> CloseCB;
};
