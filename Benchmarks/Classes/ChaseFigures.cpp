/*
 * Plays the chases one by one, each in a new process of this same program, and answers the
 * smallest margin among them. `chaseMargin` spawns the child and waits for it; `chaseOnce` is the
 * child's side. The margin comes back through a file, and the exit status says whether the chase
 * was escaped.
 */
#include "Benchmarks/Figures.h"
#include "Benchmarks/Support/Measure.h"
#include "Support/Chases.h"
#include "Support/Folders.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <fstream>
#include <limits>
#include <string>

namespace figures {

void chaseOnce(std::size_t chase, const std::filesystem::path& answer) {
    Rig<support::Chases> player;
    const support::Chases::Chase& played = support::Chases::all()[chase];
    (player.*played.reach)();
    const int margin = player.flee(played);
    const bool isEscaped = player.isOn(kSceneType::Main) && player.state().getRoomId() == played.safeRoom;
    // The stream is a temporary, so it is flushed and closed before `_exit`, which runs no
    // destructors.
    std::ofstream(answer) << margin;
    _exit(isEscaped && !testing::Test::HasFailure() ? EXIT_SUCCESS : EXIT_FAILURE);
}

double chaseMargin() {
    // Each chase begins from an empty data folder, and so in a process of its own.
    const support::TemporaryFolder folder;
    double fewest = std::numeric_limits<double>::max();
    for (std::size_t chase = 0; chase < support::Chases::all().size(); ++chase) {
        const std::string answer = (folder.path() / "margin").string();
        std::array<std::string, 4> words{"/proc/self/exe", kChaseOnceOption, std::to_string(chase), answer};
        const std::array<char*, 5> arguments{words[0].data(), words[1].data(), words[2].data(), words[3].data(),
                                             nullptr};
        pid_t child = 0;
        // Stays -1, and so fails the check below, if the spawn does not succeed.
        int status = -1;
        if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0)
            waitpid(child, &status, 0);
        require(status == 0, "every chase is escaped");
        // Still -1 after the read if the file is missing or empty.
        int margin = -1;
        std::ifstream(answer) >> margin;
        require(margin >= 0, "a chase tells its margin");
        fewest = std::min(fewest, static_cast<double>(margin));
    }
    return fewest;
}

} // namespace figures
