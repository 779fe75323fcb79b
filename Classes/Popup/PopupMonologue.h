#pragma once

#include "Popup/PopupBase.h"

/// Up to four lines of the hero's thoughts over the whole screen. Its owner fits it into the window and takes it away.
class PopupMonologue : public PopupBase {
public:
    bool init() override;
    /// `done` runs when the lines have been shown. A popup shows one monologue: a second call does nothing at all.
    void show(int monologueId, Callback done);
};
