#pragma once

#include "MapObject/MapObject.h"

/// The twinkling spot where an item lies.
class Item : public MapObject {
public:
    bool init() override;

    /// Gives the item to the party's leader. The spot stays empty for this visit, even once the item is used up.
    void pickup();
    bool isGone() const override { return isTaken_; }

    const ItemEntity& getEntity() const { return entity_; }
    void setEntity(ItemEntity entity) { entity_ = std::move(entity); }

private:
    ItemEntity entity_;
    bool isTaken_ = false;
};
