#include "Backend/LocalServer.h"
#include "Engine/Core/Log.h"
#include "Engine/Graph/Font.h"
#include "Engine/Runtime/Director.h"
#include "Engine/Sdl/Mixer.h"
#include "Engine/Sdl/Window.h"
#include "Engine/Services/Files.h"
#include "GameApplication.h"
#include "Hosts/Desktop/DataFolder.h"
#include "Hosts/Desktop/DesktopActivity.h"
#include "Hosts/Desktop/LinkFailures.h"
#include "Hosts/Desktop/LogOutput.h"
#include "Hosts/Desktop/Options.h"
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

/// Waits until the player closes the box or asks the game to quit. The box may wait in a process of its own, which a
/// signal to the game alone would leave behind: a thread takes the signal and ends both. Call it while no other
/// thread runs.
void showMessageUntilQuit(const std::string& text) {
    sigset_t quit;
    sigemptyset(&quit);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&quit, signal);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    if (quitAsked.test()) return;
    std::thread([quit] {
        int signal = 0;
        if (sigwait(&quit, &signal) != 0) return;
        endChildren();
        std::_Exit(kSignalExitCode + signal);
    }).detach();
    engine::showSystemMessage("Fennik", text);
}

void useAssets(const std::string& option) {
    const fs::path folder = fs::absolute(option.empty() ? FENNIK_ASSET_DIR : option);
    engine::files::setAssetRoot(folder);
    if (!engine::files::exists("config/ui.xml"))
        throw desktop::FolderError("the game's assets are not in " + folder.string());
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

void play(const desktop::Options& options, desktop::LogOutput& log) {
    handleSignals();
    if (!options.serverUrl.empty()) useServer(options.serverUrl);
    useAssets(options.assetFolder);
    const desktop::DataFolder dataFolder(options.dataFolder);
    log.keepIn(dataFolder.path());
    engine::files::setWritablePath(dataFolder.path());
    // First, while no other thread prints: what the sound libraries print as they look for a device goes to the log.
    engine::audio().setDevice(engine::openSoundDevice());

    GameApplication game;
    const auto window = engine::Window::open(game);
    if (!engine::Font::isAvailable()) throw std::runtime_error("no font is installed; the game needs Noto Sans CJK");
    const auto server = options.serverUrl.empty() ? startLocalServer(dataFolder.path()) : nullptr;
    const auto activity = std::make_shared<desktop::DesktopActivity>();
    engine::java::install(activity);
    desktop::reportLinkFailures();

    const bool launched = game.onLaunch();
    if (launched) {
        window->run([&activity] {
            activity->serve();
            if (quitAsked.test()) engine::director().quit();
        });
    }
    engine::director().shutDown();
    engine::audio().setDevice(nullptr);
    if (!launched) throw std::runtime_error("the game could not start");
}

} // namespace

int main(int argc, char** argv) {
    std::optional<desktop::LogOutput> log; // Also for the reasons not to start.
    try {
        const auto options = desktop::Options::parse(std::vector<std::string_view>(argv + 1, argv + argc));
        if (options.help)
            std::cout << desktop::Options::usage();
        else if (options.version)
            std::cout << "fennik " << settings::kAppVersion << '\n';
        else
            play(options, log.emplace(options.verbose));
        return EXIT_SUCCESS;
    } catch (const desktop::UsageError& error) {
        std::cerr << "fennik: " << error.what() << "\n\n" << desktop::Options::usage();
        return kUsageExitCode;
    } catch (const desktop::FolderError& error) {
        std::cerr << "fennik: " << error.what() << '\n';
        showMessageUntilQuit(error.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "fennik: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
