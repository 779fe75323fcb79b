#include "Engine/Services/Device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <thread>
#include <utility>

namespace engine::device {
namespace {

std::optional<Language> chosenTextLanguage;
std::function<std::int64_t()> replacedClock;
std::function<bool(const std::string&)> replacedOpener;

constexpr std::array<std::pair<std::string_view, Language>, 7> kLanguageCodes{{
    {"", Language::English},
    {"C", Language::English},
    {"POSIX", Language::English},
    {"en", Language::English},
    {"ja", Language::Japanese},
    {"zh", Language::Chinese},
    {"ko", Language::Korean},
}};

bool openInBrowser(std::string url) {
    std::string program = "xdg-open";
    const std::array<char*, 3> arguments{program.data(), url.data(), nullptr};

    // The browser may outlive the game and must not keep its sockets or its data folder's lock.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;

    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

} // namespace

std::string localeName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

Language language() {
    const auto locale = localeName();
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
    const auto isBlankOrControl = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
    return (url.starts_with("http://") || url.starts_with("https://")) && std::ranges::none_of(url, isBlankOrControl);
}

bool openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    return replacedOpener ? replacedOpener(url) : openInBrowser(url);
}

void setUrlOpener(std::function<bool(const std::string&)> opener) {
    replacedOpener = std::move(opener);
}

} // namespace engine::device
