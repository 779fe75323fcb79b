#include "Tour/Tour.h"

#include "Engine/Core/Utf8.h"
#include "Support/Legibility.h"
#include "Utils/StringUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool isKana(char32_t character) {
    return (character >= U'\u3040' && character <= U'\u30ff') || (character >= U'\uff66' && character <= U'\uff9f');
}

bool isIdeograph(char32_t character) {
    return (character >= U'\u3400' && character <= U'\u4dbf') || (character >= U'\u4e00' && character <= U'\u9fff');
}

/// Kana belong to Japanese alone; ideographs to Japanese and Chinese.
bool looksJapanese(const std::string& text, const std::string& locale) {
    const bool writesIdeographs = locale.starts_with("zh");
    return std::ranges::any_of(engine::utf8::decode(text), [&](char32_t character) {
        return isKana(character) || (isIdeograph(character) && !writesIdeographs);
    });
}

} // namespace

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
    checkLanguage(name);
}

void Tour::checkLanguage(const std::string& name) {
    // The debug screen is the developer's own and speaks Japanese.
    if (std::string(GetParam()).starts_with("ja") || isOn(kSceneType::Debug)) return;
    for (std::string text : support::shownTexts()) {
        // What the player typed is the player's own.
        text = KTUtils::StringUtil::replaceWord(text, kWidestName, "");
        if (looksJapanese(text, GetParam())) ADD_FAILURE() << name << ": \"" << text << "\" is Japanese";
    }
}

TEST_P(Tour, FindsEverythingCompleteAndLegible) {
    visitLoading();
    banner.show();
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
