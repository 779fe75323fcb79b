/*
 * Prepares a new game and opens single screens directly, without the taps that lead there. The
 * constructor sets the locale before it loads the game data and starts the game. Tests then enter
 * by `arrive` or `openSlots`, and read back the shown texts and the recorded analytics calls.
 */
#include "Support/Screens.h"

#include "DataModel/DAO/SqliteDAO.h"
#include "Engine/Widgets/Text.h"

namespace support {

Screens::Screens(const char* locale) {
    setLocale(locale);
    // True for other languages as well, such as en_GB; only a locale that starts with zh_TW
    // answers false.
    activity->answers["isHans"] = !std::string_view(locale).starts_with("zh_TW");
    loadGameData();
    newGame();
    player().first_game = false;
}

SceneQuon& Screens::arrive(kSceneType type, kSceneType before) {
    state().setBeforeScene(before);
    SceneQuon& scene = open(type);
    settle();
    return scene;
}

void Screens::openSlots(SaveSceneMode mode, kSceneType before) {
    state().setSaveSceneMode(mode);
    arrive(kSceneType::Save, before);
}

void Screens::saveTo(int slotId) {
    PlayerSaveDataEntity slot;
    slot.id = slotId;
    ASSERT_TRUE(state().savePlayerSaveData(slot) && state().savePlayerData(slotId));
}

void Screens::breakDatabase(bool broken) {
    const std::filesystem::path database = SqliteDAO().getDBPath();
    const std::filesystem::path aside = folder.path() / "aside.db";
    if (broken) {
        std::filesystem::rename(database, aside);
        // A directory in its place cannot be opened as a database, nor can a new file be created
        // there. Calls must alternate, since repairing moves the file back from aside.
        std::filesystem::create_directory(database);
    } else {
        std::filesystem::remove(database);
        std::filesystem::rename(aside, database);
    }
}

std::vector<std::string> Screens::analytics() const {
    std::vector<std::string> events;
    for (const auto& arguments : activity->argumentsOf("trackInAppActivity"))
        events.push_back(std::get<std::string>(arguments.at(0)) + ":" + std::get<std::string>(arguments.at(1)));
    return events;
}

std::vector<std::string> Screens::textsOf(std::string_view path) const {
    std::vector<std::string> texts;
    for (const engine::Node* label : shownNodes(path))
        texts.push_back(dynamic_cast<const engine::Text&>(*label).text());
    return texts;
}

} // namespace support
