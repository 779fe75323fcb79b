#include "Tour/Tour.h"

#include "Engine/Core/Utf8.h"
#include "Support/Legibility.h"
#include "Utils/StringUtil.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

bool isKana(char32_t character) {
    return (character >= U'\u3040' && character <= U'\u30ff') || (character >= U'\uff66' && character <= U'\uff9f');
}

bool isIdeograph(char32_t character) {
    return (character >= U'\u3400' && character <= U'\u4dbf') || (character >= U'\u4e00' && character <= U'\u9fff');
}

bool isHangul(char32_t character) {
    return (character >= U'\uac00' && character <= U'\ud7af') || (character >= U'\u1100' && character <= U'\u11ff') ||
           (character >= U'\u3130' && character <= U'\u318f');
}

bool isLatinLetter(char32_t character) {
    return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

/// Words that every language writes in Latin letters: the game's name, button marks, a speed, a level, the grades and
/// the name of a place to share to.
constexpr std::array kLatinEverywhere{"Fennik", "OK", "NEW", "Lv", "x", "SNS", "S", "A", "B", "C", "D", "LINE"};

/// What of the text belongs to another language's script: kana to Japanese alone, ideographs to Japanese and Chinese,
/// hangul to Korean, and Latin words but a few to the languages that write in Latin letters.
std::string foreignPart(const std::string& text, const std::string& locale) {
    const bool isJapanese = locale.starts_with("ja");
    const bool writesIdeographs = isJapanese || locale.starts_with("zh");
    const bool writesLatin = locale.starts_with("en");
    const std::u32string characters = engine::utf8::decode(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        if ((isKana(character) && !isJapanese) || (isIdeograph(character) && !writesIdeographs) ||
            (isHangul(character) && !locale.starts_with("ko")))
            return engine::utf8::encode(std::u32string(1, character));
        if (!isLatinLetter(character) || writesLatin) continue;
        // A link is no word.
        if (characters.substr(i).starts_with(U"http")) {
            while (i < characters.size() && characters[i] > U' ') ++i;
            continue;
        }
        std::size_t end = i;
        while (end < characters.size() && isLatinLetter(characters[end])) ++end;
        const std::string word = engine::utf8::encode(characters.substr(i, end - i));
        if (std::ranges::find(kLatinEverywhere, word) == kLatinEverywhere.end()) return word;
        i = end - 1;
    }
    return "";
}

/// In Japanese and Chinese, a bracket or a mark beside a character of those scripts is a full-width one.
std::string halfWidthMark(const std::string& text, const std::string& locale) {
    if (!locale.starts_with("ja") && !locale.starts_with("zh")) return "";
    const std::u32string characters = engine::utf8::decode(text);
    const auto isWide = [&](std::size_t i) {
        return i < characters.size() && (isKana(characters[i]) || isIdeograph(characters[i]));
    };
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (std::u32string_view(U"()[]?!:").find(characters[i]) == std::u32string_view::npos) continue;
        if ((i > 0 && isWide(i - 1)) || isWide(i + 1)) return engine::utf8::encode(characters.substr(i - (i > 0), 3));
    }
    return "";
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
    if (isOn(kSceneType::Debug)) return;
    for (std::string text : support::shownTexts()) {
        // What a player typed is the player's own.
        for (const char* typed : kPlayersNames) text = KTUtils::StringUtil::replaceWord(text, typed, "");
        text = KTUtils::StringUtil::replaceWord(text, kPlayersFolder, "");
        if (const std::string part = foreignPart(text, GetParam()); !part.empty())
            ADD_FAILURE() << name << ": \"" << text << "\" writes \"" << part << "\" in another language's script";
        if (const std::string part = halfWidthMark(text, GetParam()); !part.empty())
            ADD_FAILURE() << name << ": \"" << text << "\" has a half-width mark in \"" << part << '"';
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
