#pragma once

#include "DataModel/WorldEntities.h"
#include "Popup/PopupBase.h"

/// Asks by which of its first four entrances the party is to enter an area. Its buttons are live at once, and the back
/// key hides it. Each area needs a new one.
class PopupWorldSelect : public PopupBase {
public:
    using EntranceCallback = std::function<void(AreaEntranceEntity)>;

    bool init() override;
    void show(const AreaEntity& area);

    /// Runs when an entrance has been tapped and marked as visited. The popup stays.
    const EntranceCallback& getOnEnterRoomCB() const { return OnEnterRoomCB; }
    void setOnEnterRoomCB(EntranceCallback callback) { OnEnterRoomCB = std::move(callback); }

private:
    void fillSlot(engine::Node* slot, const AreaEntranceEntity& entrance);
    void onTapEntrance(const AreaEntranceEntity& entrance);

    EntranceCallback OnEnterRoomCB;
};
