/*
 * Answers questions about the user's language and the time, and opens web addresses. Language,
 * clock and opener each have a replaceable setting, kept in the variables below and consulted on
 * each call. Failures to open an address take one path, `reportFailure`, which hands them to the
 * scheduler; a real browser is watched by a thread of its own, counted in `runningBrowsers`.
 */
#include "Engine/Services/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>
#include <utility>

#include "Engine/Runtime/Scheduler.h"

namespace engine::device {
namespace {

std::optional<Language> chosenTextLanguage;
std::function<std::int64_t()> replacedClock;
std::function<bool(const std::string&)> replacedOpener;
std::function<void(const std::string&)> failureHandler;
/// Browsers whose end has not been seen yet. Trivially destroyed, so that a waiter that outlives main() can count.
std::atomic<int> runningBrowsers = 0;

// Compared with the locale's part before any "_", "-", "." or "@", so "C.UTF-8" matches "C".
constexpr std::array<std::pair<std::string_view, Language>, 7> kLanguageCodes{{
    {"", Language::English},
    {"C", Language::English},
    {"POSIX", Language::English},
    {"en", Language::English},
    {"ja", Language::Japanese},
    {"zh", Language::Chinese},
    {"ko", Language::Korean},
}};

void reportFailure(std::string url) {
    scheduler().post([url = std::move(url)] {
        // The copy keeps the handler alive if it replaces itself while it runs.
        if (const auto handler = failureHandler) handler(url);
    });
}

bool openInBrowser(std::string url) {
    std::string program = "xdg-open";
    // `posix_spawnp` wants pointers to writable characters, hence the local strings, and a null at
    // the end.
    const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};

    // The browser may outlive the game and must not keep its sockets or its data folder's lock.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    // Returns the error number itself and does not report through `errno`.
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;

    // The opener may only learn later that there is no browser, and says so by its exit status.
    ++runningBrowsers;
    // Waiting for the child also keeps it from staying behind as a zombie. The count was raised
    // before this thread starts, so `waitForBrowsers` cannot miss it.
    std::thread([child, url = std::move(url)]() mutable {
        int status = 0;
        pid_t ended = waitpid(child, &status, 0);
        while (ended < 0 && errno == EINTR) ended = waitpid(child, &status, 0);
        // An opener killed by a signal has no exit status and counts as failed too.
        const bool failed = ended != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        if (failed) reportFailure(std::move(url));
        // Lowered only after the failure is posted; `waitForBrowsers` promises that order.
        --runningBrowsers;
        runningBrowsers.notify_all();
    }).detach();
    return true;
}

} // namespace

std::string localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset, and the next one is asked.
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

Language language() {
    const auto locale = localeName();
    // "zh_TW.UTF-8" gives "zh". Without a separator the search returns `npos`, and the whole name
    // is taken.
    const auto code = locale.substr(0, locale.find_first_of("_-.@"));
    for (const auto& [known, language] : kLanguageCodes) {
        if (code == known) return language;
    }
    return Language::Other;
}

Language textLanguage() {
    return chosenTextLanguage.value_or(language());
}

void setTextLanguage(std::optional<Language> language) {
    chosenTextLanguage = language;
}

std::int64_t now() {
    return replacedClock ? replacedClock() : std::time(nullptr);
}

void setClock(std::function<std::int64_t()> clock) {
    replacedClock = std::move(clock);
}

bool isWebAddress(const std::string& url) {
    // Unsigned, because as negative values the bytes of UTF-8 text would pass for control
    // characters.
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
    return (url.starts_with("http://") || url.starts_with("https://")) && std::ranges::none_of(url, isBlankOrControl);
}

bool openUrl(const std::string& url) {
    const bool opened = isWebAddress(url) && (replacedOpener ? replacedOpener(url) : openInBrowser(url));
    if (!opened) reportFailure(url);
    return opened;
}

void setUrlOpener(std::function<bool(const std::string&)> opener) {
    replacedOpener = std::move(opener);
}

void setUrlFailureHandler(std::function<void(const std::string&)> handler) {
    failureHandler = std::move(handler);
}

// `wait` returns once the count is no longer the one just read. With two browsers running, the
// first end wakes the loop, which then waits again on 1.
void waitForBrowsers() {
    while (const int count = runningBrowsers) runningBrowsers.wait(count);
}

} // namespace engine::device
