#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace terminus {

// Outcome of one file operation; `error` names the path and the reason.
struct FileResult {
    // What kind of failure a read met: a passing fault is worth another try, the others are the file's
    // own doing and will not go away.
    enum class Kind { None, Failed, Missing, NotRegular, TooLarge, Exists };

    bool ok = true;
    std::string error;
    Kind kind = Kind::None;

    explicit operator bool() const { return ok; }
    static FileResult success() { return {}; }
    static FileResult failure(std::string message, Kind kind = Kind::Failed) {
        return {false, std::move(message), kind};
    }
};

// Reads of content and scripts stop here; nothing the game ships comes near it.
inline constexpr std::size_t kReadLimit = 16u << 20;

class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual FileResult write(std::string_view data) = 0;
    virtual FileResult sync() = 0; // fsync
    virtual FileResult close() = 0;
};

// The persistent files, kept behind an interface so that tests can fail any single step.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) = 0;
    // Reads a regular file of at most `limit` bytes whole. A FIFO, a device or a folder is refused
    // (Kind::NotRegular) without blocking, and a longer file (Kind::TooLarge) without reading it all.
    virtual FileResult readFile(const std::string& path, std::string& out, std::size_t limit) = 0;
    FileResult readAll(const std::string& path, std::string& out) { return readFile(path, out, kReadLimit); }
    // Creates a new file at `path`. Fails if anything is there already, a link included, so that a
    // planted link can never redirect a write.
    virtual std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) = 0;
    virtual FileResult rename(const std::string& from, const std::string& to) = 0;
    virtual FileResult remove(const std::string& path) = 0;
    // The names in `dir`, without "." and "..".
    virtual FileResult list(const std::string& dir, std::vector<std::string>& names) = 0;
    virtual FileResult syncDirectory(const std::string& dir) = 0;
    virtual FileResult makeDirectories(const std::string& dir) = 0;
    // Asks that `path`, just put in place in `dir` without a sync, reach the disk soon without the caller
    // waiting for it. Storage that needs no flush (the browser's, a test's) does nothing.
    virtual void syncLater(const std::string& /*dir*/, const std::string& /*path*/) {}
    // What the syncs made later met since the last call, each naming its file.
    virtual std::vector<std::string> takeLateSyncErrors() { return {}; }
};

class LateSync;

// The real files. A write over the file size limit (`ulimit -f`) fails with EFBIG, as a full disk fails,
// rather than killing the game: SIGXFSZ is ignored from the first PosixFileSystem on.
//
// syncLater hands the fsync of the file and its folder to a worker thread, started at the first request,
// which syncs the newest file of each name within about half a second of it; a burst of saves costs one
// sync. The browser's build has no threads (TERMINUS_LATE_SYNC is 0 there) and starts none: its files are
// in memory and the page keeps them.
class PosixFileSystem : public FileSystem {
public:
    static constexpr int kLateSyncDelayMs = 500;

    // `lateSyncDelayMs`: how long a request waits for newer ones to join it (the kill test makes it short,
    // so that its kills land in the worker's syncs).
    explicit PosixFileSystem(int lateSyncDelayMs = kLateSyncDelayMs);
    ~PosixFileSystem() override; // syncs what is still waiting
    PosixFileSystem(const PosixFileSystem&) = delete;
    PosixFileSystem& operator=(const PosixFileSystem&) = delete;
    bool exists(const std::string& path) override;
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override;
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override;
    FileResult rename(const std::string& from, const std::string& to) override;
    FileResult remove(const std::string& path) override;
    FileResult list(const std::string& dir, std::vector<std::string>& names) override;
    FileResult syncDirectory(const std::string& dir) override;
    FileResult makeDirectories(const std::string& dir) override;
    void syncLater(const std::string& dir, const std::string& path) override;
    std::vector<std::string> takeLateSyncErrors() override;
    // Waits until every sync asked for so far is done (tests, benchmarks).
    void finishLateSyncs();

private:
    [[maybe_unused]] int lateSyncDelayMs_; // unused where there is no worker
    std::unique_ptr<LateSync> lateSync_;
};

struct ReplaceOptions {
    bool durable = false;    // sync the file and the folder, for writes that must outlive a power cut
    bool makeFolder = false; // create `dir` when it is missing
    bool syncLater = false;  // not durable: have the file system sync it soon, off the caller's thread
};

// Replaces `dir/name` with `text` as one step: a fresh temp file of a unique name beside it, renamed
// over it, so that the old file stays whole if anything fails and a link at either name is replaced,
// never written through. Returns whether the file now holds `text`; `warning` is set when it does but
// the folder sync failed.
FileResult replaceFile(FileSystem& files, const std::string& dir, const std::string& name,
                       std::string_view text, ReplaceOptions options = {}, std::string* warning = nullptr);
// `base` in `dir`, or `base-1`, `base-2` ... when it is taken; "" when every one up to 999 is.
std::string unusedName(FileSystem& files, const std::string& dir, const std::string& base);
// Renames `dir/name` to `name.corrupt-<stamp>` beside it (`-1`, `-2` ... added when two land in the same
// second), so that a damaged file is kept for a look and is never in the way. Returns the new name, or ""
// and fills `error`.
std::string keepAside(FileSystem& files, const std::string& dir, const std::string& name,
                      const std::string& stamp, std::string& error);
// The prefix of replaceFile's temp names for `name`, so that a start-up can sweep up what a kill left.
std::string tempPrefix(const std::string& name);

// One game at a time in a data folder: an advisory lock (flock) on the folder itself, held as long as the
// object lives and let go by the system when the process dies, however it dies. Nothing put in the folder
// can stand in for it; `terminus.lock` only notes which process holds it.
class FolderLock {
public:
    // Creates the folder if needed. Returns null and fills `error` when another game holds the folder
    // (`busy` set) or the folder cannot be made, opened or locked: a game must not play there then.
    static std::unique_ptr<FolderLock> acquire(const std::string& dir, std::string& error,
                                               bool* busy = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

// The note of the lock's holder: "pid 4242".
inline constexpr const char* kLockFileName = "terminus.lock";

// $XDG_DATA_HOME/terminus, else ~/.local/share/terminus, else ./terminus-data.
std::string defaultDataDirectory();

} // namespace terminus
