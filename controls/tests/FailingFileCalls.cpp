// Loaded into a program (LD_PRELOAD) to make one file call fail as a full or failing disk would:
// FAIL_FILE_CALL names the call (write, fsync, close or rename), FAIL_FILE_ERRNO the error it
// reports, and FAIL_FILE_PREFIX the files it fails for: those whose path starts with it (for a
// rename, its source), such as a folder's path and a slash for the files in that folder. Every
// other call goes to the system as usual. A failing close still closes, as the system's does.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

template <typename Fn> Fn Real(const char *name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

bool StartsWithPrefix(const char *path)
{
    const char *prefix = std::getenv("FAIL_FILE_PREFIX");
    return path && prefix && *prefix && std::strncmp(path, prefix, std::strlen(prefix)) == 0;
}

// Whether `call` on `path` is the one to fail; errno is then set to the error to report.
bool Fails(const char *call, const char *path)
{
    const char *failing = std::getenv("FAIL_FILE_CALL");
    if (!failing || std::strcmp(failing, call) != 0 || !StartsWithPrefix(path))
        return false;
    const char *error = std::getenv("FAIL_FILE_ERRNO");
    errno = error ? std::atoi(error) : EIO;
    return true;
}

bool FailsOn(const char *call, int fd)
{
    const char *failing = std::getenv("FAIL_FILE_CALL");
    if (!failing || std::strcmp(failing, call) != 0)
        return false;
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length < 0)
        return false;
    path[length] = '\0';
    return Fails(call, path);
}

} // namespace

extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    static const auto real = Real<ssize_t (*)(int, const void *, size_t)>("write");
    return FailsOn("write", fd) ? -1 : real(fd, buffer, count);
}

extern "C" int fsync(int fd)
{
    static const auto real = Real<int (*)(int)>("fsync");
    return FailsOn("fsync", fd) ? -1 : real(fd);
}

extern "C" int close(int fd)
{
    static const auto real = Real<int (*)(int)>("close");
    if (!FailsOn("close", fd))
        return real(fd);
    const int error = errno;
    real(fd);
    errno = error;
    return -1;
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto real = Real<int (*)(const char *, const char *)>("rename");
    return Fails("rename", from) ? -1 : real(from, to);
}
