// The game state's lifetime and services, and its words, parameters and language.

#include "GameState/GameManager.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Font.h"
#include "Engine/Services/Device.h"
#include "Native/CommonNativeBridge.h"
#include "Service/CommonService.h"
#include "Service/EventService.h"
#include "Service/RankAPIClient.h"
#include "Utils/LanguageSuffix.h"

#include <array>

namespace {

bool isInitialised = false;

/// In the order of `LangMode`.
constexpr std::array kColumnSuffixes{"", "En", "Hans", "Hant", "Ko"};
// Indexed by `LangMode`, like the tables around it, so a new mode needs an entry at the same
// position in all three.
constexpr std::array kScripts{engine::Script::Japanese, engine::Script::Japanese, engine::Script::SimplifiedChinese,
                              engine::Script::TraditionalChinese, engine::Script::Korean};
// Both Chinese modes share one language here; only `kScripts` tells them apart.
constexpr std::array kLanguages{engine::device::Language::Japanese, engine::device::Language::English,
                                engine::device::Language::Chinese, engine::device::Language::Chinese,
                                engine::device::Language::Korean};

} // namespace

GameManager::GameManager() {
    loadPlayerRecords();
}

// The first call runs the constructor, which reads the player's records, so the database must be
// ready before anyone asks for the instance.
GameManager* GameManager::getInstance() {
    static engine::Immortal<GameManager> instance;
    return &*instance;
}

bool GameManager::IsInit() {
    return isInitialised;
}

// A second run replaces the three services, so fetch them again through the getters afterwards.
void GameManager::init() {
    setCommonSvc(engine::create<CommonService>());
    setEventSvc(engine::create<EventService>());
    setRankAPICli(engine::create<RankAPIClient>());
    initLangMode(); // Before the master data, whose texts are read in that language.
    initData();
    // Comes after `initData`, because it adds choices and puzzle pieces to steps that must already
    // be read.
    initEvent();
    nativeAdTexts["nativeTitle"] = "Loading...";
    nativeAdTexts["nativeDesc"] = "";
    // Set near the end, so `IsInit` is false throughout the first run. Nothing resets it, so it
    // stays true during a later one.
    isInitialised = true;
    backFromTheBackground();
}

void GameManager::setCommonSvc(CommonService* service) {
    CommonSvc = service;
}

void GameManager::setRankAPICli(RankAPIClient* client) {
    RankAPICli = client;
}

void GameManager::setEventSvc(EventService* service) {
    EventSvc = service;
}

LangMode GameManager::deviceLangMode() {
    using engine::device::Language;
    switch (engine::device::language()) {
    case Language::English: return LangMode::English;
    case Language::Korean: return LangMode::Korean;
    case Language::Chinese:
        // The device reports just one Chinese, so the native side decides between the two scripts.
        return Norra2dExt::CommonNativeBridge::isHans() ? LangMode::SimplifiedChinese : LangMode::TraditionalChinese;
    default: return LangMode::Japanese;
    }
}

// The mode must be stored first, as `getPrefix` and both table lookups read it. Korean, mode 4,
// gives the suffix "Ko".
void GameManager::initLangMode() {
    langMode_ = deviceLangMode();
    KTUtils::LanguageSuffix::set(getPrefix());
    engine::Font::setScript(kScripts.at(static_cast<std::size_t>(langMode_)));
    engine::device::setTextLanguage(kLanguages.at(static_cast<std::size_t>(langMode_)));
}

std::string GameManager::getPrefix() const {
    return kColumnSuffixes[static_cast<std::size_t>(langMode_)];
}

std::string GameManager::getWord(std::string_view key) const {
    const auto found = wordMap.find(key);
    if (found != wordMap.end()) return found->second;
    // The key is copied because a `string_view` need not end in the zero that `%s` relies on.
    engine::logError("There is no word \"%s\"", std::string(key).c_str());
    return "key :" + std::string(key) + " is none!";
}

std::string GameManager::getWordOr(std::string_view text) const {
    const auto found = wordMap.find(text);
    return found == wordMap.end() ? std::string(text) : found->second;
}

// The key "link" looks up "link_android". If that is missing, the log and the returned text name
// the longer key.
std::string GameManager::getWordByOS(std::string_view key) const {
    return getWord(std::string(key) + "_android");
}

float GameManager::getParam(std::string_view key) const {
    return KTUtils::ValueMapUtil::getFloat(paramMap, key);
}

int GameManager::getIntParam(std::string_view key) const {
    return KTUtils::truncateTo<int>(getParam(key));
}
