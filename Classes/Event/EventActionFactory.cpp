/*
 * Turns script keywords into callbacks through one table, `commands`. An interpreter gets a kind
 * from `findKind` and passes it with the step to `createAnimCB`; the command runs only when the
 * callback's `action` is called, at once or later from a queue. Commands change the game state,
 * play sounds or drive the owner's popups and flags. One that answers true makes the callback
 * report the step through `setIsMoved`; one that answers false leaves that call out.
 */
#include "Event/EventActionFactory.h"

#include "Event/PopupTalkWindow.h"
#include "GameState/GameManager.h"
#include "Popup/PopupChoice.h"
#include "Popup/PopupGet.h"
#include "Service/SoundManager.h"
#include "Utils/MasterRecord.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

using Kind = AbstractEvent::kEventType;
using Owner = AbstractEvent;
using Step = EventInfoEntity;

GameManager& game() {
    return *GameManager::getInstance();
}
SoundManager& sound() {
    return *SoundManager::getInstance();
}

// Every command answers whether its step has finished, so that its performer may go on.

bool beginIf(Owner& owner, const Step& step) {
    // With event 12 passed, "if 12" clears the flag and the steps after it run; otherwise they are
    // skipped up to "endif".
    owner.isSkip = !game().isPassedEvent(step.content_id);
    return false;
}

bool beginNotIf(Owner& owner, const Step& step) {
    owner.isSkip = game().isPassedEvent(step.content_id);
    return false;
}

bool endIf(Owner& owner, const Step&) {
    owner.isSkip = false;
    return false;
}

bool hideTalk(Owner& owner, const Step&) {
    if (owner.talkWindow->getIsShown()) owner.talkWindow->hide(false);
    return true;
}

bool talk(Owner& owner, const Step& step) {
    if (step.content_id == 0) return hideTalk(owner, step);
    const auto found = game().talkMap.find(step.content_id);
    if (found == game().talkMap.end()) return false;

    // A copy, because the speaker may be filled in below. Writing the leader into `talkMap` would
    // fix the line to whoever led when it was first shown.
    TalkEntity line = found->second;
    if (line.charaId == 0) line.charaId = game().getLeader().id;
    // "speak" runs this command too, and the keyword is what tells the two apart.
    owner.talkWindow->setIsTapOnly(step.type == "talk");
    owner.talkWindow->show(line);
    return true;
}

bool speakAtOnce(Owner& owner, const Step& step) {
    owner.talkWindow->setIsTapOnly(false);
    // The step carries the line itself: `content_id` is the speaker and `move` the text, with no
    // look-up in `talkMap`.
    owner.talkWindow->show(TalkEntity{.charaId = step.content_id, .text = step.move});
    return true;
}

bool keepTalkOpen(Owner&, const Step&) {
    game().setIsNoHideTalkWindowInQuestion(true);
    return true;
}

bool playSound(Owner& owner, const Step& step) {
    if (step.content_id == 0) {
        sound().stopAll();
    } else if (const SoundEntity* record = requireRecord(game().soundMap, step.content_id)) {
        // Music goes through the owner, whose `playBgm` also records the path in the game state;
        // an effect leaves no such trace.
        if (record->isBgm) {
            owner.playBgm(record->sound);
        } else {
            sound().playEffect(record->sound, false);
        }
    }
    return true;
}

bool playEffect(Owner&, const Step& step) {
    sound().playEffect(step.move, false);
    return true;
}

bool playMusic(Owner& owner, const Step& step) {
    owner.playBgm(step.move);
    return true;
}

bool doNothing(Owner&, const Step&) {
    return true;
}

// Shows the options and answers true at once, before the player has chosen. The event id is read
// when the popup hides, and `startEvent` turns down an id below 1, so such an option merely closes
// the popup. The callback holds the owner by reference, so the owner must live until then.
bool offer(Owner& owner, const std::vector<EventChoiceEntity>& options) {
    PopupChoice* popup = owner.choicePopup;
    popup->initChoice(options);
    popup->show();
    popup->setOnHideCB([&owner, popup] { owner.startEvent(popup->getEventId()); });
    return true;
}

bool choose(Owner& owner, const Step& step) {
    // Without options the step counts as finished and no popup opens.
    return step.choices.empty() || offer(owner, step.choices);
}

bool combine(Owner& owner, const Step& step) {
    if (step.content_id < 1) return true;
    const CombineEntity* record = requireRecord(game().combineMap, step.content_id);
    if (!record) return true;
    if (!game().isGotItem(record->needItemId, 0)) {
        owner.talkWindow->show(game().getWord("cantUseItem"));
        return false;
    }
    return offer(owner, {{.text = record->choiceA, .eventId = record->eventId}, {.text = record->choiceB}});
}

bool giveItem(Owner& owner, const Step& step) {
    // Comes before the check for a silent step, so the item is held whether or not the popup and
    // the sound follow.
    game().updateItem(step.content_id, PlayerItemEntity::Held, 0);
    if (step.move == Step::kSilently) return false;
    owner.getPopup->show(step.content_id, 0);
    sound().playEffect("se_get_item.mp3", false);
    return true;
}

bool dumpItem(Owner&, const Step& step) {
    game().updateItem(step.content_id, PlayerItemEntity::Discarded, 0);
    return true;
}

/// A command that hands the step's first argument to the game state.
template <void (GameManager::*Change)(int)>
bool record(Owner&, const Step& step) {
    (game().*Change)(step.content_id);
    return true;
}

bool next(Owner& owner, const Step& step) {
    owner.setIsMoved(step); // Before the next group, which may hold the performer again.
    owner.progressEvent(true);
    // False, because `setIsMoved` was already called above. Calling it again would report this
    // step after the next group has been issued.
    return false;
}

bool endTouch(Owner& owner, const Step&) {
    owner.touchEnd(true);
    return true;
}

bool allowTouches(Owner& owner, const Step& step) {
    // Any text but "1" turns touches off, an empty one included.
    owner.touchFlag = step.move == "1";
    return true;
}

// A failed test breaks the event, and the step's `move` may name the follow-up: "25" starts event
// 25 in its place. The result is passed on, so a failed step is not reported as finished.
bool breakUnless(bool passes, Owner& owner, const Step& step) {
    if (!passes) owner.breakEvent(step);
    return passes;
}

bool need(Owner& owner, const Step& step) {
    return breakUnless(game().isPassedEvent(step.content_id), owner, step);
}

bool needless(Owner& owner, const Step& step) {
    return breakUnless(!game().isPassedEvent(step.content_id), owner, step);
}

bool needLeader(Owner& owner, const Step& step) {
    return breakUnless(game().getLeader().id == step.content_id, owner, step);
}

bool needLuck(Owner& owner, const Step& step) {
    // The remainder lies between 0 and 99: a `content_id` of 30 passes for 0 to 29, 0 never passes
    // and 100 always does. The result is dropped, so the step is reported as finished even after a
    // break.
    breakUnless(std::rand() % 100 < step.content_id, owner, step);
    return true;
}

bool breakOff(Owner& owner, const Step& step) {
    // The explicit 0 discards a follow-up set earlier, which the form that reads `move` could
    // keep.
    owner.breakEvent(step, 0);
    return true;
}

bool recordKiller(Owner&, const Step& step) {
    game().updateKiller(step.content_id, step.move);
    return true;
}

bool endGame(Owner& owner, const Step& step) {
    // The killer is recorded first, so it is already in the game state when the scene's `gameOver`
    // runs.
    recordKiller(owner, step);
    owner.gameOver();
    return true;
}

struct Command {
    std::string_view keyword;
    Kind kind;
    bool (*run)(Owner&, const Step&);
};

// Keywords are matched exactly, hence both spellings of "notIf". Entries that share a kind must
// share their function as well, since `createAnimCB` searches by kind and takes the first match.
constexpr std::array commands{
    Command{"if", Kind::If, beginIf},
    Command{"notIf", Kind::NotIf, beginNotIf},
    Command{"notif", Kind::NotIf, beginNotIf},
    Command{"endif", Kind::EndIf, endIf},
    Command{"hideTalk", Kind::HideTalk, hideTalk},
    Command{"talk", Kind::Talk, talk},
    Command{"speak", Kind::Talk, talk},
    Command{"im_speak", Kind::ImSpeak, speakAtOnce},
    Command{"sound", Kind::Sound, playSound},
    Command{"se", Kind::Se, playEffect},
    Command{"bgm", Kind::Bgm, playMusic},
    Command{"none", Kind::None, doNothing},
    Command{"choice", Kind::Choice, choose},
    Command{"item", Kind::Item, giveItem},
    Command{"dump", Kind::Dump, dumpItem},
    Command{"combine", Kind::Combine, combine},
    Command{"join", Kind::Join, record<&GameManager::addParty>},
    Command{"leave", Kind::Leave, record<&GameManager::leaveParty>},
    Command{"next", Kind::Next, next},
    Command{"touchEnd", Kind::TouchEnd, endTouch},
    Command{"touchAble", Kind::TouchAble, allowTouches},
    Command{"need", Kind::Need, need},
    Command{"needless", Kind::Needless, needless},
    Command{"if_leader_is", Kind::IfLeaderIs, needLeader},
    Command{"percent", Kind::Percent, needLuck},
    Command{"break", Kind::Break, breakOff},
    Command{"gameover", Kind::GameOver, endGame},
    Command{"save", Kind::Save, record<&GameManager::saveEvent>},
    Command{"nosave", Kind::NoSave, record<&GameManager::nosaveEvent>},
    Command{"dead", Kind::Dead, recordKiller},
    Command{"talk_no_hide", Kind::TalkNoHide, keepTalkOpen},
};

} // namespace

std::optional<AbstractEvent::kEventType> EventActionFactory::findKind(std::string_view keyword) {
    const auto command = std::ranges::find(commands, keyword, &Command::keyword);
    if (command == commands.end()) return std::nullopt;
    return command->kind;
}

AbstractEvent::AnimCB EventActionFactory::createAnimCB(AbstractEvent::kEventType kind, const EventInfoEntity& step,
                                                       AbstractEvent* owner) {
    const auto command = std::ranges::find(commands, kind, &Command::kind);
    // A kind without an entry gets an action that does nothing and does not call `setIsMoved`.
    if (command == commands.end()) return {step.action_order, [] {}};
    // The step is captured by value and outlives its list, but the owner is a bare pointer and
    // must still exist when a queued action runs.
    return {step.action_order, [run = command->run, step, owner] {
                if (run(*owner, step)) owner->setIsMoved(step);
            }};
}
