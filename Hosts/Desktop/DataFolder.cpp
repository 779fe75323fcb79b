#include "Hosts/Desktop/DataFolder.h"

#include "Engine/Services/KeptFiles.h"
#include "Hosts/Desktop/StartUpRefusal.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace desktop {

namespace fs = std::filesystem;

namespace {

fs::path pathFrom(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

fs::path defaultFolder() {
    // By the XDG rules a relative path counts as not set.
    if (const fs::path data = pathFrom("XDG_DATA_HOME"); data.is_absolute()) return data / "fennik";
    if (const fs::path home = pathFrom("HOME"); home.is_absolute()) return home / ".local/share/fennik";
    throw StartUpRefusal(StartUpRefusal::Reason::NoHomeFolder, "");
}

} // namespace

DataFolder::DataFolder(const fs::path& path) : path_(path.empty() ? defaultFolder() : fs::absolute(path)) {
    std::error_code error;
    fs::create_directories(path_, error);
    if (!error) {
        // "e" keeps the lock from a browser that the game starts and that outlives it.
        if (access(path_.c_str(), W_OK) == 0) lock_.reset(std::fopen((path_ / "fennik.lock").c_str(), "ae"));
        if (!lock_) error.assign(errno, std::generic_category());
    }
    using enum StartUpRefusal::Reason;
    if (error) throw StartUpRefusal(DataFolderUnusable, path_.string() + ": " + error.message());

    if (flock(fileno(lock_.get()), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw StartUpRefusal(AlreadyRunning, path_.string());
}

void refuseWhatTakesTheDatabasesName(const fs::path& database) {
    std::vector names{database};
    for (const auto suffix : engine::keptFiles::kCompanionSuffixes)
        names.push_back(engine::keptFiles::withSuffix(database, suffix));
    for (const fs::path& name : names) {
        std::error_code error;
        // "none" is a name that cannot be looked at now, which a restart may mend.
        switch (fs::status(name, error).type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
        case fs::file_type::none: break;
        case fs::file_type::directory: throw StartUpRefusal(StartUpRefusal::Reason::DataFileIsAFolder, name.string());
        default: throw StartUpRefusal(StartUpRefusal::Reason::DataFileIsNoFile, name.string());
        }
    }
}

} // namespace desktop
