#pragma once

#include "DataModel/EventEntities.h"
#include "Popup/PopupBase.h"

/// The options of a script's choice. Its owner reads `getEventId` in the hide callback. It counts as shown until its
/// hiding has ended.
class PopupChoice : public PopupBase {
public:
    PopupChoice() : PopupBase({.shownWhileVisible = true}) {}
    static PopupChoice* create() { return engine::create<PopupChoice>(); }

    /// Takes the first three options and leaves the popup hidden. An empty list changes nothing.
    void initChoice(const std::vector<EventChoiceEntity>& options);
    /// Shows nothing before there are options.
    void show();
    /// The event of the option tapped in this showing; 0 before a tap.
    int getEventId() const { return eventId_; }

private:
    void onTap(size_t option);

    std::vector<EventChoiceEntity> options_;
    int eventId_ = 0;
};
