#include "Support/CrashPoints.h"

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace support {

namespace {

constexpr const char* kName = "fennik-crash-points";

std::int64_t steps = 0;
std::int64_t killAt = 0;
sqlite3_vfs* real = nullptr;

/// Before a step that changes the disk.
void beforeChange() {
    if (++steps != killAt) return;
    std::fflush(nullptr);
    std::raise(SIGKILL);
}

/// The real file lies right behind this header, in the memory that SQLite gives us.
struct File {
    sqlite3_file base;

    static sqlite3_file* inner(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
    }
    static const sqlite3_io_methods& methods(sqlite3_file* file) { return *inner(file)->pMethods; }
};

/// Hands a call of the method on to the real file; first counts it, if it changes the disk.
template <auto Method, bool changesDisk>
struct Forward;

template <class... Arguments, int (*sqlite3_io_methods::*Method)(sqlite3_file*, Arguments...), bool changesDisk>
struct Forward<Method, changesDisk> {
    static int call(sqlite3_file* file, Arguments... arguments) {
        if constexpr (changesDisk) beforeChange();
        return (File::methods(file).*Method)(File::inner(file), arguments...);
    }
};

template <auto Method>
constexpr auto passedOn = &Forward<Method, false>::call;
template <auto Method>
constexpr auto counted = &Forward<Method, true>::call;

// The first version of the methods: no shared memory and no memory mapping, which the rollback journal does not need.
const sqlite3_io_methods kMethods{
    .iVersion = 1,
    .xClose = passedOn<&sqlite3_io_methods::xClose>,
    .xRead = passedOn<&sqlite3_io_methods::xRead>,
    .xWrite = counted<&sqlite3_io_methods::xWrite>,
    .xTruncate = counted<&sqlite3_io_methods::xTruncate>,
    .xSync = counted<&sqlite3_io_methods::xSync>,
    .xFileSize = passedOn<&sqlite3_io_methods::xFileSize>,
    .xLock = passedOn<&sqlite3_io_methods::xLock>,
    .xUnlock = passedOn<&sqlite3_io_methods::xUnlock>,
    .xCheckReservedLock = passedOn<&sqlite3_io_methods::xCheckReservedLock>,
    .xFileControl = passedOn<&sqlite3_io_methods::xFileControl>,
    .xSectorSize = passedOn<&sqlite3_io_methods::xSectorSize>,
    .xDeviceCharacteristics = passedOn<&sqlite3_io_methods::xDeviceCharacteristics>,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = real->xOpen(real, name, File::inner(file), flags, outFlags);
    // SQLite closes a file only if it has methods, and the real one has none when it failed to open.
    file->pMethods = File::inner(file)->pMethods ? &kMethods : nullptr;
    return code;
}

int remove(sqlite3_vfs*, const char* name, int syncDirectory) {
    beforeChange(); // Deleting the journal is what commits a transaction.
    return real->xDelete(real, name, syncDirectory);
}

sqlite3_vfs vfs;

} // namespace

void CrashPoints::arm(std::int64_t step) {
    steps = 0;
    killAt = step;
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    if (!real) throw std::runtime_error("SQLite has no file system");
    vfs = *real;
    vfs.zName = kName;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.xOpen = open;
    vfs.xDelete = remove;
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) throw std::runtime_error("the crash points cannot be set up");
}

std::int64_t CrashPoints::count() {
    return steps;
}

} // namespace support
