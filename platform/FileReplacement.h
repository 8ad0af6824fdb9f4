#pragma once

// Replacing a file whole, so that it holds either all of its new content or, whatever fails, its
// old content byte for byte: and the lock that makes the changes of one file wait for each other.

#include "platform/FileDescriptor.h"

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

namespace ulvo {

// The new content goes to a temporary file beside the file (in the same folder, so that a rename
// can replace it), is flushed to the disk and then renamed over the file. A replacement that fails
// at any step, or that is given up, removes its temporary.
//
// Temporaries are named `path`.saving.<process>.<attempt>. A replacement holds an exclusive lock
// on its temporary until the temporary is renamed or removed; the system drops that lock when the
// process ends, however it ends, so a temporary that can be locked is one that no running program
// writes any more (a process number in a name may since belong to another program). Each new
// replacement first removes such temporaries, left behind by replacements that were killed.
class FileReplacement
{
public:
    // Makes the temporary, with `mode` (less the umask) as its permissions. On failure the
    // replacement is false and errno says why.
    FileReplacement(std::string path, mode_t mode);
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;
    // Removes the temporary unless it has replaced the file.
    ~FileReplacement();

    explicit operator bool() const { return static_cast<bool>(out_); }
    // The temporary, open for writing.
    int Fd() const { return out_.Get(); }
    // Appends all of `bytes` to the temporary; false (with errno) when that fails.
    bool Write(std::span<const std::uint8_t> bytes) const;
    // Flushes the temporary to the disk, closes it and renames it over the file. The reason of a
    // failure (the temporary is then removed and the file left as it was), or an empty string.
    std::string Commit();

private:
    std::string path_;
    std::string temporary_;
    FileDescriptor out_;
    FileDescriptor lock_;
};

// An exclusive lock on the changes of one file: a change that reads the file, works out its new
// content and replaces it holds the lock from the read until the replacement, so that a change
// begun meanwhile waits and then reads what the first one wrote. The lock is not taken on the file
// itself, which every replacement swaps for a new one, but on the file `path`.lock beside it,
// which exists only while a change holds it (or one was killed: the next change takes it over).
class FileChangeLock
{
public:
    // Waits for the lock. On failure the lock is false and errno says why.
    explicit FileChangeLock(std::string path);
    FileChangeLock(const FileChangeLock &) = delete;
    FileChangeLock &operator=(const FileChangeLock &) = delete;
    ~FileChangeLock();

    explicit operator bool() const { return static_cast<bool>(lock_); }

private:
    std::string lockPath_;
    FileDescriptor lock_;
};

} // namespace ulvo
