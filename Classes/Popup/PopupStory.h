#pragma once

#include "Popup/PopupBase.h"

/// Presents a story before it starts; its play button runs `OnOKCB`. The back key is its owner's business.
class PopupStory : public PopupWithOK<> {
public:
    /// Builds the layout for that kind of story. An unknown id leaves the popup hidden.
    void show(int storyId);
};
