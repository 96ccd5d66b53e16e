#include "platform/files.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace terminus {
namespace {

FileResult errnoFailure(const std::string& what, const std::string& path) {
    return FileResult::failure(std::string(what) + " " + path + ": " + std::strerror(errno));
}

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    FileResult write(std::string_view data) override {
        while (!data.empty()) {
            ssize_t n = ::write(fd_, data.data(), data.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return errnoFailure("cannot write", path_);
            }
            data.remove_prefix(size_t(n));
        }
        return FileResult::success();
    }

    FileResult sync() override {
        if (::fsync(fd_) != 0) return errnoFailure("cannot fsync", path_);
        return FileResult::success();
    }

    FileResult close() override {
        int fd = fd_;
        fd_ = -1;
        if (fd >= 0 && ::close(fd) != 0) return errnoFailure("cannot close", path_);
        return FileResult::success();
    }

private:
    int fd_;
    std::string path_;
};

} // namespace

bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileResult PosixFileSystem::readAll(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errnoFailure("cannot open", path);
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            FileResult r = errnoFailure("cannot read", path);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return FileResult::success();
}

std::unique_ptr<WritableFile> PosixFileSystem::openForWrite(const std::string& path, FileResult& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errnoFailure("cannot create", path);
        return nullptr;
    }
    error = FileResult::success();
    return std::make_unique<PosixWritableFile>(fd, path);
}

FileResult PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errnoFailure("cannot rename to " + to + ":", from);
    return FileResult::success();
}

FileResult PosixFileSystem::syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoFailure("cannot open folder", dir);
    int rc = ::fsync(fd);
    FileResult r = rc == 0 ? FileResult::success() : errnoFailure("cannot fsync folder", dir);
    ::close(fd);
    return r;
}

FileResult PosixFileSystem::makeDirectories(const std::string& dir) {
    if (dir.empty()) return FileResult::success();
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return errnoFailure("cannot create folder", partial);
    }
    return FileResult::success();
}

std::string defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/terminus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/terminus";
    return "terminus-data";
}

} // namespace terminus
