#pragma once

#include "DataModel/WorldEntities.h"
#include "Popup/PopupBase.h"

/// One item of the item list, to be read, used or, if it can change, changed by a tap on its picture.
class PopupItem : public PopupBase {
public:
    bool init() override;
    /// An unknown id shows nothing.
    void show(int itemId);

    /// Runs as the hiding starts.
    const Callback& getOnUseCB() const { return OnUseCB; }
    void setOnUseCB(Callback callback) { OnUseCB = std::move(callback); }
    /// Runs with the item's id when the hiding has ended, in the place of `OnHideCB`.
    const std::function<void(int)>& getOnChangeCB() const { return OnChangeCB; }
    void setOnChangeCB(std::function<void(int)> callback) { OnChangeCB = std::move(callback); }

private:
    bool canChange() const { return item_.change_event_id > 0; }
    void showPicture();
    void onTapUse();
    void onTapChange();

    ItemEntity item_;
    Callback OnUseCB;
    std::function<void(int)> OnChangeCB;
    engine::Node* thumbCsb = nullptr;
};
