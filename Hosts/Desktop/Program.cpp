#include "Hosts/Desktop/Program.h"

#include "Backend/LocalServer.h"
#include "DataModel/DAO/SqliteDAO.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Font.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Services/Files.h"
#include "GameApplication.h"
#include "GameState/StartUpTexts.h"
#include "Hosts/Desktop/DataFolder.h"
#include "Hosts/Desktop/DesktopActivity.h"
#include "Hosts/Desktop/LinkFailures.h"
#include "Hosts/Desktop/LogOutput.h"
#include "Hosts/Desktop/Options.h"
#include "Hosts/Desktop/StartUpRefusal.h"
#include "Service/ServerAddress.h"
#include "Settings.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Reason = desktop::StartUpRefusal::Reason;

constexpr int kUsageExitCode = 2;
/// A shell's code for a process that a signal ended, less the signal's number.
constexpr int kSignalExitCode = 128;

std::atomic_flag quitAsked;

void handleSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, [](int) { quitAsked.test_and_set(); });
    std::signal(SIGPIPE, SIG_IGN); // A connection that its other end has closed is no reason to die.
}

/// Kills the processes that this one has started.
void endChildren() {
    const std::string self = std::to_string(getpid());
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream file(entry.path() / "stat");
        std::string stat;
        std::getline(file, stat);
        // "pid (name) state parent ...", where the name may hold blanks and brackets.
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream rest(stat.substr(nameEnd + 1));
        std::string state;
        std::string parent;
        if (rest >> state >> parent && parent == self) kill(std::stoi(entry.path().filename()), SIGKILL);
    }
}

sigset_t quitSignals() {
    sigset_t quit;
    sigemptyset(&quit);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&quit, signal);
    return quit;
}

/// Waits until the player closes the box or asks the game to quit. The box may wait in a process of its own, which a
/// signal to the game alone would leave behind: a thread takes the signal and ends both. Call it while no other
/// thread runs.
void showMessageUntilQuit(const std::string& text) {
    const sigset_t quit = quitSignals();
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    if (quitAsked.test()) return;
    // That process would inherit the blocked signals and the handlers that only ask the game to quit; a signal sent to
    // it alone is to end it, as it ends any other program.
    pthread_atfork(nullptr, nullptr, [] {
        for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, SIG_DFL);
        const sigset_t signals = quitSignals();
        sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    });
    std::thread([quit] {
        int signal = 0;
        if (sigwait(&quit, &signal) != 0) return;
        endChildren();
        std::_Exit(kSignalExitCode + signal);
    }).detach();
    engine::showSystemMessage("Fennik", text, startUpText(StartUpText::Close));
}

void useAssets(const std::string& option) {
    const fs::path folder = fs::absolute(option.empty() ? FENNIK_ASSET_DIR : option);
    engine::files::setAssetRoot(folder);
    if (!engine::files::exists("config/ui.xml")) throw desktop::StartUpRefusal(Reason::AssetsMissing, folder.string());
}

void useServer(const std::string& url) {
    if (!ServerAddress::set(url)) throw desktop::UsageError("--server needs an https address, or http on this machine");
}

std::unique_ptr<backend::LocalServer> startLocalServer(const fs::path& dataFolder) {
    auto server = std::make_unique<backend::LocalServer>(
        backend::LocalServer::Options{.packages = backend::builtPackagesFolder(),
                                      .rankingDatabase = dataFolder / "rankings.db",
                                      .log = [](const std::string& line) { engine::logError("%s", line.c_str()); }});
    useServer(server->url());
    return server;
}

/// The sound device while it lives; a refused start closes it before the message box.
struct SoundDevice {
    SoundDevice() { engine::audio().setDevice(engine::openSoundDevice()); }
    ~SoundDevice() { engine::audio().setDevice(nullptr); }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
};

std::unique_ptr<engine::Window> openWindow(GameApplication& game) {
    try {
        return engine::Window::open(game);
    } catch (const std::runtime_error& error) {
        throw desktop::StartUpRefusal(Reason::NoDisplay, error.what());
    }
}

/// Runs frames until the game quits. An error that escapes them before the player has seen a frame means that the game
/// did not start; once they have, that it stopped.
void runFrames(engine::Window& window, desktop::DesktopActivity& activity) {
    bool shown = false;
    try {
        window.run([&] {
            // The loop serves the host between its passes, each of which shows the last frame that it runs.
            shown = engine::director().frameCount() > 0;
            activity.serve();
            if (quitAsked.test()) engine::director().quit();
        });
    } catch (const std::exception& error) {
        if (!shown) throw;
        throw desktop::StartUpRefusal(Reason::StoppedOnError, error.what());
    }
}

void play(const desktop::Options& options, desktop::LogOutput& log,
          const std::shared_ptr<desktop::DesktopActivity>& activity) {
    handleSignals();
    if (!options.serverUrl.empty()) useServer(options.serverUrl);
    const desktop::DataFolder dataFolder(options.dataFolder);
    log.keepIn(dataFolder.path()); // From here on the reasons not to start reach the file too.
    useAssets(options.assetFolder);
    engine::files::setWritablePath(dataFolder.path());
    desktop::refuseWhatTakesTheDatabasesName(SqliteDAO().getDBPath());
    // First, while no other thread prints: what the sound libraries print as they look for a device goes to the log.
    const SoundDevice sound;

    GameApplication game;
    const auto window = openWindow(game);
    if (!engine::Font::isAvailable()) throw desktop::StartUpRefusal(Reason::NoFont, "");
    const auto server = options.serverUrl.empty() ? startLocalServer(dataFolder.path()) : nullptr;
    desktop::reportLinkFailures();

    const bool launched = game.onLaunch();
    if (launched) runFrames(*window, *activity);
    engine::director().shutDown();
    if (!launched)
        throw desktop::StartUpRefusal(game.refusal().empty() ? Reason::NotStarted : Reason::ToldByTheGame,
                                      game.refusal());
}

/// Tells the player why the game does not start or why it stopped, and waits until they have read it.
int refuse(const desktop::StartUpRefusal& refusal) {
    std::cerr << "fennik: " << refusal.line() << std::endl;
    const bool stopped = refusal.reason() == Reason::StoppedOnError;
    engine::log("%s: %s", stopped ? "The game stopped" : "The game does not start", refusal.line().c_str());
    showMessageUntilQuit(refusal.message());
    return EXIT_FAILURE;
}

} // namespace

namespace desktop {

int runProgram(const std::vector<std::string_view>& arguments) {
    std::optional<LogOutput> log; // Also for the reasons not to start.
    // First, as the device's language asks it which Chinese script to write in.
    const auto activity = std::make_shared<DesktopActivity>();
    engine::java::install(activity);
    try {
        const auto options = Options::parse(arguments);
        if (options.help)
            std::cout << Options::usage();
        else if (options.version)
            std::cout << "fennik " << settings::kAppVersion << '\n';
        else
            play(options, log.emplace(options.verbose), activity);
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        std::cerr << "fennik: " << error.what() << "\n\n" << Options::usage();
        return kUsageExitCode;
    } catch (const StartUpRefusal& refusal) {
        return refuse(refusal);
    } catch (const std::exception& error) {
        return refuse(StartUpRefusal(Reason::NotStarted, error.what()));
    }
}

} // namespace desktop
