/*
 * Connects the game to the Linux desktop: opens web addresses in the browser, exports saves to the
 * downloads folder and keeps the log. Addresses go to xdg-open as child processes, whose ids are
 * kept until they are reaped. Export looks for the folder in the environment, then in the
 * xdg-user-dirs file, then under the home directory. Results and failures come back as text for
 * the player or as log warnings.
 */
#include "desktop.hpp"

#include "state/game_data_manager.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace terminus {

// The address is recorded before any check, so refused ones are listed in opened as well.
void DesktopUrlOpener::open(const std::string& url) {
    opened.push_back(url);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log_.warning("Not opening \"" + url + "\": only http and https addresses open in the browser.");
        return;
    }
    std::string program = "xdg-open";
    // The arguments go to the program directly, with no shell between, so characters such as & in
    // the address need no quoting. The list must end in a null pointer.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number and does not wait for the program to finish.
    if (int e = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); e != 0) {
        log_.warning("Cannot open " + url + ": xdg-open did not start (install xdg-utils).");
        return;
    }
    children_.push_back(pid);
}

void DesktopUrlOpener::reap() {
    // With WNOHANG, waitpid returns 0 while a child still runs, and only those stay in the list.
    // Finished children would otherwise remain as zombies.
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

DesktopUrlOpener::~DesktopUrlOpener() {
    // Does not wait for children that are still running.
    reap();
}

std::string downloadsFolder() {
    const char* env = std::getenv("HOME");
    const std::string home = env && *env ? env : ".";
    if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && *xdg) return xdg;
    // xdg-user-dirs keeps the folder's name in the user's own language: XDG_DOWNLOAD_DIR="$HOME/...".
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::ifstream dirs((config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs");
    for (std::string line; std::getline(dirs, line);) {
        const std::string key = "XDG_DOWNLOAD_DIR=\"";
        // The length test needs a closing quote apart from the opening one: the bare 18-character
        // key also ends in a quote.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Replaces the 5 characters of $HOME: with a home of /h, "$HOME/Downloads" becomes
        // "/h/Downloads".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // An entry whose folder does not exist is passed over, and the fallbacks below apply.
        if (std::filesystem::is_directory(value)) return value;
    }
    if (std::filesystem::is_directory(home + "/Downloads")) return home + "/Downloads";
    return home;
}

// Returns the message for the player on success and on failure alike.
std::string DesktopSaveFiles::offer(const std::string& text) {
    const std::string folder = downloadsFolder();
    const std::string name = "terminus-save-" + utcTimeStamp() + ".txt";
    if (FileResult r = replaceFile(files_, folder, name, text); !r)
        return "The save could not be exported (" + r.error + ").";
    return "The save is exported to " + folder + "/" + name +
           ". To load it here or on another device, drop it onto the game's window, or choose Import a save "
           "in "
           "the browser.";
}

std::string DesktopSaveFiles::ask() {
    return "To import a save, drop its file (an exported terminus-save file, or a player.txt) onto this "
           "window. It replaces the game in play.";
}

void ConsoleLog::log(LogLevel level, std::string_view text) {
    // A string_view need not end in a null, so the length is passed along with the text.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
    // A long session would otherwise keep every line it ever logged.
    if (entries.size() >= 2000) entries.erase(entries.begin(), entries.begin() + 1000);
    entries.push_back({level, std::string(text)});
}

} // namespace terminus
