/*
 * Measures the game as a whole process: how long a start takes, and how much resident memory it
 * holds. Starts are timed from outside: `startMilliseconds` spawns this same program, and
 * `startOnce`, the child's side, exits once the title shows or the wait fails. The memory figures
 * play the game in this process and read the kernel's account of it.
 */
#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Engine/Services/Files.h"
#include "Scene/Main/MainScene.h"
#include "Support/MainStory.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

namespace figures {
namespace {

/// A line of /proc/self/status, such as "VmRSS:".
double statusMegabytes(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    // If the key is missing, the stream ends in a failed state, and the read below fails too.
    while (status >> word && word != key) {
    }
    double kilobytes = 0;
    require(static_cast<bool>(status >> kilobytes), "the system tells the process's memory");
    return kilobytes / 1024;
}

} // namespace

void startOnce(const std::filesystem::path& dataFolder) {
    Rig<support::Game> game;
    // `_exit` skips destructors, so the rig's own folder goes now. It must still be empty, as
    // `remove` throws on a full one.
    std::filesystem::remove(game.folder.path());
    engine::files::setWritablePath(dataFolder);
    game.launch();
    _exit(game.waitUntil([&] { return game.isOn(kSceneType::Title); }) ? EXIT_SUCCESS : EXIT_FAILURE);
}

double startMilliseconds() {
    const support::TemporaryFolder dataFolder;
    std::array<std::string, 3> words{"/proc/self/exe", kStartOnceOption, dataFolder.path()};
    const std::array<char*, 4> arguments{words[0].data(), words[1].data(), words[2].data(), nullptr};
    const auto start = [&] {
        pid_t child = 0;
        int status = -1;
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0)
            waitpid(child, &status, 0);
        require(status == 0, "the game reaches its title");
    };
    // Not timed: it meets the empty data folder, and the timed starts find what it left there.
    start();
    return median(21, [&] { return milliseconds(start); });
}

double memoryMegabytes() {
    Rig<support::MainStory> story;
    story.playMainStory();
    require(story.isOn(kSceneType::Clear) && !testing::Test::HasFailure(), "the story is played to its end");
    // VmHWM is the peak over the life of the process, so whatever ran in it earlier counts too.
    return statusMegabytes("VmHWM:");
}

double growthMegabytes() {
    constexpr std::array kScreens{kSceneType::Menu, kSceneType::Item, kSceneType::Save, kSceneType::Mask,
                                  kSceneType::Config};
    constexpr int kChangesOfARound = 4;
    Rig<support::Game> game;
    game.loadGameData();
    game.newGame();
    // No scripts: a room's own would lead elsewhere or start a chase.
    game.state().eventInfoList.clear();
    std::vector<int> rooms;
    // At least one room must qualify, since the visits below divide by the size of this list.
    for (const auto& [id, room] : game.state().roomMap)
        if (!game.state().isScrollMap(id)) rooms.push_back(id);

    std::size_t round = 0;
    const auto memoryAfter = [&](std::size_t changes) {
        // `round` lives outside the lambda, so a second call goes on where the first stopped: 200
        // changes are rounds 0 to 49, and 2000 adds rounds 50 to 499.
        for (; round * kChangesOfARound < changes; ++round) {
            auto& scene = dynamic_cast<MainScene&>(game.open(kSceneType::Main));
            // Two rooms a round, wrapping around: with 5 rooms, round 2 visits indexes 4 and 0.
            for (const std::size_t visit : {2 * round, 2 * round + 1}) {
                scene.moveArea(rooms[visit % rooms.size()], 1, "");
                game.wait(0.5F);
            }
            scene.moveScene(kSceneType::Menu);
            require(game.reaches(kSceneType::Menu), "the menu opens");
            game.open(kScreens[round % kScreens.size()]);
            game.wait(0.5F);
            // The harness's own records.
            game.sounds.clear();
            game.activity->calls.clear();
        }
        return statusMegabytes("VmRSS:");
    };
    const double early = memoryAfter(200);
    // The growth over the 1800 changes after the first 200; below zero if resident memory shrank.
    return memoryAfter(2000) - early;
}

} // namespace figures
