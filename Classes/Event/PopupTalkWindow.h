#pragma once

#include "DataModel/EventEntities.h"
#include "Engine/Graph/Node.h"

#include <string>

/// The dialogue window. It has one layout for a line with its speaker and one for a plain text; showing either hides
/// the other. It takes no touches: its scene closes it.
class PopupTalkWindow : public engine::Node {
public:
    bool init() override;

    /// A speaker without a name, or an id below 0, gives a plain text; an unknown speaker is the party's leader.
    /// Asking for the line that is up closes the window.
    void show(const TalkEntity& line);
    void show(const std::string& text);
    /// With `keepTapOnly`, a window that is tap-only stays. A second hide cuts the first one's animation short.
    void hide(bool keepTapOnly);
    void hideNormal(bool keepTapOnly) { hide(normal_, keepTapOnly); }
    void hideOther(bool keepTapOnly) { hide(other_, keepTapOnly); }

    /// Also while it is hiding: a tap then is meant for the window, which it closes at once, not for what is behind it.
    bool getIsShown() const { return normal_.node->isVisible() || other_.node->isVisible(); }
    bool getIsTapOnly() const { return isTapOnly_; }
    void setIsTapOnly(bool isTapOnly) { isTapOnly_ = isTapOnly; }

private:
    struct Pane {
        const char* file;
        engine::Node* node = nullptr;
        std::string talkName; ///< The speaker and the text that are up; empty from the start of a hide.
        std::string talkText;
        bool isHiding = false; ///< A hide was asked for and has not reached its end.
    };

    static void open(Pane& pane);
    void hide(Pane& pane, bool keepTapOnly);

    Pane normal_{"game_talk.csb"};
    Pane other_{"game_talk_other.csb"};
    bool isTapOnly_ = false;
};
