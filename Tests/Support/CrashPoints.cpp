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
void changing() {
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

int close(sqlite3_file* file) {
    return File::methods(file).xClose(File::inner(file));
}
int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return File::methods(file).xRead(File::inner(file), buffer, amount, offset);
}
int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    changing();
    return File::methods(file).xWrite(File::inner(file), buffer, amount, offset);
}
int truncate(sqlite3_file* file, sqlite3_int64 size) {
    changing();
    return File::methods(file).xTruncate(File::inner(file), size);
}
int sync(sqlite3_file* file, int flags) {
    changing();
    return File::methods(file).xSync(File::inner(file), flags);
}
int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    return File::methods(file).xFileSize(File::inner(file), size);
}
int lock(sqlite3_file* file, int level) {
    return File::methods(file).xLock(File::inner(file), level);
}
int unlock(sqlite3_file* file, int level) {
    return File::methods(file).xUnlock(File::inner(file), level);
}
int checkReservedLock(sqlite3_file* file, int* isReserved) {
    return File::methods(file).xCheckReservedLock(File::inner(file), isReserved);
}
int fileControl(sqlite3_file* file, int operation, void* argument) {
    return File::methods(file).xFileControl(File::inner(file), operation, argument);
}
int sectorSize(sqlite3_file* file) {
    return File::methods(file).xSectorSize(File::inner(file));
}
int deviceCharacteristics(sqlite3_file* file) {
    return File::methods(file).xDeviceCharacteristics(File::inner(file));
}

// The first version of the methods: no shared memory and no memory mapping, which the rollback journal does not need.
const sqlite3_io_methods kMethods{
    .iVersion = 1,
    .xClose = close,
    .xRead = read,
    .xWrite = write,
    .xTruncate = truncate,
    .xSync = sync,
    .xFileSize = fileSize,
    .xLock = lock,
    .xUnlock = unlock,
    .xCheckReservedLock = checkReservedLock,
    .xFileControl = fileControl,
    .xSectorSize = sectorSize,
    .xDeviceCharacteristics = deviceCharacteristics,
};

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int code = real->xOpen(real, name, File::inner(file), flags, outFlags);
    // SQLite closes a file only if it has methods, and the real one has none when it failed to open.
    file->pMethods = File::inner(file)->pMethods ? &kMethods : nullptr;
    return code;
}

int remove(sqlite3_vfs*, const char* name, int syncDirectory) {
    changing(); // Deleting the journal is what commits a transaction.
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
