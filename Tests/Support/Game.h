#pragma once

#include "Backend/LocalServer.h"
#include "Engine/Services/JavaBridge.h"
#include "GameApplication.h"
#include "GameState/GameManager.h"
#include "Scene/SceneQuon.h"
#include "Support/Stage.h"

#include <mutex>

namespace support {

/// The paths that a start asks the server for, as `Game::requests` gives them.
namespace paths {
constexpr auto kVersionFile = "/prd/version-master.json.encrypted.zip";
constexpr auto kGameFile = "/prd/game.json.encrypted.zip";
constexpr auto kRoomFile = "/prd/tmx.json.encrypted.zip";
constexpr auto kBannerFile = "/prd/banner.json.encrypted.zip";
constexpr auto kTime = "/api/nst";
} // namespace paths

/// Stands in for the Java activity and remembers what it was asked.
class RecordingActivity : public engine::java::FarEnd {
public:
    RecordingActivity();
    std::optional<engine::java::Value> callStatic(const engine::java::Call& call) override;

    int count(std::string_view method) const;
    /// The arguments of each call of the method.
    std::vector<std::vector<engine::java::Value>> argumentsOf(std::string_view method) const;

    std::vector<engine::java::Call> calls;
    /// By method name; any other method answers nothing.
    std::map<std::string, engine::java::Value> answers;
};

/// The whole game on a stage: the real encrypted database, the bundled content, and the real backend on loopback.
/// Nothing runs until launch(), startToTitle() or loadGameData().
class Game : public Stage {
public:
    Game();
    ~Game() override;

    /// Starts the game as a host does; the logo scene enters at the next frame.
    void launch();
    /// Launches, and waits until the title has faded in.
    void startToTitle();
    /// The short cut for tests that are not about the start: the master data installed and read, the final search
    /// paths, and an empty scene.
    void loadGameData();
    /// Resets the game state and begins a story, without going anywhere.
    void newGame(int storyId = 1, const std::string& name = "Wren");

    /// Runs part of a story in a fresh process on the same data folder, as after a restart. It must come before
    /// anything is started in this process, so only the last part of a test can run outside it.
    void inOwnProcess(const std::function<void()>& part);

    /// Builds that scene and runs it at once.
    SceneQuon& open(kSceneType type);
    /// The running screen, which during a fade is the coming one; null if it is none of the game's.
    SceneQuon* screen() const;
    bool isOn(kSceneType type) const { return screen() && screen()->getSceneType() == type; }
    /// Waits until that scene runs and its fade is over.
    [[nodiscard]] bool reaches(kSceneType type, float seconds = 10);

    /// Waits until the button is shown, its popup's "show" has ended and the last tap's release interval has passed;
    /// then taps it.
    void tapWhenReady(std::string_view path);
    /// Reports a rewarded video as shown, watched to its end (or not) and closed.
    void watchVideo(bool toTheEnd = true);

    static GameManager& state() { return *GameManager::getInstance(); }
    static std::string word(std::string_view key) { return state().getWord(key); }

    // The backend.

    /// Has the server hand out this in place of a built package, such as "game". Call it before anything is started.
    void replacePackage(std::string_view package, std::string_view bytes);
    /// Enters another player in the ranking of the normal speed.
    void addRival(const std::string& name, int score);
    /// From now on nobody answers at the server's address.
    void goOffline();
    /// While held, the server keeps every request waiting and frames run on without it.
    void holdReplies(bool hold);
    /// The paths that the server was asked for, in order.
    std::vector<std::string> requests() const;
    std::string serverUrl();

    GameApplication application;
    const std::shared_ptr<RecordingActivity> activity = std::make_shared<RecordingActivity>();
    /// How far the server's clock is ahead of the device's, in seconds.
    std::atomic<std::int64_t> serverClockLead = 0;

private:
    void connect();

    std::filesystem::path packages_ = buildFolder() / "packages";
    mutable std::mutex requestsMutex_;
    std::vector<std::string> requests_;
    std::atomic<bool> holding_ = false;
    bool offline_ = false;
    std::optional<backend::LocalServer> server_;
};

} // namespace support
