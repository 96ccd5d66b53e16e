#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace terminus {

// Outcome of one file operation; `error` names the path and the reason.
struct FileResult {
    bool ok = true;
    std::string error;

    explicit operator bool() const { return ok; }
    static FileResult success() { return {}; }
    static FileResult failure(std::string message) { return {false, std::move(message)}; }
};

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
    virtual FileResult readAll(const std::string& path, std::string& out) = 0;
    // Creates or truncates `path`. On failure returns null and fills `error`.
    virtual std::unique_ptr<WritableFile> openForWrite(const std::string& path, FileResult& error) = 0;
    virtual FileResult rename(const std::string& from, const std::string& to) = 0;
    virtual FileResult syncDirectory(const std::string& dir) = 0;
    virtual FileResult makeDirectories(const std::string& dir) = 0;
};

class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) override;
    FileResult readAll(const std::string& path, std::string& out) override;
    std::unique_ptr<WritableFile> openForWrite(const std::string& path, FileResult& error) override;
    FileResult rename(const std::string& from, const std::string& to) override;
    FileResult syncDirectory(const std::string& dir) override;
    FileResult makeDirectories(const std::string& dir) override;
};

// $XDG_DATA_HOME/terminus, else ~/.local/share/terminus, else ./terminus-data.
std::string defaultDataDirectory();

} // namespace terminus
