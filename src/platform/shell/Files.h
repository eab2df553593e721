#pragma once
// File operations behind one seam. Failures throw ShellError with a Portuguese description. A file the
// program holds open is "in use": deleting or renaming it, or copying over it, is refused, as the
// program's original platform refused it (on Linux an open file could otherwise vanish under it).

#include "platform/shell/ShellError.h"

#include <QString>

#include <functional>

namespace shell {

// Whether a file (not a folder) of that name exists.
bool FileExists(const QString& path);
// Copies a file, replacing the destination when it exists; the destination appears whole or not at all.
void CopyFile(const QString& source, const QString& destination);
// Renames or moves a file; the new name must not exist.
void RenameFile(const QString& from, const QString& to);
void DeleteFile(const QString& path);
// Makes the folder and the folders above it that are missing.
void CreateFolder(const QString& folder);
// Whether a new file can be made in the folder (a read-only folder or file system says no).
bool CanCreateIn(const QString& folder);
// Gives a file a second name: a hard link, or a whole copy where the file system has none. The new name
// must not exist.
void LinkFile(const QString& existing, const QString& newName);
// Renames a file over another in one step: at every moment the destination names one of the two.
void ReplaceFile(const QString& from, const QString& to);

// The program says which files it holds open (the database engine knows).
void SetInUsePredicate(std::function<bool(const QString& path)> inUse);

// Test hook: after `skip` more calls of one operation succeed, the next `count` throw ShellError `number`
// (see fileerr).
enum class FileOp { Exists, Copy, Rename, Delete, Link, Replace, Create };
void FailNextFileOps(FileOp op, int count, int number = fileerr::PermissionDenied, int skip = 0);
void ResetFileFailures();

} // namespace shell
