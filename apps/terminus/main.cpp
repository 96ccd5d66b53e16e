// Terminus: the command line. Until the window front end lands, the game plays headless.
#include <charconv>
#include <cstring>
#include <iostream>
#include <string>

#include "automation/script.hpp"
#include "game/game.hpp"

namespace {

const char* kHelp = R"(Terminus: an escape game in a railway station.

Usage:
  terminus [demo]                    play a short demo headless and print what happens
  terminus script FILE [options]     play FILE headless (see docs/automation.md)
  terminus check                     load the scene content and report every error in it
  terminus --help                    this text

Options of script and demo:
  --data-dir DIR     the folder of the save file (default for script: a fresh temporary folder;
                     the game itself uses $XDG_DATA_HOME/terminus, else ~/.local/share/terminus)
  --seed N           seed of the random source (default 1)
  --fps N            frames per simulated second (default 60)
  --screen WxH       screen size in pixels (default 1080x1920)
  --echo             say each command on stderr as it runs

Exit status of script: 0 all went well, 1 an expect failed, 2 a bad script, name or content.
)";

bool parseInt(const char* s, long long& out) {
    auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
    return ec == std::errc() && *p == '\0';
}

// Reads the options after the subcommand; returns false with a message on a bad one.
bool parseOptions(int argc, char** argv, int first, terminus::ScriptOptions& o, std::string& file) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "terminus: " << name << " needs a value\n";
                return nullptr;
            }
            return argv[++i];
        };
        long long n;
        if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            o.dataDirectory = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !parseInt(v, n) || n < 0)
                return std::cerr << "terminus: --seed wants a number\n", false;
            o.seed = std::uint64_t(n);
        } else if (a == "--fps") {
            const char* v = value("--fps");
            if (!v || !parseInt(v, n) || n < 1 || n > 1000)
                return std::cerr << "terminus: --fps wants 1 to 1000\n", false;
            o.fps = int(n);
        } else if (a == "--screen") {
            const char* v = value("--screen");
            if (!v) return false;
            std::string s = v;
            size_t x = s.find('x');
            long long w, h;
            if (x == std::string::npos || !parseInt(s.substr(0, x).c_str(), w) ||
                !parseInt(s.substr(x + 1).c_str(), h) || w < 1 || h < 1 || w > 100000 || h > 100000)
                return std::cerr << "terminus: --screen wants WxH, e.g. 1080x1920\n", false;
            o.screen = {int(w), int(h)};
        } else if (a == "--echo") {
            o.echo = true;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "terminus: unknown option " << a << "\n";
            return false;
        } else if (file.empty()) {
            file = a;
        } else {
            std::cerr << "terminus: unexpected argument " << a << "\n";
            return false;
        }
    }
    return true;
}

int check() {
    terminus::PosixFileSystem files;
    terminus::RecordingLog log;
    terminus::Random random;
    terminus::Services services;
    services.files = &files;
    services.log = &log;
    services.random = &random;
    services.dataDirectory = "/nonexistent";
    terminus::Game game(services);
    for (const auto& e : game.errors()) std::cerr << e << "\n";
    if (!game.ok()) {
        std::cerr << game.errors().size() << " error(s) in the scene content\n";
        return 1;
    }
    std::cout << "scene content ok: " << game.engine().scene().size() << " objects\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "demo";
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (cmd == "check") return check();
    if (cmd == "script" || cmd == "demo") {
        terminus::ScriptOptions options;
        std::string file;
        if (!parseOptions(argc, argv, 2, options, file)) return 2;
        if (cmd == "demo") {
            options.echo = true;
            if (file.empty()) file = terminus::defaultAssetsDirectory() + "/demo.tscript";
        }
        if (file.empty()) {
            std::cerr << "terminus: script needs a FILE\n" << kHelp;
            return 2;
        }
        return terminus::runScript(file, options, std::cout, std::cerr);
    }
    std::cerr << "terminus: unknown command " << cmd << "\n" << kHelp;
    return 2;
}
