// Terminus: the command line. With no command the game opens in a window.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_report.hpp"
#include "automation/explorer.hpp"
#include "automation/script.hpp"
#include "game/content_check.hpp"
#include "game/game.hpp"
#include "game_view.hpp"
#include "sdl_draw.hpp"
#include "window.hpp"

namespace {

// Printed on stdout when help is asked for and on stderr after several kinds of bad command line.
// The defaults, ranges and exit statuses are written out by hand, so a change in the parsers below
// has to be made here too; the 48000 of --rate, for one, is also the starting value in sounds().
const char* kHelp = R"(Terminus: an escape game in a railway station.

Usage:
  terminus [window] [options]        play in a window (the default); where no display is available,
                                     say so and play the headless demo instead
  terminus demo [options]            play a short demo headless and print what happens
  terminus script FILE [options]     play FILE headless (see docs/automation.md)
  terminus explore [options]         play at random headless and check the game after every action
                                     (see docs/testing.md)
  terminus check [--assets DIR]      lint the scene content and report every error in it
  terminus sounds DIR [--rate N]     write every sound as DIR/NAME.wav at N samples a second (default
                                     48000, the window's) and DIR/sounds.md, a table of each clip's
                                     length, peaks, loudness and phone-speaker loss (docs/sound.md)
  terminus --help                    this text

The content comes from $TERMINUS_ASSETS, else from ../share/terminus beside the program (an installed
game), else from the source tree the program was built from.

Options of the window:
  --data-dir DIR     the folder of the save file (default $XDG_DATA_HOME/terminus, else
                     ~/.local/share/terminus); a second game on the same folder, or a folder that
                     cannot be locked, says so and exits
  --seed N           seed of the random source (default: a fresh one each start)
  --size WxH         the window's size in pixels (default: a phone's 9:19.5, as tall as the display allows)
  --font FILE        the font of every label (default $TERMINUS_FONT, else the signage face Allerta
                     of Debian's fonts-allerta, else DejaVu Sans)
  --shots DIR        where the console's `shot NAME` writes NAME.png (default: the current folder)

In the window: a click or a touch is a tap, a drag draws on the memo pad; H held (or two fingers) shows
every hot spot, F1 the keys, F11 full screen, Escape is back (it closes what is open; on the title it
leaves), and ` (backquote) opens a console that takes the script commands on the running game. Menu, More,
"Export the save" writes the save to the downloads folder; a save file dropped onto the window is imported
(docs/saves.md).

Options of script and demo:
  --data-dir DIR     the folder of the save file (default: a fresh temporary folder)
  --seed N           seed of the random source (default 1)
  --fps N            frames per simulated second (default 60)
  --screen WxH       screen size in pixels (default 1080x1920)
  --echo             say each command on stderr as it runs
  --validate         after every command check the game's invariants (items packed from the first
                     slot, at most one selected, the chrome all shown or all hidden) and that the save
                     loads and writes back the same; a broken one stops with status 1
  --shots DIR        where `shot NAME` writes NAME.png: the screen as the window would show it,
                     drawn offscreen (no display needed)
  --new-player       play as a first-time player: the "How to play" cards come on the first game
  --station-sounds   play the station's hum between actions, as the window does (by default a headless
                     run's record of sounds holds the effects alone)
                     (by default a headless run plays as one who has seen them)
  --font FILE        the font of the pictures, as for the window

Options of explore:
  --seed N           seed of the whole exploration (default 1); each run gets its own from it
  --runs N           how many games from an empty data folder (default 10)
  --actions N        actions over all runs (default 10000)
  --walkthrough FILE the script that finishes each run (default tests/scenarios/walkthrough.tscript)
  --no-finish        do not finish the runs
  --locks            the lock explorer: every run plays at random from a new game, never from the
                     walkthrough (no steps before, no finish), and fails when the player stands in a
                     view behind a lock that still holds (a hint's or an answer's view does not count)
  --failures DIR     where a failing run's replayable script is written (default: the current folder)
  --scripts DIR      write every passing run's script there too
  --fps N            frames per simulated second (default 60)
  --new-player       each run starts as a first-time player, with the "How to play" cards

Exit status of explore: 0 every run was sound, 1 a run failed (its script is printed and written),
2 a bad command line, content or walkthrough.

Exit status of script: 0 all went well, 1 an expect failed, 2 a bad script, name or content, or a data
folder that another game holds (one game at a time on a save).
)";

// An installed game (the package, or any unpacked copy of it) finds its content beside it, in
// ../share/terminus from the program, whatever the root; a build finds the source tree's. The core reads
// the choice from TERMINUS_ASSETS, which a developer can still set.
void findInstalledContent() {
    // A variable that is set but empty counts as not set, and the setenv below then overwrites it.
    if (const char* env = std::getenv("TERMINUS_ASSETS"); env && *env) return;
    std::error_code ec;
    // The link gives the program's real path whatever the current folder or the way it was
    // started. The error_code form reports a failure instead of throwing, and the variable then
    // stays as it was.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    // The first parent_path drops the program's name and the second its folder:
    // /usr/local/bin/terminus gives /usr/local/bin, then /usr/local, and so
    // /usr/local/share/terminus.
    std::filesystem::path content = program.parent_path().parent_path() / "share" / "terminus";
    // The scene index must exist before the folder is chosen. A program run from a build folder
    // normally has no such file beside it, and the variable is then left for
    // defaultAssetsDirectory to do without.
    if (std::filesystem::is_regular_file(content / "scene" / "index.txt", ec))
        setenv("TERMINUS_ASSETS", content.c_str(), 1);
}

// Accepts a whole decimal number and nothing else. from_chars stops at the first character that is
// not a digit, so "12x" leaves p on the x and fails the end test; an empty string, a leading space
// or plus sign, and a value too large for long long fail as well. Use out only after a true
// result, since "12x" has already stored 12 in it.
bool parseInt(const char* s, long long& out) {
    auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
    return ec == std::errc() && *p == '\0';
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x" fails on its empty second half
// and "1x2x3" on "2x3". The outputs are written only when both halves are good, so a bad value
// leaves the defaults in place. The upper limit of 100000 also keeps the casts to int in range.
bool parseSize(const char* v, int& width, int& height) {
    std::string s = v;
    size_t x = s.find('x');
    long long w, h;
    if (x == std::string::npos || !parseInt(s.substr(0, x).c_str(), w) ||
        !parseInt(s.substr(x + 1).c_str(), h) || w < 1 || h < 1 || w > 100000 || h > 100000)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

// Everything the options can say, for the window and for the headless commands alike.
struct Options {
    // The headless commands read script and file, and the window reads window. The exception is
    // window.font, which headless runs use for their pictures.
    terminus::ScriptOptions script;
    terminus::WindowOptions window;
    std::string file;
};

// Reads the options after the subcommand; returns false with a message on a bad one.
bool parseOptions(int argc, char** argv, int first, bool window, Options& o) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it again as an option. The value is taken as it stands, even when it begins with a
        // dash. Null means the command line ended, and that has already been reported.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "terminus: " << name << " needs a value\n";
                return nullptr;
            }
            return argv[++i];
        };
        // Returns true when the option may go on being read; for the window it prints the refusal
        // itself, so callers just return false.
        auto headlessOnly = [&] {
            if (window)
                std::cerr << "terminus: " << a << " is an option of script and demo, not of the window\n";
            return !window;
        };
        long long n;
        if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            // Stored on both sides because the subcommand decides later which one is read; --seed
            // and --shots do the same.
            o.script.dataDirectory = o.window.dataDirectory = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !parseInt(v, n) || n < 0)
                return std::cerr << "terminus: --seed wants a number\n", false;
            o.script.seed = std::uint64_t(n);
            o.window.seed = std::uint64_t(n);
        } else if (a == "--fps") {
            if (!headlessOnly()) return false;
            const char* v = value("--fps");
            if (!v || !parseInt(v, n) || n < 1 || n > 1000)
                return std::cerr << "terminus: --fps wants 1 to 1000\n", false;
            o.script.fps = int(n);
        } else if (a == "--screen") {
            if (!headlessOnly()) return false;
            const char* v = value("--screen");
            // Parsed straight into the options, which works because parseSize leaves them alone on
            // a bad value.
            if (!v || !parseSize(v, o.script.screen.width, o.script.screen.height))
                return std::cerr << "terminus: --screen wants WxH, e.g. 1080x1920\n", false;
        } else if (a == "--size") {
            if (window) {
                const char* v = value("--size");
                if (!v || !parseSize(v, o.window.width, o.window.height))
                    return std::cerr << "terminus: --size wants WxH, e.g. 540x960\n", false;
            } else {
                std::cerr << "terminus: --size is an option of the window; headless runs take --screen\n";
                return false;
            }
        } else if (a == "--echo") {
            if (!headlessOnly()) return false;
            o.script.echo = true;
        } else if (a == "--validate") {
            if (!headlessOnly()) return false;
            o.script.validate = true;
        } else if (a == "--new-player") {
            if (!headlessOnly()) return false;
            o.script.newPlayer = true;
        } else if (a == "--station-sounds") {
            if (!headlessOnly()) return false;
            o.script.stationSounds = true;
        } else if (a == "--shots") {
            const char* v = value("--shots");
            if (!v) return false;
            o.script.shotsDirectory = o.window.shotsDirectory = v;
        } else if (a == "--font") {
            const char* v = value("--font");
            if (!v) return false;
            // Kept in the window's options only; headless() takes its font from there too.
            o.window.font = v;
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "terminus: unknown option " << a << "\n";
            return false;
        } else if (!window && o.file.empty()) {
            // Only headless commands take a plain argument, and only one: a second finds file
            // already filled and is refused below, as any is for the window.
            o.file = a;
        } else {
            std::cerr << "terminus: unexpected argument " << a << "\n";
            return false;
        }
    }
    return true;
}

// The content checker: 0 when the content is clean, 1 when it has errors, 2 for a bad command line.
int check(int argc, char** argv) {
    // Depends on findInstalledContent having run, since that may set the variable the default
    // comes from.
    std::string assets = terminus::defaultAssetsDirectory();
    for (int i = 2; i < argc; ++i) {
        // An --assets with nothing after it fails this test and ends in the usage message. When it
        // is given twice, the last one counts.
        if (std::string(argv[i]) == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            std::cerr << "terminus: check takes only --assets DIR\n";
            return 2;
        }
    }
    return terminus::checkContent(assets, std::cout, std::cerr);
}

// Reads its own options, apart from parseOptions, and returns 2 on a bad one before any run
// starts. Otherwise the explorer's result becomes the exit status.
int explore(int argc, char** argv) {
    terminus::ExploreOptions o;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Looks at the next argument without consuming it; the branch that uses it moves i on.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        // Reads v as a number within lo and hi, both included, leaves it in n and only then steps
        // past it. The ranges passed in keep the later casts in bounds: --runs stops at 1000000,
        // which fits an int.
        auto number = [&](long long lo, long long hi) {
            if (!v || !parseInt(v, n) || n < lo || n > hi) {
                std::cerr << "terminus: " << a << " takes a number from " << lo << " to " << hi << "\n";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--seed") {
            if (!number(0, INT64_MAX)) return 2;
            o.seed = std::uint64_t(n);
        } else if (a == "--runs") {
            if (!number(1, 1000000)) return 2;
            o.runs = int(n);
        } else if (a == "--actions") {
            if (!number(0, INT64_MAX)) return 2;
            o.actions = n;
        } else if (a == "--fps") {
            if (!number(1, 1000)) return 2;
            o.fps = int(n);
        } else if (a == "--walkthrough" && v) {
            // The test for v in the condition means a value is there to take; without one the
            // option falls through to the refusal at the end.
            o.walkthrough = argv[++i];
        } else if (a == "--failures" && v) {
            o.failureDirectory = argv[++i];
        } else if (a == "--scripts" && v) {
            o.scriptsDirectory = argv[++i];
        } else if (a == "--no-finish") {
            o.finish = false;
        } else if (a == "--locks") {
            o.locks = true;
        } else if (a == "--new-player") {
            o.newPlayer = true;
        } else {
            std::cerr << "terminus: explore does not take " << a << "\n" << kHelp;
            return 2;
        }
    }
    return terminus::explore(o, std::cout, std::cerr);
}

// Plays a script file with no window, for both script and demo. A demo always echoes its commands
// and falls back to the demo script of the content folder when no file was named, so "demo FILE"
// plays FILE.
int headless(Options& o, bool demo) {
    if (demo) {
        o.script.echo = true;
        if (o.file.empty()) o.file = terminus::defaultAssetsDirectory() + "/demo.tscript";
    }
    if (o.file.empty()) {
        std::cerr << "terminus: script needs a FILE\n" << kHelp;
        return 2;
    }
    // The font is opened at the first `shot`, so that scripts without pictures never need it.
    std::unique_ptr<terminus::Fonts> fonts;
    // Declared in the order of dependence: the camera holds a reference to the fonts and a pointer
    // to the drawings, and locals are destroyed in reverse, so the camera goes first.
    std::unique_ptr<terminus::Drawings> drawings;
    std::unique_ptr<terminus::OffscreenCamera> camera;
    std::string fontPath = terminus::chooseFont(o.window.font);
    // Captures the locals above by reference, so it may be called only while this function runs,
    // as it is during runScript. They persist between calls, which lets later shots reuse the
    // font, the camera and the drawings already rasterised.
    o.script.shoot = [&](terminus::Game& game, const std::string& path) -> std::string {
        if (!fonts) fonts = std::make_unique<terminus::Fonts>(fontPath);
        // A font that failed to open stays in place, so every later shot returns its error without
        // trying the file again.
        if (!fonts->ok()) return fonts->error();
        if (!camera) {
            // Made from the game of the first shot and kept for the rest of the script. No cache
            // folder is passed, so headless pictures neither read nor write the disk cache.
            drawings = std::make_unique<terminus::Drawings>(game.assetsDirectory() + "/art");
            camera = std::make_unique<terminus::OffscreenCamera>(*fonts, drawings.get());
        }
        return terminus::shootGame(game, *camera, path);
    };
    return terminus::runScript(o.file, o.script, std::cout, std::cerr);
}

// Synthesises every clip at one rate, writes each as a WAV file and measures it for the table.
// Returns 2 for a bad command line and 1 when a folder or file cannot be written; files written
// before a failure stay.
int sounds(int argc, char** argv) {
    std::string dir;
    int rate = 48000;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rate" && i + 1 < argc) {
            const std::string value = argv[++i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), rate);
            // The end test refuses trailing characters, so "48000Hz" is an error rather than
            // 48000. from_chars leaves rate unchanged when nothing can be parsed, which is why ec
            // has to be checked as well as the range.
            if (ec != std::errc() || end != value.data() + value.size() || rate < 8000 || rate > 192000) {
                std::cerr << "terminus: sounds: --rate wants a number of samples a second from 8000 to "
                             "192000, not '"
                          << value << "'\n";
                return 2;
            }
        } else if (dir.empty() && !a.starts_with("-")) {
            dir = a;
        } else {
            std::cerr << "terminus: sounds does not take " << a << "\n" << kHelp;
            return 2;
        }
    }
    if (dir.empty()) {
        std::cerr << "terminus: sounds needs a DIR\n" << kHelp;
        return 2;
    }
    std::error_code ec;
    // Makes missing parents too, and a folder that already exists is not an error, so a second run
    // overwrites the files of the first.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "terminus: sounds: cannot make " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    std::vector<terminus::ClipMeasure> table;
    for (const std::string& name : terminus::soundClipNames()) {
        const terminus::Sound sound = terminus::synthesiseClip(name, rate);
        const std::string path = dir + "/" + name + ".wav";
        if (!terminus::writeWav(path, sound)) {
            std::cerr << "terminus: sounds: cannot write " << path << "\n";
            return 1;
        }
        table.push_back(terminus::measureClip(name, sound));
    }
    std::ofstream out(dir + "/sounds.md", std::ios::trunc);
    out << terminus::soundTable(table);
    // One test covers opening, writing and flushing, because a stream that failed at any of these
    // stays failed. The table goes to stdout only after the file is written.
    if (!out.flush()) {
        std::cerr << "terminus: sounds: cannot write " << dir << "/sounds.md\n";
        return 1;
    }
    std::cout << terminus::soundTable(table);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before any command, since they find their content through the variable this may
    // set.
    findInstalledContent();
    std::string cmd = argc > 1 ? argv[1] : "window";
    // Tested before the window's options, because --help also begins with a dash and would
    // otherwise be taken for one of them.
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (cmd == "check") return check(argc, argv);
    if (cmd == "explore") return explore(argc, argv);
    if (cmd == "sounds") return sounds(argc, argv);
    Options o;
    // Options straight after the program name belong to the window.
    bool window = cmd == "window" || (!cmd.empty() && cmd[0] == '-');
    if (window) {
        // After the word "window" the options start at argument 2; without it, argument 1 is
        // itself the first option and must not be skipped.
        if (!parseOptions(argc, argv, cmd == "window" ? 2 : 1, true, o)) return 2;
        std::string why;
        int status = terminus::runWindow(o.window, why);
        // Any other status, good or bad, is the program's own exit status; only a missing display
        // leads on to the demo.
        if (status != terminus::kNoDisplay) return status;
        std::cerr << "terminus: no display is available (" << why << "); playing the headless demo instead\n";
        // Starts from fresh options and carries over only the save folder and the font, so the
        // demo runs with the headless defaults for seed, frame rate and screen. Its file is empty,
        // which makes headless() pick the demo script.
        Options demo;
        demo.script.dataDirectory = o.window.dataDirectory;
        demo.window.font = o.window.font;
        return headless(demo, true);
    }
    if (cmd == "script" || cmd == "demo") {
        if (!parseOptions(argc, argv, 2, false, o)) return 2;
        return headless(o, cmd == "demo");
    }
    std::cerr << "terminus: unknown command " << cmd << "\n" << kHelp;
    return 2;
}
