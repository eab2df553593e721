/*
 * Wraps file operations around std::filesystem with Portuguese errors. Each public operation first
 * calls Injected, which may throw a test-requested error before the disk is touched. Where a file
 * would be removed or overwritten, it then asks the in-use predicate. Next it calls
 * std::filesystem with error codes, which fail maps onto fileerr numbers. Copies go through
 * CopyWhole, which writes a sibling temporary file and renames it into place; renames and replaces
 * across file systems fall back to that copy, then remove the source. The failure table and the
 * predicate are process-wide statics.
 */
#include "platform/shell/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <map>
#include <system_error>

namespace fs = std::filesystem;

namespace shell {

namespace {

// After skip calls have passed, count calls throw ShellError with the error number.
struct Failure {
    int count = 0;
    int number = 0;
    int skip = 0;
};

// operator[] makes a zeroed entry for an operation never configured, which neither skips nor
// throws.
std::map<FileOp, Failure>& Failures() {
    static std::map<FileOp, Failure> f;
    return f;
}

std::function<bool(const QString&)>& InUse() {
    static std::function<bool(const QString&)> predicate;
    return predicate;
}

fs::path Native(const QString& path) {
    return fs::path(path.toStdString());
}

// A test asked this operation to fail.
void Injected(FileOp op, const QString& path) {
    Failure& f = Failures()[op];
    // Skips are spent before failures: with skip 1 and count 2, call one passes, calls two and
    // three throw, and later calls pass.
    if (f.skip > 0) {
        --f.skip;
        return;
    }
    if (f.count > 0) {
        --f.count;
        throw ShellError(f.number, path);
    }
}

void RefuseInUse(const QString& path) {
    // With no predicate set nothing is refused, and only an existing file can be in use;
    // FileExists runs its own injection, so an Exists failure set by a test can surface here.
    if (InUse() && FileExists(path) && InUse()(path)) throw ShellError(fileerr::FileInUse, path);
}

[[noreturn]] void fail(const std::error_code& ec, const QString& path) {
    switch (ec.value()) {
    case ENOENT:
        // A missing file in an existing folder is FileNotFound; a missing folder is PathNotFound.
        throw ShellError(QFileInfo(path).dir().exists() ? fileerr::FileNotFound : fileerr::PathNotFound,
                         path);
    case EACCES:
    case EPERM:
    case EROFS:
        throw ShellError(fileerr::PermissionDenied, path);
    case EEXIST:
        throw ShellError(fileerr::FileExists, path);
    case ENOSPC:
    case EDQUOT:
        throw ShellError(fileerr::DiskFull, path);
    case EBUSY:
    case ETXTBSY:
        throw ShellError(fileerr::FileInUse, path);
    default:
        throw ShellError(fileerr::AccessError, path);
    }
}

void RequireFile(const QString& path) {
    std::error_code ec;
    // An error from status goes through fail; anything that is not a regular file, a folder for
    // instance, is AccessError.
    const fs::file_status st = fs::status(Native(path), ec);
    if (ec) fail(ec, path);
    if (!fs::is_regular_file(st)) throw ShellError(fileerr::AccessError, path);
}

// Copies into a temporary name beside the destination, then renames it over the destination, so that a
// failed copy never leaves half a file under the destination's name.
void CopyWhole(const QString& source, const QString& destination) {
    RequireFile(source);
    const fs::path target = Native(destination);
    fs::path partial = target;
    // The partial file sits in the destination's folder, so the final rename stays on one file
    // system.
    partial += ".copia-parcial";
    std::error_code ec;
    // overwrite_existing lets a partial file left by an earlier failed copy be replaced.
    fs::copy_file(Native(source), partial, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        // Saved first because remove reuses ec.
        const std::error_code failure = ec;
        fs::remove(partial, ec);
        fail(failure, destination);
    }
    // A template installed read-only must still give a database the program can write.
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    // rename reuses ec, so only its own result decides whether the copy failed.
    fs::rename(partial, target, ec);
    if (ec) {
        const std::error_code failure = ec;
        fs::remove(partial, ec);
        fail(failure, destination);
    }
}

} // namespace

bool FileExists(const QString& path) {
    Injected(FileOp::Exists, path);
    // The injection runs even for an empty path; an empty path is never a file.
    if (path.isEmpty()) return false;
    std::error_code ec;
    // Errors count as absent, and a folder is not a file.
    return fs::is_regular_file(Native(path), ec);
}

void CopyFile(const QString& source, const QString& destination) {
    Injected(FileOp::Copy, destination);
    // Checked before copying, since the final rename would replace an open destination.
    RefuseInUse(destination);
    CopyWhole(source, destination);
}

void RenameFile(const QString& from, const QString& to) {
    Injected(FileOp::Rename, from);
    RequireFile(from);
    RefuseInUse(from);
    std::error_code ec;
    // Any existing entry under the new name, file or folder, blocks the rename.
    if (fs::exists(Native(to), ec)) throw ShellError(fileerr::FileExists, to);
    fs::rename(Native(from), Native(to), ec);
    if (ec.value() == EXDEV) {
        // Another file system: a move is a copy and a delete.
        CopyWhole(from, to);
        fs::remove(Native(from), ec);
    }
    // After the cross-device fallback, ec holds the remove's result, so a source that could not be
    // removed is reported against from while the copy stays under to.
    if (ec) fail(ec, from);
}

void DeleteFile(const QString& path) {
    Injected(FileOp::Delete, path);
    RequireFile(path);
    RefuseInUse(path);
    std::error_code ec;
    fs::remove(Native(path), ec);
    if (ec) fail(ec, path);
}

void CreateFolder(const QString& folder) {
    Injected(FileOp::Create, folder);
    std::error_code ec;
    fs::create_directories(Native(folder), ec);
    if (ec) fail(ec, folder);
}

bool CanCreateIn(const QString& folder) {
    try {
        Injected(FileOp::Create, folder);
    } catch (const ShellError&) {
        return false;
    }
    // The probe is removed when QTemporaryFile leaves scope; only whether it opened counts.
    QTemporaryFile probe(QDir(folder).filePath(".quirelda-XXXXXX"));
    return probe.open();
}

void LinkFile(const QString& existing, const QString& newName) {
    Injected(FileOp::Link, existing);
    RequireFile(existing);
    std::error_code ec;
    // As in RenameFile, any existing entry under the new name is refused.
    if (fs::exists(Native(newName), ec)) throw ShellError(fileerr::FileExists, newName);
    fs::create_hard_link(Native(existing), Native(newName), ec);
    if (!ec) return;
    // File systems without hard links (FAT, some network shares) refuse them.
    if (ec.value() == EPERM || ec.value() == EXDEV || ec.value() == ENOTSUP || ec.value() == EMLINK)
        CopyWhole(existing, newName);
    else
        fail(ec, newName);
}

void ReplaceFile(const QString& from, const QString& to) {
    Injected(FileOp::Replace, from);
    RequireFile(from);
    RefuseInUse(from);
    // Both names are checked: the source moves away and the destination is replaced.
    RefuseInUse(to);
    std::error_code ec;
    fs::rename(Native(from), Native(to), ec);
    if (ec.value() == EXDEV) {
        // Another file system: the copy appears whole under the destination's name, then the source goes.
        CopyWhole(from, to);
        fs::remove(Native(from), ec);
    }
    if (ec) fail(ec, from);
}

void SetInUsePredicate(std::function<bool(const QString& path)> predicate) {
    InUse() = std::move(predicate);
}

void FailNextFileOps(FileOp op, int count, int number, int skip) {
    // Replaces the whole entry, so earlier settings for this operation, skips included, are lost.
    Failures()[op] = {count, number, skip};
}

void ResetFileFailures() {
    Failures().clear();
}

} // namespace shell
