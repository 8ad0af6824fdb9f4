#include "platform/FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace ulvo {
namespace {

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        written += static_cast<std::size_t>(put);
    }
    return true;
}

// Waits for an exclusive lock on `fd`; false (with errno) when it cannot be had.
bool LockExclusive(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string TemporaryPrefix(const std::string &path)
{
    return path + ".saving.";
}

bool IsTemporaryName(const std::string &name, const std::string &prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = name.substr(prefix.size());
    const auto dot = rest.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dot != std::string::npos && digits(std::string_view(rest).substr(0, dot)) &&
           digits(std::string_view(rest).substr(dot + 1));
}

// Removes the temporary `name` when no running program writes it any more (see FileReplacement).
void RemoveIfAbandoned(const std::string &name)
{
    const FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened = {};
    struct stat there = {};
    if (!fd || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    if (::lstat(name.c_str(), &there) == 0 && SameFile(there, opened))
        ::unlink(name.c_str());
}

// Removes the temporaries that replacements of `path` left behind when they were killed.
void RemoveAbandonedTemporaries(const std::string &path)
{
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = TemporaryPrefix(file.filename().string());
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsTemporaryName(entry.path().filename().string(), prefix))
            RemoveIfAbandoned(entry.path().string());
    }
}

// A new file beside `path`, named in `name` and locked (see RemoveIfAbandoned) for as long as
// `lock` stays open.
FileDescriptor CreateTemporaryBeside(const std::string &path, mode_t mode, std::string &name,
                                     FileDescriptor &lock)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryPrefix(path) + std::to_string(::getpid()) + "." + std::to_string(attempt);
        FileDescriptor fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (!fd && errno != EEXIST)
            return fd;
        if (!fd)
            continue;
        // Another replacement may have taken the new file for abandoned before it was locked:
        // then it is gone from the folder and the next name is tried.
        struct stat status = {};
        const bool locked = ::flock(fd.Get(), LOCK_EX) == 0 && ::fstat(fd.Get(), &status) == 0;
        if (locked && status.st_nlink == 0)
            continue;
        if (locked)
            lock = FileDescriptor(::fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
        if (lock)
            return fd;
        const int failure = errno;
        ::unlink(name.c_str());
        errno = failure;
        return FileDescriptor();
    }
    return FileDescriptor();
}

// Makes the rename itself durable. The file is already in place, so a failure here changes
// nothing the person could act on and is not reported.
void SyncFolderOf(const std::string &path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const FileDescriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.Get());
}

} // namespace

FileReplacement::FileReplacement(std::string path, mode_t mode) : path_(std::move(path))
{
    RemoveAbandonedTemporaries(path_);
    out_ = CreateTemporaryBeside(path_, mode, temporary_, lock_);
    if (!out_)
        temporary_.clear();
}

FileReplacement::~FileReplacement()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) const
{
    return WriteAll(out_.Get(), bytes);
}

std::string FileReplacement::Commit()
{
    if (::fsync(out_.Get()) != 0 || !out_.Close() || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const std::string failure = std::strerror(errno);
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return failure;
    }
    temporary_.clear();
    SyncFolderOf(path_);
    return {};
}

FileChangeLock::FileChangeLock(std::string path) : lockPath_(std::move(path) + ".lock")
{
    for (;;) {
        FileDescriptor fd(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
        struct stat held = {};
        struct stat there = {};
        if (!fd || !LockExclusive(fd.Get()) || ::fstat(fd.Get(), &held) != 0)
            return;
        const bool found = ::lstat(lockPath_.c_str(), &there) == 0;
        if (found && SameFile(there, held)) {
            lock_ = std::move(fd);
            return;
        }
        if (!found && errno != ENOENT)
            return;
        // The change that held this file has removed it: the lock is on the one there now, if any.
    }
}

FileChangeLock::~FileChangeLock()
{
    // Removed while still held: a change waiting on this file then finds it gone and tries again.
    if (lock_)
        ::unlink(lockPath_.c_str());
}

} // namespace ulvo
