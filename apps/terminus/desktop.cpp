#include "desktop.hpp"

#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace terminus {

void DesktopUrlOpener::open(const std::string& url) {
    opened.push_back(url);
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log_.warning("Not opening \"" + url + "\": only http and https addresses open in the browser.");
        return;
    }
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (int e = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); e != 0) {
        log_.warning("Cannot open " + url + ": xdg-open did not start (install xdg-utils).");
        return;
    }
    children_.push_back(pid);
}

void DesktopUrlOpener::reap() {
    std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

DesktopUrlOpener::~DesktopUrlOpener() {
    reap();
}

void ConsoleLog::log(LogLevel level, std::string_view text) {
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
    // A long session would otherwise keep every line it ever logged.
    if (entries.size() >= 2000) entries.erase(entries.begin(), entries.begin() + 1000);
    entries.push_back({level, std::string(text)});
}

} // namespace terminus
