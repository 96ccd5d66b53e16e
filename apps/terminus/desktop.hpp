#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

#include "platform/log.hpp"
#include "platform/services.hpp"

namespace terminus {

// Opens web addresses in the desktop's browser through xdg-open, the address as its one argument: no
// shell ever sees it. Only http and https addresses are opened.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(LogSink& log) : log_(log) {}
    ~DesktopUrlOpener() override;
    void open(const std::string& url) override;
    // Collects the openers that have finished.
    void reap();

    std::vector<std::string> opened; // since the console's last `print urls`

private:
    LogSink& log_;
    std::vector<pid_t> children_;
};

// The save as a file on the desktop: an export goes to the downloads folder (XDG_DOWNLOAD_DIR, else
// ~/Downloads, else the home folder) as terminus-save-<UTC time>.txt; a save file is imported by dropping
// it onto the window, which the window hands to the game.
class DesktopSaveFiles : public SaveFiles {
public:
    explicit DesktopSaveFiles(FileSystem& files) : files_(files) {}
    std::string offer(const std::string& text) override;
    std::string ask() override;

private:
    FileSystem& files_;
};

// Where the desktop puts downloaded files.
std::string downloadsFolder();

// The engine's console on stderr, kept for the developer console's `print log`.
class ConsoleLog : public LogSink {
public:
    void log(LogLevel level, std::string_view text) override;
    std::vector<LogEntry> entries; // the latest lines since the last `print log`
};

} // namespace terminus
