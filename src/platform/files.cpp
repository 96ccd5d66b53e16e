#include "platform/files.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The browser's build has no threads unless it is built with them.
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#define TERMINUS_LATE_SYNC 1
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#else
#define TERMINUS_LATE_SYNC 0
#endif

namespace terminus {
namespace {

// Reads errno, so it must run before a cleanup call such as close can overwrite it.
FileResult errnoFailure(const std::string& what, const std::string& path) {
    return FileResult::failure(std::string(what) + " " + path + ": " + std::strerror(errno));
}

class PosixWritableFile : public WritableFile {
public:
    PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // The system may take fewer bytes than asked, so the part written is dropped and the rest
    // tried again: when 4 of 10 bytes are taken, the next call offers the last 6. An interrupted
    // call is repeated.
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

    // fd_ is given up before the close, whatever its outcome, so that the destructor cannot close
    // a number the system may have handed out again. A second close() does nothing and succeeds.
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

#if TERMINUS_LATE_SYNC
FileResult syncPath(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Renamed away or removed since: what took its place has its own request.
        if (errno == ENOENT) return FileResult::success();
        return errnoFailure("cannot open", path);
    }
    FileResult r = ::fsync(fd) == 0 ? FileResult::success() : errnoFailure("cannot fsync", path);
    ::close(fd);
    return r;
}
#endif

FileResult syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoFailure("cannot open folder", dir);
    int rc = ::fsync(fd);
    FileResult r = rc == 0 ? FileResult::success() : errnoFailure("cannot fsync folder", dir);
    ::close(fd);
    return r;
}

} // namespace

#if TERMINUS_LATE_SYNC
// The worker behind syncLater. A request names the file by its path, so the sync always reaches the newest
// file of that name: an older one replaced in between needs none.
class LateSync {
public:
    explicit LateSync(int delayMs) : delay_(delayMs), thread_([this] { run(); }) {}
    ~LateSync() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void request(const std::string& dir, const std::string& path) {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) due_ = std::chrono::steady_clock::now() + delay_;
            pending_.emplace(path, dir);
        }
        wake_.notify_all();
    }

    void finish() {
        std::unique_lock lock(mutex_);
        hurry_ = true;
        wake_.notify_all();
        idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
        hurry_ = false;
    }

    std::vector<std::string> takeErrors() {
        std::lock_guard lock(mutex_);
        return std::exchange(errors_, {});
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !pending_.empty(); });
            if (pending_.empty()) return; // stopping with nothing left
            // A burst of saves within the delay costs one sync of the newest.
            wake_.wait_until(lock, due_, [&] { return stop_ || hurry_; });
            std::map<std::string, std::string> batch = std::exchange(pending_, {});
            busy_ = true;
            lock.unlock();
            std::vector<std::string> errors;
            std::set<std::string> folders;
            for (const auto& [path, dir] : batch) {
                if (FileResult r = syncPath(path); !r) errors.push_back(r.error);
                folders.insert(dir);
            }
            // A folder removed since holds nothing left to make durable, as a file renamed away does not.
            for (const std::string& dir : folders)
                if (FileResult r = syncFolder(dir); !r && ::access(dir.c_str(), F_OK) == 0)
                    errors.push_back(r.error);
            lock.lock();
            busy_ = false;
            errors_.insert(errors_.end(), errors.begin(), errors.end());
            idle_.notify_all();
        }
    }

    const std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::string, std::string> pending_; // path -> its folder
    std::chrono::steady_clock::time_point due_;
    std::vector<std::string> errors_;
    bool stop_ = false, hurry_ = false, busy_ = false;
    std::thread thread_; // last: it starts once everything it uses is made
};
#else
class LateSync {};
#endif

PosixFileSystem::PosixFileSystem(int lateSyncDelayMs) : lateSyncDelayMs_(lateSyncDelayMs) {
#ifdef SIGXFSZ
    // Beyond `ulimit -f` a write then fails with EFBIG and is reported like any other failed write.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

PosixFileSystem::~PosixFileSystem() = default;

void PosixFileSystem::syncLater(const std::string& dir, const std::string& path) {
#if TERMINUS_LATE_SYNC
    if (!lateSync_) lateSync_ = std::make_unique<LateSync>(lateSyncDelayMs_);
    lateSync_->request(dir, path);
#else
    (void)dir;
    (void)path;
#endif
}

std::vector<std::string> PosixFileSystem::takeLateSyncErrors() {
#if TERMINUS_LATE_SYNC
    if (lateSync_) return lateSync_->takeErrors();
#endif
    return {};
}

void PosixFileSystem::finishLateSyncs() {
#if TERMINUS_LATE_SYNC
    if (lateSync_) lateSync_->finish();
#endif
}

// stat follows links, so a link to nothing counts as absent, and so does a path that cannot be
// looked up.
bool PosixFileSystem::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// On failure `out` is left empty, so a half-read file does not reach the caller.
FileResult PosixFileSystem::readFile(const std::string& path, std::string& out, std::size_t limit) {
    out.clear();
    // Looked at before it is opened: opening a FIFO or a device can block or do something of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return FileResult::failure("cannot open " + path + ": " + std::strerror(errno),
                                   errno == ENOENT ? FileResult::Kind::Missing : FileResult::Kind::Failed);
    if (!S_ISREG(st.st_mode))
        return FileResult::failure(path + " is not a regular file", FileResult::Kind::NotRegular);
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the file's place since the stat.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileResult::failure("cannot open " + path + ": " + std::strerror(errno),
                                   errno == ENOENT ? FileResult::Kind::Missing : FileResult::Kind::Failed);
    // It may have been swapped between the look and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileResult::failure(path + " is not a regular file", FileResult::Kind::NotRegular);
    }
    // Shared by the early size check and the reading loop; it closes the file and drops what was
    // read, so its callers just return.
    auto tooLarge = [&] {
        ::close(fd);
        out.clear();
        return FileResult::failure(path + " is larger than " + std::to_string(limit) + " bytes",
                                   FileResult::Kind::TooLarge);
    };
    // The negative case is tested first because the cast would turn it into a huge number. A file
    // of exactly `limit` bytes is accepted.
    if (st.st_size < 0 || std::uint64_t(st.st_size) > limit) return tooLarge();
    out.reserve(std::size_t(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before the close, which may change errno.
            FileResult r = errnoFailure("cannot read", path);
            ::close(fd);
            out.clear();
            return r;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (out.size() + std::size_t(n) > limit) return tooLarge();
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return FileResult::success();
}

// O_EXCL makes the check for an existing name and the creation one step. A taken name gets its own
// Kind, because replaceFile answers it with another name and treats other failures differently.
std::unique_ptr<WritableFile> PosixFileSystem::createNew(const std::string& path, FileResult& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = FileResult::failure("cannot create " + path + ": " + std::strerror(errno),
                                    errno == EEXIST ? FileResult::Kind::Exists : FileResult::Kind::Failed);
        return nullptr;
    }
    error = FileResult::success();
    return std::make_unique<PosixWritableFile>(fd, path);
}

// An existing file at `to` is replaced in one step; replaceFile relies on this, and keepAside
// looks for a free name first because of it.
FileResult PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return errnoFailure("cannot rename to " + to + ":", from);
    return FileResult::success();
}

FileResult PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return errnoFailure("cannot remove", path);
    return FileResult::success();
}

FileResult PosixFileSystem::list(const std::string& dir, std::vector<std::string>& names) {
    names.clear();
    DIR* d = ::opendir(dir.c_str());
    if (!d) return errnoFailure("cannot list", dir);
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
    }
    ::closedir(d);
    return FileResult::success();
}

FileResult PosixFileSystem::syncDirectory(const std::string& dir) {
    return syncFolder(dir);
}

// Makes each leading part in turn, parents first: "/a/b" gives "/a" and then "/a/b". The search
// starts one past the last slash, which also steps over a leading one. Parts that exist already
// are passed over.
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

std::string unusedName(FileSystem& files, const std::string& dir, const std::string& base) {
    std::string target = base;
    for (int n = 1; files.exists(dir + "/" + target); ++n) {
        if (n > 999) return "";
        target = base + "-" + std::to_string(n);
    }
    return target;
}

std::string keepAside(FileSystem& files, const std::string& dir, const std::string& name,
                      const std::string& stamp, std::string& error) {
    const std::string base = name + ".corrupt-" + stamp;
    const std::string target = unusedName(files, dir, base);
    if (target.empty()) {
        error = "every name up to " + base + "-999 is taken";
        return "";
    }
    if (FileResult moved = files.rename(dir + "/" + name, dir + "/" + target); !moved) {
        error = moved.error;
        return "";
    }
    return target;
}

std::string tempPrefix(const std::string& name) {
    return name + ".tmp-";
}

FileResult replaceFile(FileSystem& files, const std::string& dir, const std::string& name,
                       std::string_view text, ReplaceOptions options, std::string* warning) {
    static std::atomic<unsigned> serial{0};
    const std::string path = dir + "/" + name;
    std::string temp;
    FileResult opened;
    std::unique_ptr<WritableFile> out;
    bool madeFolder = false;
    // A name is tried afresh only when it is taken (a stray of an earlier run with the same pid).
    for (int attempt = 0; attempt < 16 && !out; ++attempt) {
        temp = dir + "/" + tempPrefix(name) + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        out = files.createNew(temp, opened);
        if (out || opened.kind == FileResult::Kind::Exists) continue;
        // The folder is made only when the first write finds it missing; every later write skips the check.
        if (!options.makeFolder || madeFolder || files.exists(dir)) break;
        if (FileResult made = files.makeDirectories(dir); !made) return made;
        madeFolder = true;
        --attempt;
    }
    if (!out) return opened.error.empty() ? FileResult::failure("cannot create " + temp) : opened;
    FileResult written = out->write(text);
    if (written && options.durable) written = out->sync();
    // Closed even after a failed write; a failed close may mean the data never reached the disk.
    FileResult closed = out->close();
    if (!written || !closed) {
        files.remove(temp);
        return !written ? written : closed;
    }
    if (FileResult renamed = files.rename(temp, path); !renamed) {
        files.remove(temp);
        return renamed;
    }
    if (options.durable) {
        if (FileResult synced = files.syncDirectory(dir); !synced && warning) *warning = synced.error;
    } else if (options.syncLater) {
        files.syncLater(dir, path);
    }
    return FileResult::success();
}

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& dir, std::string& error, bool* busy) {
    if (busy) *busy = false;
    PosixFileSystem files;
    if (FileResult made = files.makeDirectories(dir); !made) {
        error = made.error;
        return nullptr;
    }
    // The folder itself: whatever is planted at `terminus.lock` (a folder, a link, a file nobody may open)
    // cannot stand in for it.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the folder " + dir + ": " + std::strerror(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const bool held = errno == EWOULDBLOCK;
        error = held ? "another game is running on " + dir
                     : "cannot lock the folder " + dir + ": " + std::strerror(errno);
        if (busy) *busy = held;
        ::close(fd);
        return nullptr;
    }
    // Only a note for whoever looks: it may fail (a folder at its name, a read-only folder) at no cost.
    replaceFile(files, dir, kLockFileName, "pid " + std::to_string(::getpid()) + "\n");
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// Closing the descriptor lets the lock go. The lock file stays in the folder; its presence alone
// does not mean that the folder is in use.
FolderLock::~FolderLock() {
    ::close(fd_);
}

// A variable that is set but empty counts as unset.
std::string defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/terminus";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/terminus";
    return "terminus-data";
}

} // namespace terminus
