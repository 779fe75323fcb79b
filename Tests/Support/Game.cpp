/*
 * Runs the game against a local server and a recorded Java side, and drives it from a test.
 * launch() goes through the real start, while loadGameData() installs the packages straight from
 * disk; both call connect() first, which starts the server and points the game at it. Requests
 * arrive on the server's threads, so their list is under a mutex and the hold is an atomic that
 * those threads wait on. Whatever changes the packages or forks the process has to come before the
 * server exists.
 */
#include "Support/Game.h"

#include "Backend/Packages.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Director.h"
#include "Native/AdNativeBridge.h"
#include "Scene/LogoScene.h"
#include "Scene/SceneFactory.h"
#include "Service/ParseCenter.h"
#include "Service/RankAPIClient.h"
#include "Service/ServerAddress.h"
#include "Settings.h"

#include <sys/wait.h>
#include <unistd.h>

namespace support {

using engine::director;

RecordingActivity::RecordingActivity()
    : answers{{"getVerString", std::string(settings::kAppVersion)}, {"isHans", true}, {"isInstalledApp", false}} {}

// The call is recorded whether or not it has an answer. A method without one gets a default Value
// rather than nullopt.
std::optional<engine::java::Value> RecordingActivity::callStatic(const engine::java::Call& call) {
    calls.push_back(call);
    return answers.contains(call.method) ? answers.at(call.method) : engine::java::Value{};
}

int RecordingActivity::count(std::string_view method) const {
    return static_cast<int>(argumentsOf(method).size());
}

std::vector<std::vector<engine::java::Value>> RecordingActivity::argumentsOf(std::string_view method) const {
    std::vector<std::vector<engine::java::Value>> arguments;
    for (const auto& call : calls)
        if (call.method == method) arguments.push_back(call.arguments);
    return arguments;
}

Game::Game() {
    engine::java::install(activity);
}

Game::~Game() {
    director().shutDown(); // While the activity and the server are still there.
    // A request may still be waiting in onRequest, and the server could not finish with it there.
    // server_ is the last member and so is destroyed first, while the mutex and the flag that its
    // threads use still exist.
    holdReplies(false);
    engine::java::install(nullptr);
}

// Does nothing when the server already runs, so every entry point may call it. After goOffline()
// it starts no new one.
void Game::connect() {
    if (server_ || offline_) return;
    server_.emplace(backend::LocalServer::Options{
        .packages = packages_,
        .rankingDatabase = folder.path() / "rankings.db",
        .clock = [this] { return now() + serverClockLead; },
        .onRequest =
            [this](const std::string& path) {
                // Blocks while the flag is true. The path is noted only afterwards, so requests()
                // does not list a request that is still held.
                holding_.wait(true);
                const std::scoped_lock lock(requestsMutex_);
                requests_.push_back(path);
            },
        .log = [](const std::string& line) { engine::logError("%s", line.c_str()); },
    });
    EXPECT_TRUE(ServerAddress::set(server_->url()));
}

void Game::launch() {
    connect();
    application.onLaunch();
    // Seeding after the launch gives the test the same std::rand sequence each time, whatever the
    // launch itself has drawn.
    std::srand(1);
}

void Game::startToTitle() {
    launch();
    if (!reaches(kSceneType::Title)) throw std::runtime_error("the game does not reach its title");
}

void Game::loadGameData() {
    connect();
    application.prepare();
    std::srand(1);
    for (const kMasterType kind : {kMasterType::Game, kMasterType::Tmx, kMasterType::Banner}) {
        ParseCenter package(kind);
        const auto bytes = backend::readFile(packages_ / backend::packageFileName(masterFileName(kind)));
        if (!bytes || !package.unpack(*bytes) || !package.install())
            throw std::runtime_error("the bundled content cannot be installed");
    }
    // Comes after the loop, since the state reads the master data that the packages have just
    // installed.
    state().init();
    LogoScene::addMaterialResourcePath();
    showScene();
    log.clear();
}

void Game::newGame(int storyId, const std::string& name) {
    state().resetData();
    state().initPlayer(storyId, name);
}

void Game::inOwnProcess(const std::function<void()>& part) {
    ASSERT_FALSE(server_) << "threads do not survive a fork";
    // Output still in the buffers would be copied by the fork and printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        try {
            part();
        } catch (const std::exception& error) {
            // An exception must not leave the child's branch, or the child would go on with the
            // parent's test.
            ADD_FAILURE() << error.what();
        }
        log.printIfFailed();
        std::fflush(nullptr);
        _exit(HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS); // Leaves the data folder to the parent.
    }
    int status = -1;
    waitpid(child, &status, 0);
    // Failures noted in the child stay in its memory, so only the exit status carries them over.
    // It starts at -1, so a waitpid that fails counts as a failure too.
    if (status != 0) throw std::runtime_error("a part of the story failed in its own process");
}

SceneQuon& Game::open(kSceneType type) {
    SceneQuon* scene = createScene(type);
    if (!scene) throw std::runtime_error("the scene cannot be built");
    showScene(scene);
    return *scene;
}

SceneQuon* Game::screen() const {
    return findByClass<SceneQuon>();
}

bool Game::reaches(kSceneType type, float seconds) {
    // During a fade screen() is already the coming scene, so the type alone would answer too
    // early.
    return waitUntil([&] { return !director().isChangingScene() && isOn(type); }, seconds);
}

void Game::tapWhenReady(std::string_view path) {
    // When the time runs out the tap is tried all the same, only without settling first.
    if (waitUntil([&] { return !director().isChangingScene() && isShown(path); })) settle();
    tap(path);
}

void Game::watchVideo(bool toTheEnd) {
    using namespace Norra2dExt;
    AdNativeBridge::cbAd(kAdShown);
    step();
    // The report of a full view comes before the closing, and is left out for a video broken off.
    if (toTheEnd) AdNativeBridge::cbAd(kAdWatchedToTheEnd);
    AdNativeBridge::cbAd(kAdClosed);
    step(2);
}

void Game::addRival(const std::string& name, int score) {
    auto* client = state().getRankAPICli();
    // The score needs the user id and token from the registration's reply, so it is sent from the
    // callback. The frames below give both requests time to finish.
    client->registerRanking(1, "0", name, [=](const auto& result, const std::string& uid, const auto&) {
        client->sendScore(1, uid, result.token, score, nullptr);
    });
    step(6);
}

void Game::replacePackage(std::string_view package, std::string_view bytes) {
    const auto own = folder.path() / "packages";
    // Only the first call copies the built packages; exchange yields the old folder and switches
    // to the new one. Later calls add to that copy, and the build's own files stay as they are.
    if (packages_ != own)
        std::filesystem::copy(std::exchange(packages_, own), own,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    backend::writeFile(own / backend::packageFileName(package), bytes);
}

void Game::goOffline() {
    // Starting the server first gives the game a real address, at which nobody answers once the
    // server is gone.
    connect();
    offline_ = true;
    server_.reset();
}

void Game::holdReplies(bool hold) {
    // Frames must stop waiting for the network before replies are held, or they would wait for an
    // answer that cannot come.
    waitsForNetwork = !hold;
    holding_ = hold;
    holding_.notify_all();
}

std::vector<std::string> Game::requests() const {
    const std::scoped_lock lock(requestsMutex_);
    return requests_;
}

std::string Game::serverUrl() {
    connect();
    // After goOffline() there is no server, and value() throws std::bad_optional_access.
    return server_.value().url();
}

} // namespace support
