#pragma once

#include "Event/AbstractEvent.h"

#include <optional>
#include <string_view>

/// Makes the step commands that all interpreters share.
class EventActionFactory {
public:
    /// The shared command that a script keyword stands for. Keywords match exactly, case included.
    static std::optional<AbstractEvent::kEventType> findKind(std::string_view keyword);

    /// The action holds a copy of the step and must not outlive `owner`. An unknown kind does nothing.
    static AbstractEvent::AnimCB createAnimCB(AbstractEvent::kEventType kind, const EventInfoEntity& step,
                                              AbstractEvent* owner);
};
