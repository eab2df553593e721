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

struct Failure {
    int count = 0;
    int number = 0;
    int skip = 0;
};

std::map<FileOp, Failure>& failures() {
    static std::map<FileOp, Failure> f;
    return f;
}

std::function<bool(const QString&)>& inUse() {
    static std::function<bool(const QString&)> predicate;
    return predicate;
}

fs::path native(const QString& path) {
    return fs::path(path.toStdString());
}

// A test asked this operation to fail.
void injected(FileOp op, const QString& path) {
    Failure& f = failures()[op];
    if (f.skip > 0) {
        --f.skip;
        return;
    }
    if (f.count > 0) {
        --f.count;
        throw ShellError(f.number, path);
    }
}

void refuseInUse(const QString& path) {
    if (inUse() && FileExists(path) && inUse()(path)) throw ShellError(fileerr::FileInUse, path);
}

[[noreturn]] void fail(const std::error_code& ec, const QString& path) {
    switch (ec.value()) {
    case ENOENT:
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

void requireFile(const QString& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(native(path), ec);
    if (ec) fail(ec, path);
    if (!fs::is_regular_file(st)) throw ShellError(fileerr::AccessError, path);
}

// Copies into a temporary name beside the destination, then renames it over the destination, so that a
// failed copy never leaves half a file under the destination's name.
void copyWhole(const QString& source, const QString& destination) {
    requireFile(source);
    const fs::path target = native(destination);
    fs::path partial = target;
    partial += ".copia-parcial";
    std::error_code ec;
    fs::copy_file(native(source), partial, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        const std::error_code failure = ec;
        fs::remove(partial, ec);
        fail(failure, destination);
    }
    // A template installed read-only must still give a database the program can write.
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    fs::rename(partial, target, ec);
    if (ec) {
        const std::error_code failure = ec;
        fs::remove(partial, ec);
        fail(failure, destination);
    }
}

} // namespace

bool FileExists(const QString& path) {
    injected(FileOp::Exists, path);
    if (path.isEmpty()) return false;
    std::error_code ec;
    return fs::is_regular_file(native(path), ec);
}

void CopyFile(const QString& source, const QString& destination) {
    injected(FileOp::Copy, destination);
    refuseInUse(destination);
    copyWhole(source, destination);
}

void RenameFile(const QString& from, const QString& to) {
    injected(FileOp::Rename, from);
    requireFile(from);
    refuseInUse(from);
    std::error_code ec;
    if (fs::exists(native(to), ec)) throw ShellError(fileerr::FileExists, to);
    fs::rename(native(from), native(to), ec);
    if (ec.value() == EXDEV) {
        // Another file system: a move is a copy and a delete.
        copyWhole(from, to);
        fs::remove(native(from), ec);
    }
    if (ec) fail(ec, from);
}

void DeleteFile(const QString& path) {
    injected(FileOp::Delete, path);
    requireFile(path);
    refuseInUse(path);
    std::error_code ec;
    fs::remove(native(path), ec);
    if (ec) fail(ec, path);
}

bool CanCreateIn(const QString& folder) {
    try {
        injected(FileOp::Create, folder);
    } catch (const ShellError&) {
        return false;
    }
    QTemporaryFile probe(QDir(folder).filePath(".quirelda-XXXXXX"));
    return probe.open();
}

void LinkFile(const QString& existing, const QString& newName) {
    injected(FileOp::Link, existing);
    requireFile(existing);
    std::error_code ec;
    if (fs::exists(native(newName), ec)) throw ShellError(fileerr::FileExists, newName);
    fs::create_hard_link(native(existing), native(newName), ec);
    if (!ec) return;
    // File systems without hard links (FAT, some network shares) refuse them.
    if (ec.value() == EPERM || ec.value() == EXDEV || ec.value() == ENOTSUP || ec.value() == EMLINK)
        copyWhole(existing, newName);
    else
        fail(ec, newName);
}

void ReplaceFile(const QString& from, const QString& to) {
    injected(FileOp::Replace, from);
    requireFile(from);
    refuseInUse(from);
    refuseInUse(to);
    std::error_code ec;
    fs::rename(native(from), native(to), ec);
    if (ec.value() == EXDEV) {
        // Another file system: the copy appears whole under the destination's name, then the source goes.
        copyWhole(from, to);
        fs::remove(native(from), ec);
    }
    if (ec) fail(ec, from);
}

void SetInUsePredicate(std::function<bool(const QString& path)> predicate) {
    inUse() = std::move(predicate);
}

void FailNextFileOps(FileOp op, int count, int number, int skip) {
    failures()[op] = {count, number, skip};
}

void ResetFileFailures() {
    failures().clear();
}

} // namespace shell
