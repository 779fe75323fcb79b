#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Support/Folders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

namespace figures {
namespace {

/// A common display, on which the game's window opens at 519 x 921.
constexpr const char* kScreen = "1280x1024x24";
constexpr auto kTitleWait = std::chrono::seconds(20);
constexpr double kKilobytesPerMegabyte = 1024;

/// The full path of a program on the PATH; empty if there is none.
std::string findProgram(std::string_view name) {
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        if (!folder.empty() && access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

/// This process's environment, with these variables set, and those given without a value left out.
class Environment {
public:
    explicit Environment(const std::vector<std::string>& changes) {
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view entry(*variable);
            const auto named = [&](const std::string& change) {
                return entry.substr(0, entry.find('=')) == change.substr(0, change.find('='));
            };
            if (std::ranges::none_of(changes, named)) entries_.emplace_back(entry);
        }
        for (const std::string& change : changes)
            if (change.find('=') != std::string::npos) entries_.push_back(change);
        for (std::string& entry : entries_) pointers_.push_back(entry.data());
        pointers_.push_back(nullptr);
    }
    char** get() { return pointers_.data(); }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

/// A program that runs until it is waited for, or is ended when it is dropped. What it prints goes nowhere, so that the
/// bench prints one line a figure.
class Child {
public:
    Child(std::vector<std::string> words, Environment environment) {
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        posix_spawn_file_actions_t quiet{};
        posix_spawn_file_actions_init(&quiet);
        for (const int output : {STDOUT_FILENO, STDERR_FILENO})
            posix_spawn_file_actions_addopen(&quiet, output, "/dev/null", O_WRONLY, 0);
        const int failure = posix_spawn(&pid_, arguments[0], &quiet, nullptr, arguments.data(), environment.get());
        posix_spawn_file_actions_destroy(&quiet);
        require(failure == 0, "its program starts");
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    /// Asks it to end, and answers its peak resident memory once it has.
    double endAndTellPeakMegabytes(int signal) {
        if (signal != 0) kill(pid_, signal);
        int status = -1;
        rusage usage{};
        wait4(std::exchange(pid_, 0), &status, 0, &usage);
        require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program ends well");
        return static_cast<double>(usage.ru_maxrss) / kKilobytesPerMegabyte;
    }

private:
    pid_t pid_ = 0;
};

/// An X server of its own, on a display that nobody else uses.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const std::string server = findProgram("Xvfb");
        if (server.empty()) throw LeftOut("there is no Xvfb to open the real window on (Debian's package xvfb)");
        std::array<int, 2> pipe{};
        require(::pipe(pipe.data()) == 0, "a pipe opens");
        server_.emplace(std::vector<std::string>{server, "-displayfd", std::to_string(pipe[1]), "-screen", "0", kScreen,
                                                 "-nolisten", "tcp"},
                        Environment({}));
        close(pipe[1]);
        std::string number;
        for (char digit = 0; ::read(pipe[0], &digit, 1) == 1 && digit != '\n';) number += digit;
        close(pipe[0]);
        require(!number.empty(), "Xvfb opens a display");
        name_ = ":" + number;
    }

    /// The environment of a program that draws on it with the graphics library's software renderer, and plays its
    /// sounds to nowhere; with these changes too.
    Environment environment(std::vector<std::string> changes = {}) const {
        for (std::string change : {"DISPLAY=" + name_, std::string("WAYLAND_DISPLAY"),
                                   std::string("SDL_VIDEODRIVER=x11"), std::string("SDL_AUDIODRIVER=dummy"),
                                   std::string("LIBGL_ALWAYS_SOFTWARE=1"), std::string("LC_ALL=C.UTF-8")})
            changes.push_back(std::move(change));
        return Environment(changes);
    }

private:
    std::optional<Child> server_;
    std::string name_;
};

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word && word != "VmRSS:") {
    }
    double kilobytes = 0;
    require(static_cast<bool>(status >> kilobytes), "the system tells the game's memory");
    return kilobytes / kKilobytesPerMegabyte;
}

} // namespace

double windowRealMegabytes() {
    const VirtualDisplay display;
    const support::TemporaryFolder data;
    Child game({FENNIK_GAME_PROGRAM, "--data-dir", data.path()}, display.environment());
    std::this_thread::sleep_for(kTitleWait);
    const double resident = residentMegabytes(game.pid());
    // Each scene logs this line as it is left, and the title is the first after the loading screen.
    std::ifstream log(data.path() / "fennik.log");
    std::string line;
    bool hasLeftLoading = false;
    while (!hasLeftLoading && std::getline(log, line))
        hasLeftLoading = line.find("SceneQuon::removeCustomEventListner") != std::string::npos;
    require(hasLeftLoading, "the game reaches its title");
    game.endAndTellPeakMegabytes(SIGTERM);
    return resident;
}

double windowRealWalkMegabytes() {
    const VirtualDisplay display;
    Child tour({FENNIK_TOUR_PROGRAM, "--gtest_brief=1", "--gtest_filter=*/en_GB"},
               display.environment({"FENNIK_TOUR_WINDOW=1", "FENNIK_SCREENSHOTS"}));
    return tour.endAndTellPeakMegabytes(0);
}

} // namespace figures
