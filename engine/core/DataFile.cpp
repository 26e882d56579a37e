#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

int OpenForAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool WriteFully(int fd, std::span<const std::string_view> pieces) {
    // Many pieces a call; a short write goes on from the byte it stopped at.
    constexpr size_t kBatch = 1024;  // IOV_MAX on Linux
    iovec iov[kBatch];
    size_t next = 0, skip = 0;  // the first piece not yet written, and how much of it is
    while (next < pieces.size()) {
        int count = 0;
        for (size_t i = next; i < pieces.size() && count < static_cast<int>(kBatch); ++i) {
            const size_t from = i == next ? skip : 0;
            if (pieces[i].size() == from) continue;
            iov[count++] = {const_cast<char*>(pieces[i].data() + from), pieces[i].size() - from};
        }
        if (count == 0) return true;
        ssize_t n = ::writev(fd, iov, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        auto left = static_cast<size_t>(n);
        while (next < pieces.size() && left >= pieces[next].size() - skip) {
            left -= pieces[next].size() - skip;
            ++next;
            skip = 0;
        }
        skip += left;
    }
    return true;
}

namespace {
// "what file: reason" from errno, into `error` when asked for; always false.
bool Fail(std::string* error, const char* what, const std::string& file) {
    if (error) *error = std::string(what) + " " + file + ": " + std::strerror(errno);
    return false;
}
}  // namespace

bool WriteNewFile(const std::string& path, std::string_view text, std::string* error) {
    return WriteNewFile(path, std::span<const std::string_view>(&text, 1), error);
}

bool WriteNewFile(const std::string& path, std::span<const std::string_view> pieces, std::string* error) {
    // A planted link at the name must not send the write elsewhere.
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create", path);
    if (!WriteFully(fd, pieces) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = saved;
        return Fail(error, "cannot write", path);
    }
    ::close(fd);
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view text, std::string* error) {
    const std::string tmp = path + ".tmp";
    if (!WriteNewFile(tmp, text, error)) return false;
    // rename replaces a link at `path` itself, never the file it points to.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return Fail(error, "cannot move into place", path);
    }
    return true;
}

}  // namespace engine
