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
};

class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) override;
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override;
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override;
    FileResult rename(const std::string& from, const std::string& to) override;
    FileResult remove(const std::string& path) override;
    FileResult list(const std::string& dir, std::vector<std::string>& names) override;
    FileResult syncDirectory(const std::string& dir) override;
    FileResult makeDirectories(const std::string& dir) override;
};

struct ReplaceOptions {
    bool durable = false;    // sync the file and the folder, for writes that must outlive a power cut
    bool makeFolder = false; // create `dir` when it is missing
};

// Replaces `dir/name` with `text` as one step: a fresh temp file of a unique name beside it, renamed
// over it, so that the old file stays whole if anything fails and a link at either name is replaced,
// never written through. Returns whether the file now holds `text`; `warning` is set when it does but
// the folder sync failed.
FileResult replaceFile(FileSystem& files, const std::string& dir, const std::string& name,
                       std::string_view text, ReplaceOptions options = {}, std::string* warning = nullptr);
// Renames `dir/name` to `name.corrupt-<stamp>` beside it (`-1`, `-2` ... added when two land in the same
// second), so that a damaged file is kept for a look and is never in the way. Returns the new name, or ""
// and fills `error`.
std::string keepAside(FileSystem& files, const std::string& dir, const std::string& name,
                      const std::string& stamp, std::string& error);
// The prefix of replaceFile's temp names for `name`, so that a start-up can sweep up what a kill left.
std::string tempPrefix(const std::string& name);

// One game at a time in a data folder: an advisory lock on `dir/terminus.lock`, held as long as the object
// lives (and let go by the system when the process dies, however it dies).
class FolderLock {
public:
    // Creates the folder if needed. Returns null and fills `error` when another game holds the folder
    // (`busy` set) or the lock file cannot be made.
    static std::unique_ptr<FolderLock> acquire(const std::string& dir, std::string& error,
                                               bool* busy = nullptr);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

inline constexpr const char* kLockFileName = "terminus.lock";

// $XDG_DATA_HOME/terminus, else ~/.local/share/terminus, else ./terminus-data.
std::string defaultDataDirectory();

} // namespace terminus
