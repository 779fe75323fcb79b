#include "Tour/Tour.h"

#include "Support/Legibility.h"
#include "Utils/StringUtil.h"

#include <cstdlib>

void Tour::look(const std::string& name, float seconds) {
    wait(seconds);
    check(name);
    if (std::getenv("FENNIK_SCREENSHOTS"))
        screenshot(KTUtils::StringUtil::zeroPadNumber(++picturesTaken_, 3) + "_" + name);
}

void Tour::check(const std::string& name) {
    for (const std::string& fault : support::screenFaults()) ADD_FAILURE() << name << ": " << fault;
    for (const std::string& error : log.errors()) ADD_FAILURE() << name << ": " << error;
    log.clear();
}

TEST_P(Tour, FindsEverythingCompleteAndLegible) {
    visitLoading();
    visitTitle();
    visitStories();
    visitSettings();
    visitMasks();

    visitRooms();
    visitWeather();
    visitLines();
    visitChoices();
    visitHints();
    visitRoomPopups();
    visitSharing();
    visitMonologues();
    visitCutScenes();
    visitHidingPlaces();
    visitQuestions();

    visitMenu();
    visitItems();
    visitMap();
    visitSlots();
    visitEndings();
    visitRanking();
}

INSTANTIATE_TEST_SUITE_P(In, Tour, testing::Values("en_GB", "ja_JP", "zh_CN", "zh_TW", "ko_KR"),
                         [](const auto& language) { return std::string(language.param); });
