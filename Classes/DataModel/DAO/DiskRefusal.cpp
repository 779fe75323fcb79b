/*
 * Turns a failed disk operation into a cause and, where a particular file or folder is to blame,
 * its path. The SQLite overload sorts by result code first, then hands over to the errno overload
 * if the connection has kept a system error, since that tells more than the code does.
 */
#include "DataModel/DAO/DiskRefusal.h"

#include "DataModel/DAO/SqliteSupport.h"

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

struct ErrorCause {
    int error;
    DiskRefusal::Cause cause;
};

constexpr std::array kErrorCauses{
    ErrorCause{ENOSPC, DiskRefusal::Cause::NoRoom},
    ErrorCause{EDQUOT, DiskRefusal::Cause::NoRoom},
    // A file that may grow no more, as under a limit of the file's size.
    ErrorCause{EFBIG, DiskRefusal::Cause::NoRoom},
    ErrorCause{EIO, DiskRefusal::Cause::Failing},
    ErrorCause{EISDIR, DiskRefusal::Cause::InTheWay},
    ErrorCause{ENOTDIR, DiskRefusal::Cause::InTheWay},
    ErrorCause{EEXIST, DiskRefusal::Cause::InTheWay},
    ErrorCause{ENOTEMPTY, DiskRefusal::Cause::InTheWay},
    // What a copy answers where a folder stands at the name that it writes.
    ErrorCause{EINVAL, DiskRefusal::Cause::InTheWay},
};

} // namespace

DiskRefusal diskRefusalOf(int error, const std::filesystem::path& path) {
    const auto known = std::ranges::find(kErrorCauses, error, &ErrorCause::error);
    // An error that the table lacks, such as EACCES or EROFS, counts as not allowed.
    const DiskRefusal::Cause cause = known != kErrorCauses.end() ? known->cause : DiskRefusal::Cause::NotAllowed;
    const bool isOfAFile = cause == DiskRefusal::Cause::NotAllowed || cause == DiskRefusal::Cause::InTheWay;
    return {.cause = cause, .path = isOfAFile ? path : std::filesystem::path()};
}

DiskRefusal diskRefusalOf(sqlite3* db, int code, const std::filesystem::path& path) {
    // The low byte holds the primary code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10, which
    // is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL: return {.cause = DiskRefusal::Cause::NoRoom};
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM: break;
    // SQLITE_OK ends here too, so a caller may pass its last code without checking it first.
    default: return {};
    }
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0) return diskRefusalOf(error, path);
    if ((code & 0xff) == SQLITE_IOERR) return {.cause = DiskRefusal::Cause::Failing};
    return {.cause = DiskRefusal::Cause::NotAllowed, .path = path};
}
