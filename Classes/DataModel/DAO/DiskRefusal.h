#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

/// Why the disk would not take a file that had to be written, and where.
struct DiskRefusal {
    enum class Cause {
        None,
        NoRoom,
        /// The game may not write the file, or into its folder: a read-only disk or folder, permission denied.
        NotAllowed,
        /// Something that the game did not put there stands where it must write.
        InTheWay,
        /// The disk failed to read or write.
        Failing,
    };
    Cause cause = Cause::None;
    /// Of a write that was not allowed or met something in the way: the file or folder that refused it.
    std::filesystem::path path;

    explicit operator bool() const { return cause != Cause::None; }
};

/// Of an operation on `path` that failed with the system's error number `error`. An error that names no file, such as
/// a full disk, names none.
DiskRefusal diskRefusalOf(int error, const std::filesystem::path& path);
/// Of SQLite's failure `code` on the connection `db` to the file `path`; none where the failure is not the disk's.
DiskRefusal diskRefusalOf(sqlite3* db, int code, const std::filesystem::path& path);
