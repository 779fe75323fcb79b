/*
 * Visits the screens around the rooms, from loading and title through stories, menu, map and save
 * slots to endings and ranking. A visit first prepares the player, the game state or the answers
 * of the platform, then opens the screen with arrive or open, and looks at it or checks it.
 * Screens are opened again after such a change, since they are meant to start with it. What is
 * changed for one picture is often put back by hand, because the visits share it. visitRanking has
 * to be the last, as it ends without a server.
 */
#include "Tour/Tour.h"

#include "Engine/Services/Device.h"
#include "Engine/Widgets/EditBox.h"
#include "GameState/StartUpTexts.h"
#include "Hosts/Desktop/LinkFailures.h"
#include "Hosts/Desktop/VideoCard.h"
#include "Popup/PopupChangeItem.h"
#include "Popup/PopupCommon.h"
#include "Popup/PopupCommonSingle.h"
#include "Popup/PopupGacha.h"
#include "Popup/PopupInterstitial.h"
#include "Popup/PopupItem.h"
#include "Popup/PopupSpecial.h"
#include "Popup/PopupStory.h"
#include "Popup/PopupStoryUnlock.h"
#include "Scene/Main/MainScene.h"
#include "Service/ZelvoManager.h"

using enum kSceneType;

// The old version answer is kept while the loading screen opens as an outdated app, and put back
// once its update popup has been seen and closed. The screen stays open afterwards, and the
// start-up boxes are shown over it one by one.
void Tour::visitLoading() {
    // An outdated app is the one case in which the loading screen stays.
    const auto version = std::exchange(activity->answers["getVerString"], std::string("0.0.1"));
    open(Logo);
    look("splash", 0);
    ASSERT_TRUE(waitUntil([&] { return isShown("node_popup"); }));
    look("loading_update", 2);
    tap("btn_close");
    look("loading");
    activity->answers["getVerString"] = version;
    // What the start may show before the words can be read, in the boxes that show it.
    const std::string close = startUpText(StartUpText::Close);
    lookAtPopup<PopupCommonSingle>("loading_offline", startUpText(StartUpText::NoConnection), close);
    lookAtPopup<PopupCommonSingle>("loading_failed", startUpText(StartUpText::LoadFailure), close);
    lookAtPopup<PopupCommonSingle>("loading_unreadable", startUpText(StartUpText::UnreadableSaves), close);
    lookAtPopup<PopupCommonSingle>("loading_unmended", unmendedText({.cause = DiskRefusal::Cause::NoRoom}), close);
    // The longest of them, with a place to name.
    lookAtPopup<PopupCommonSingle>("loading_unmended_not_allowed",
                                   unmendedText({.cause = DiskRefusal::Cause::NotAllowed, .path = kPlayersFolder}),
                                   close);
    lookAtPopup<PopupCommonSingle>("loading_saves_unread",
                                   salvageText({.finding = DatabaseCheck::Finding::SavesDamaged,
                                                .lostSaves = 3,
                                                .unreadTables = {"player_save_data", "player_mask"},
                                                .isSlotsUnread = true}),
                                   close);
    // The fields are filled by position: finding, carried, lost, unread tables, then tables that
    // may have lost something. The two counts are both int, so swapping them would still compile;
    // salvaged(3, 12, ...) means 3 carried and 12 lost.
    const auto salvaged = [](int carried, int lost, std::vector<std::string> unread,
                             std::map<std::string, std::vector<int>> mayHaveLost = {}) {
        return salvageText(
            {DatabaseCheck::Finding::SavesDamaged, carried, lost, std::move(unread), std::move(mayHaveLost)});
    };
    lookAtPopup<PopupCommonSingle>("loading_saves_intact", salvaged(3, 0, {}), close);
    lookAtPopup<PopupCommonSingle>("loading_saves_carried", salvaged(3, 0, {"player_event"}), close);
    lookAtPopup<PopupCommonSingle>("loading_saves_partly_lost", salvaged(3, 0, {}, {{"player_party", {1, 2}}}), close);
    // The longest: games left out, every kind of loss of the carried ones, and of what the player keeps.
    lookAtPopup<PopupCommonSingle>("loading_saves_lost",
                                   salvaged(3, 12, {"player_party", "player_item", "player_mask", "player_area"},
                                            {{"player_purchase_log", {1}}, {"player_coin", {2, 3}}}),
                                   close);
    // What the host shows of a link that cannot be opened, with the game's longest.
    std::string longestLink;
    // The keys of wordMap go through word(), so the text measured is the one the game would use.
    // Only web addresses count, the first of equal length is kept, and the link stays empty if
    // there are none.
    for (const auto& entry : state().wordMap) {
        const auto text = word(entry.first);
        if (engine::device::isWebAddress(text) && text.size() > longestLink.size()) longestLink = text;
    }
    lookAtPopup<PopupCommonSingle>("link_failure", desktop::linkFailureMessage(longestLink), close);
}

void Tour::visitTitle() {
    player().first_game = true;
    arrive(Title, Logo);
    look("title_terms");
    player().first_game = false;
    arrive(Title, Logo);
    look("title_siblings");
    tap("btn_close");
    settle();

    // The time popup is enabled together with a campaign, so a single arrival shows both:
    // answering the campaign with btn_yes leads on to the clock. The list is emptied afterwards to
    // keep the campaign out of the later titles.
    state().setIsEnableShowTimePop(true);
    ZelvoManager::getInstance()->setInfoList(
        {{.text = word("otherNotifyPopDesc"), .buttonText = word("config_info"), .buttonUrl = word("siteUrl")}});
    arrive(Title, Logo);
    look("title_campaign");
    tap("btn_yes");
    look("title_clock");
    ZelvoManager::getInstance()->setInfoList({});

    activity->answers["isInstalledApp"] = true;
    arrive(Title, Logo);
    look("title_present");
    tap("btn_close");
    look("title_present_mask", 1.5F);
    tap("btn_use");
    look("title_second_present");
    // The answer and the mask are shared with what follows, so both are reset before the plain
    // title is looked at.
    activity->answers["isInstalledApp"] = false;
    player().current_mask_id = 1;

    player().mo_zeni = 120;
    arrive(Title, Menu);
    look("title");
    lookAtPopup<PopupSpecial>("special");
    lookAtPopup<PopupCommon>("review", word("review_text"), word("review_no"), word("review_ok"));
    pressBack();
    look("title_quit");
    // Arrives at the title again, because the quit question from pressBack is still open on the
    // previous one. The popup is shown on the scene that arrive returns.
    PopupInterstitial::showOn(arrive(Title, Menu), "");
    look("interstitial");
}

void Tour::visitStories() {
    player().first_game = true;
    arrive(Story, Title);
    look("stories_first");
    player().first_game = false;
    arrive(Story, Title);
    look("stories");
    for (const auto& [id, story] : state().storyMap) lookAtPopup<PopupStory>("story_" + story.storyKey, id);
    lookAtPopup<PopupStoryUnlock>("story_unlock_side_story", 2);
    // The nodes come in tree order, so this is the last play button that can be seen. At least one
    // has to be shown, since back() needs an element.
    tap(shownNodes("btn_play/btn_play").back());
    look("story_unlock");
    tap("btn_coin");
    look("story_unlocked");
    // Raises the version that story 2 asks for while the scene is opened, then puts the old value
    // back, as storyMap is shared with later visits.
    const std::string version = std::exchange(state().storyMap.at(2).openVer, "8.0.0");
    arrive(Story, Title);
    look("stories_coming_soon");
    state().storyMap.at(2).openVer = version;
    arrive(Name, Story);
    look("name");
    // Each thing that the name box says in its hint.
    auto& box = node<engine::EditBox>("name_box");
    for (const char* typed : {"", "😀", "灯台守の見習いと"}) {
        // Selecting all first makes each entry replace the one before. An empty text has nothing
        // to type, so it is reached by deleting the selection. The three cases are an empty name,
        // an emoji and a name of eight characters.
        box.press(engine::EditKey::SelectAll);
        *typed ? box.type(typed) : box.press(engine::EditKey::Delete);
        check("name hint");
    }
}

void Tour::visitSettings() {
    arrive(Config, Title);
    look("settings");
    newGame();
    for (const DebugMode page :
         {DebugMode::Settings, DebugMode::Items, DebugMode::Rooms, DebugMode::Events, DebugMode::WorldMap}) {
        state().setDebugMode(page);
        open(Debug);
        // The name ends in the enumerator's number, so reordering DebugMode would give the pages
        // other names.
        look("debug_" + std::to_string(static_cast<int>(page)));
    }
}

void Tour::visitMasks() {
    // Set before the screen opens, so that the player has coins when btn_draw is tapped.
    player().mo_zeni = 1250;
    arrive(Gacha, Title);
    look("gacha");
    tap("btn_draw");
    look("gacha_draw", 4);
    tap("btn_skip");
    look("gacha_result", 2);

    arrive(Mask, Title);
    look("masks");
    tap(shownNodes("btn_mask").front());
    look("mask", 1);
    // Hands out the remaining masks only after the list has been seen without them. The list is
    // then opened anew to show them all.
    for (const auto& [id, mask] : state().maskMap) state().getMask(id);
    arrive(Mask, Title);
    look("masks_all");
    for (const auto& [id, mask] : state().maskMap) lookAtPopup<PopupGacha>("", id);
}

void Tour::visitSharing() {
    enterQuietRoom().showSharePopup(CSPopupShare::kPlace::Normal);
    look("share");
    // Calls the handler directly instead of tapping a button. The share popup must still be open,
    // as findByClass answers null otherwise.
    findByClass<CSPopupShare>()->onTapLine();
    look("share_alert");

    enterQuietRoom();
    auto played = std::chrono::seconds(0);
    // The card reads its clock through a reference to played, so no real time has to pass. It
    // starts at 0 and is looked at while playing; setting played to kLength then makes serve()
    // find the whole length gone.
    desktop::VideoCard video([&] { return std::chrono::steady_clock::time_point(played); });
    video.play();
    look("video");
    played = desktop::VideoCard::kLength;
    video.serve();

    enterQuietRoom();
    for (const char* failure : {"share_get_failed_desc", "save_failed", "save_load_failed"})
        lookAtPopup<PopupCommonSingle>("", word(failure), word("share_get_failed_close"));
}

void Tour::visitMenu() {
    newGame(StoryEntity::kMainStoryId, kWidestName);
    // Characters 1 and 2 stay in the party, while 3 and 4 leave after their turn. Starting from an
    // empty party, the menus show 1, then 1 and 2, then 1, 2 and 3, and last 1, 2 and 4.
    for (const int charaId : {1, 2, 3, 4}) {
        state().addParty(charaId);
        arrive(Menu, Main);
        check("menu");
        if (charaId > 2) state().leaveParty(charaId);
    }
    // A new game drops the party of the checks above, so that character 1 can be shown alone
    // before 2 and 3 join.
    newGame(StoryEntity::kMainStoryId, word("defName"));
    state().addParty(1);
    arrive(Menu, Main);
    look("menu_alone");
    for (const int charaId : {2, 3}) state().addParty(charaId);
    state().setIsEnableMap(true);
    state().setWalkCount(1234);
    state().setPlayTime(754);
    arrive(Menu, Main);
    look("menu");
    tap("btn_setting");
    look("menu_leave");
    constexpr int kTutorialAskedEvent = 890;
    state().saveEvent(kTutorialAskedEvent);
    arrive(Menu, Main);
    look("menu_tutorial");
}

void Tour::visitItems() {
    arrive(Item, Menu);
    look("items_none");
    // The empty list has to be looked at before this, since from here on each item is held.
    for (const auto& [id, item] : state().itemMap) state().updateItem(id, PlayerItemEntity::Held, 0);
    arrive(Item, Menu);
    look("items");
    for (const auto& [id, item] : state().itemMap) {
        // Items that change into something are looked at twice, under names of their own, before
        // and after the change. Item 5 with a change event gives item_5 and item_changed_5;
        // without one it has no name, which only item 1 gets regardless.
        const bool changes = item.change_event_id > 0;
        lookAtPopup<PopupItem>(changes || id == 1 ? "item_" + std::to_string(id) : "", id);
        if (changes) lookAtPopup<PopupChangeItem>("item_changed_" + std::to_string(id), id);
    }
}

void Tour::visitMap() {
    state().setRoomId(2);
    arrive(World, Menu);
    look("map_first");
    // Opens up the entrances of all areas only after the map has been seen as it first appears.
    // The map is opened again below to show them.
    for (const auto& [id, area] : state().areaMap)
        for (const AreaEntranceEntity& entrance : area.entrances)
            state().updatePlayerAreaEntranceEntity({.ent_id = entrance.id, .state = PlayerAreaEntranceEntity::kNew});
    player().next_dungeon = 2;
    arrive(World, Menu);
    look("map");
    tap("node_area_0/btn_area");
    look("map_entrances");
    tap("map_btn_0/area_btn");
    look("map_travelling");
    // Nothing is tapped between these two looks: the journey goes on by itself, and the second one
    // waits long enough to see its end.
    look("map_arrived", 4);
}

void Tour::visitSlots() {
    openSlots(SaveSceneMode::Load, Title);
    look("load_none");
    saveTo(1);
    // Gives slot 2 a clear count and another speed, so that the list shows it beside the plain
    // slot 1. The speed goes back to 1 before the save animations are timed.
    state().setClearCount(1);
    state().changeSpeed(3);
    saveTo(2);
    state().changeSpeed(1);
    openSlots(SaveSceneMode::Save, Menu);
    look("save");
    // The index counts visible buttons from 0. With slots 1 and 2 filled, at(2) is the third,
    // which is still empty and so asks about a new save; at(0) further down is a filled one and
    // asks about overwriting.
    tap(shownNodes("btn_save").at(2));
    look("save_new");
    tap("btn_yes");
    look("save_saving", 0.3F);
    look("save_done", 3);

    state().takeNewDataNum();
    newGame(2, kWidestName);
    saveTo(4);
    openSlots(SaveSceneMode::Save, Menu);
    tap(shownNodes("btn_save").at(0));
    look("save_overwrite");
    openSlots(SaveSceneMode::Load, GameOver);
    look("load");
    tap(shownNodes("btn_save").at(0));
    look("load_question");
    tap("btn_yes");
    look("load_done", 3);

    // Slot 1 is overwritten for each room in turn, so that the name of each room is checked on a
    // slot.
    for (const auto& [id, room] : state().roomMap) {
        state().setRoomId(id);
        saveTo(1);
        state().setSaveSceneMode(SaveSceneMode::Load);
        open(Save);
        wait(0.25F);
        check("slot");
    }
}

void Tour::visitEndings() {
    // Every killer's text and every room's name, on a panel that is at rest because the death is not fresh.
    newGame(StoryEntity::kMainStoryId, kWidestName);
    const auto checkPanel = [this] {
        state().setBeforeScene(Save);
        open(GameOver);
        check("gameover");
    };
    for (const auto& [id, room] : state().roomMap) {
        state().setRoomId(id);
        checkPanel();
    }
    for (const auto& [id, killer] : state().charaMap) {
        // Characters without an ai or a death text are left out, as they have no killer's text to
        // show.
        if (killer.ai.empty() || killer.deadText.empty()) continue;
        state().updateKiller(id, "dead");
        checkPanel();
    }
    for (const auto& [id, mask] : state().maskMap) {
        // The mask worn and the killer are changed together: each mask is paired with its own
        // character. Mask 1 is put back on after the loop.
        player().current_mask_id = id;
        state().updateKiller(mask.mask_chara_id, "dead");
        checkPanel();
    }
    player().current_mask_id = 1;

    newGame(StoryEntity::kMainStoryId, word("defName"));
    state().setPlayTime(754);
    state().setWalkCount(1234);
    for (const auto& [id, death] : state().deadMap) {
        state().updateKiller(state().getCharaByMaskId(0).id, death.animation);
        // Coming from Main makes the death a fresh one, unlike in checkPanel, so the panel is
        // given two seconds to come to rest. The panel of the last death stays open, and btn_share
        // below is tapped on it.
        arrive(GameOver, Main);
        wait(2);
        id == 1 ? look("gameover") : check("gameover");
    }
    tap("btn_share");
    look("gameover_share");

    arrive(Ranking, Title);
    look("ranking_none");
    // The empty ranking has to be seen before a score is sent. Settling runs the frames in which
    // the server answers.
    state().sendScore();
    settle();
    arrive(Clear, Main);
    look("clear", 5);
    newGame(2, kWidestName);
    arrive(Clear, Main);
    look("clear_side_story", 5);
}

void Tour::visitRanking() {
    // The rivals are added before the ranking opens and asks for its entries. Two of the names are
    // wide ones, to try the width of the rows.
    addRival("Marlin", 999'999);
    addRival(kWidestName, 990'000);
    addRival("WWWWWWW", 970'000);
    addRival("Ode", 950'000);
    arrive(Ranking, Title);
    look("ranking");
    tap("btn_near");
    look("ranking_near");
    // Last, since the server is gone for good.
    goOffline();
    arrive(Ranking, Title);
    // Gives the requests time to fail before the log is cleared; failures logged after that would
    // remain in it.
    settle();
    log.clear(); // The failed requests are logged, as they should be.
    look("ranking_unavailable");
}
