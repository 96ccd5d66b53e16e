/*
 * Parses a small line-based command language and plays it against a headless game. Parsing checks
 * a whole script before any of it runs, and the driver then takes the accepted commands one by
 * one, each as one event followed by optional checks. Taps and drags go through a pointer object,
 * while most other commands call the game or its engine directly. Game time passes only when a
 * command steps frames. Anything that cannot go on throws a stop carrying an exit status and a
 * message, which the script runner turns into its return value and a session passes on to its
 * caller.
 */
#include "automation/script.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "automation/inspect.hpp"
#include "game/game.hpp"
#include "game/pointer.hpp"
#include "game/validation.hpp"
#include "inventory/item_controller.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using json = nlohmann::ordered_json;

// The whole word must be a finite number. from_chars refuses a leading plus, so one is dropped
// first; it also stops quietly at the first character that does not fit, hence the test on p,
// which refuses "12px". It reads "inf" and "nan" too, which isfinite turns away. After a failure
// `out` may already be overwritten: "12px" leaves 12 in it.
bool parseNumber(const std::string& s, double& out) {
    std::string_view v = s;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return !v.empty() && ec == std::errc() && p == v.data() + v.size() && std::isfinite(out);
}

// Stricter than parseNumber about signs: "-5" passes, "+5" does not. A value too large for long
// long comes back as an error code and is refused rather than wrapped.
bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Only these two exact spellings count, and `out` keeps its value on any other word.
bool parseBool(const std::string& s, bool& out) {
    if (s == "true")
        out = true;
    else if (s == "false")
        out = false;
    else
        return false;
    return true;
}

// --- The language: argument shapes per command, checked before anything runs -------------------------

enum class Arg { Name, Number, Int, Bool, Bit, Text, Rest };

// Arguments are matched by position, required ones first. Rest stands last in `optional` and takes
// any number of further words, so it lifts the upper limit on the count.
struct Shape {
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

// A command needs an entry here to be accepted, and a branch in ScriptDriver::execute to do
// anything: a word with an entry but no branch would pass the parser and silently do nothing.
const std::map<std::string, Shape>& commands() {
    static const std::map<std::string, Shape> table = {
        {"tap", {{Arg::Name}, {}}},
        {"tap-at", {{Arg::Number, Arg::Number}, {}}},
        {"drag", {{Arg::Number, Arg::Number, Arg::Number, Arg::Number}, {Arg::Int}}},
        {"slide", {{Arg::Name, Arg::Number}, {}}},
        {"call", {{Arg::Name}, {Arg::Int}}},
        {"start", {{Arg::Name}, {}}},
        {"goto", {{Arg::Number, Arg::Number}, {}}},
        {"wait", {{Arg::Number}, {}}},
        {"frames", {{Arg::Int}, {}}},
        {"pause", {{}, {}}},
        {"resume", {{}, {}}},
        {"restart", {{}, {}}},
        {"back", {{}, {}}},
        {"set", {{Arg::Name, Arg::Text}, {}}},
        {"answer", {{Arg::Name, Arg::Text}, {Arg::Rest}}},
        {"seed", {{Arg::Int}, {}}},
        {"ads", {{Arg::Text}, {}}},
        {"print", {{Arg::Text}, {Arg::Rest}}},
        {"expect", {{Arg::Text}, {Arg::Rest}}},
        {"shot", {{Arg::Name}, {}}},
    };
    return table;
}

// Checks the form only; the parsed values are dropped and the driver parses the words again when
// the command runs. Names pass here because whether they exist depends on the running game.
bool checkArg(Arg kind, const std::string& w) {
    double d;
    long long i;
    bool b;
    switch (kind) {
    case Arg::Name:
    case Arg::Text:
    case Arg::Rest: return true;
    case Arg::Number: return parseNumber(w, d);
    case Arg::Int: return parseInt(w, i);
    case Arg::Bool: return parseBool(w, b);
    case Arg::Bit: return w == "0" || w == "1";
    }
    return false;
}

// Returns "" when the words fit, else the message to show. w[1] is there to read because
// parseScript has checked the argument count first; n counts the words after it, so "expect arrows
// 1 0 1" has n = 3 and its bits at w[2] to w[4]. The count is tested before any of those words is
// read.
std::string checkPrintOrExpect(const std::vector<std::string>& w) {
    const std::string& what = w[1];
    size_t n = w.size() - 2;
    double d;
    if (w[0] == "print") {
        // The number is how many words must follow the subject. "print hit" is handled apart
        // because its two words must also be numbers.
        static const std::map<std::string, size_t> args = {
            {"view", 0},   {"arrows", 0}, {"object", 1}, {"field", 1},     {"save", 0},
            {"sounds", 0}, {"log", 0},    {"ads", 0},    {"sequences", 0}, {"urls", 0},
            {"memo", 0},   {"stats", 0},  {"value", 1}};
        if (what == "hit")
            return n == 2 && parseNumber(w[2], d) && parseNumber(w[3], d) ? "" : "print hit X Y";
        auto it = args.find(what);
        if (it == args.end()) return "unknown print \"" + what + "\"";
        if (it->second != n) return "print " + what + " takes " + std::to_string(it->second) + " argument(s)";
        return "";
    }
    bool b;
    if (what == "view")
        return n == 2 && parseNumber(w[2], d) && parseNumber(w[3], d) ? "" : "expect view X Y";
    if (what == "arrows") {
        if (n != 3) return "expect arrows L R B (each 0 or 1)";
        for (size_t i = 2; i < 5; ++i)
            if (!checkArg(Arg::Bit, w[i])) return "expect arrows L R B (each 0 or 1)";
        return "";
    }
    if (what == "active" || what == "visible")
        return n == 2 && parseBool(w[3], b) ? "" : "expect " + what + " NAME true|false";
    if (what == "field") return n == 2 ? "" : "expect field FIELD VALUE";
    if (what == "value") return n == 2 ? "" : "expect value Controller.field VALUE";
    // Any number of sound names may follow, including none.
    if (what == "sounds") return "";
    return "unknown expect \"" + what + "\"";
}

} // namespace

// Accepted commands are appended to `out`, which is not cleared first. On failure it still holds
// those from the lines before the bad one, so a caller must look at the result before using it.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // A # cuts the line wherever it stands, even inside a word. There is no quoting, so no
        // argument can hold a # or a space.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptCommand cmd;
        cmd.line = lineNo;
        for (std::string w; words >> w;) cmd.words.push_back(w);
        // Blank and comment-only lines give no command but have been counted, so line numbers in
        // messages match the file.
        if (cmd.words.empty()) continue;
        auto fail = [&](const std::string& m) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + m;
            return false;
        };
        auto it = commands().find(cmd.words[0]);
        if (it == commands().end()) return fail("unknown command \"" + cmd.words[0] + "\"");
        const Shape& shape = it->second;
        size_t n = cmd.words.size() - 1;
        // With Rest as the last optional argument there is no upper limit. Without it the limit is
        // the sum of both lists: drag takes 4 or 5 arguments, and a sixth is an error.
        bool rest = !shape.optional.empty() && shape.optional.back() == Arg::Rest;
        if (n < shape.required.size() || (!rest && n > shape.required.size() + shape.optional.size()))
            return fail("wrong number of arguments for " + cmd.words[0]);
        for (size_t i = 0; i < n; ++i) {
            // For "drag 0 0 50 0 20" the last argument has i = 4, past the 4 required ones, so it
            // is optional[0], an Int. For "answer M3 a b c" the word c has i = 3, past both lists,
            // and counts as Rest.
            Arg kind = i < shape.required.size() ? shape.required[i]
                       : i - shape.required.size() < shape.optional.size()
                           ? shape.optional[i - shape.required.size()]
                           : Arg::Rest;
            if (!checkArg(kind, cmd.words[i + 1]))
                return fail("bad argument \"" + cmd.words[i + 1] + "\" for " + cmd.words[0]);
        }
        if (cmd.words[0] == "print" || cmd.words[0] == "expect") {
            if (std::string m = checkPrintOrExpect(cmd.words); !m.empty()) return fail(m);
        }
        // The name becomes a file name under the shots folder. Without dots and slashes it cannot
        // lead to another folder.
        if (cmd.words[0] == "shot" &&
            cmd.words[1].find_first_not_of(
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") != std::string::npos)
            return fail("shot NAME: letters, digits, - and _ only");
        if (cmd.words[0] == "ads" && cmd.words[1] != "ok" && cmd.words[1] != "fail" &&
            cmd.words[1] != "never")
            return fail("ads ok|fail|never");
        out.push_back(std::move(cmd));
    }
    return true;
}

namespace {

using Stop = ScriptStop;

// A log sink that keeps the lines for `print log` and says them on stderr.
class DriverLog : public LogSink {
public:
    explicit DriverLog(std::ostream& err) : err_(err) {}
    // Entries pile up until they are taken through the reference that inspected() hands out; the
    // copy on the stream is written at once.
    void log(LogLevel level, std::string_view text) override {
        entries.push_back({level, std::string(text)});
        err_ << "[" << logLevelName(level) << "] " << text << "\n";
    }
    std::vector<LogEntry> entries;

private:
    std::ostream& err_;
};

} // namespace

// Owns everything the game is given from outside: files, log, random numbers, adverts, link opener
// and sound recorder. These outlive a `restart`, which replaces only the game and its pointer
// input, so the random sequence, the advert mode and the recorded lists carry on.
class ScriptDriver {
public:
    // services_ holds pointers to this object's own members and a lambda that captures `this`, so
    // the driver must stay at one address for as long as a game uses them. Each audio output the
    // game asks for records into the same audio_, told apart by its prefix.
    ScriptDriver(const ScriptOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err), log_(err), random_(options.seed) {
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.urls = &urls_;
        services_.ads = &ads_;
        services_.screen = options.screen;
        services_.realPlayer = options.newPlayer;
        services_.stationAmbience = options.stationSounds;
        services_.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio_, prefix);
        };
    }

    // The game goes before its folder does. tempDir_ is set only when the driver made the folder
    // itself, so a folder named in the options is left alone. The error_code form keeps a failed
    // removal from throwing out of the destructor.
    ~ScriptDriver() {
        game_.reset();
        if (!tempDir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(tempDir_, ec);
        }
    }

    // The folder must be chosen and locked before boot, because the game is built from services_,
    // which carries its path. The checks run once here as well, with line_ still 0, so a game that
    // starts out broken is reported before the first command.
    void begin(const std::string& fileName) {
        file_ = fileName;
        prepareDataDirectory();
        boot();
        validate();
    }

    void execute(const ScriptCommand& cmd) {
        // Set before anything can fail, since error(), expect() and validate() all take the line
        // of their message from it.
        line_ = cmd.line;
        if (options_.echo) err_ << "> " << join(cmd.words) << "\n";
        // Each command is one engine event: what it saves is written once, when it is done.
        game_->beginEvent();
        execute(cmd.words);
        game_->endEvent();
        // Comes after endEvent because that is when the save is written; earlier, the check would
        // read the file as the previous command left it.
        validate();
    }

    // The first stop ends the script and its status becomes the result. Other exceptions are not
    // caught here.
    int run(const std::vector<ScriptCommand>& script, const std::string& fileName) {
        try {
            begin(fileName);
            for (const auto& cmd : script) execute(cmd);
        } catch (const Stop& s) {
            err_ << s.message << "\n";
            return s.status;
        }
        return kScriptOk;
    }

    Game& game() { return *game_; }
    std::vector<std::string> takeSounds() { return audio_.take(); }
    size_t urlsOpened() const { return urls_.opened.size(); }

private:
    static std::string join(const std::vector<std::string>& w) {
        std::string s;
        for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
        return s;
    }

    // Being noreturn matters to callers such as object() and field(), which go on to use the
    // pointer they have just tested.
    [[noreturn]] void error(const std::string& message) {
        throw Stop{kScriptError, file_ + ":" + std::to_string(line_) + ": " + message};
    }

    // --validate: the invariants after every command, and the save on disk whenever it changed.
    void validate() {
        if (!options_.validate) return;
        // After a `set` the record may disagree with the scene, so the invariant check is told
        // when it was edited by hand.
        std::vector<std::string> broken = checkInvariants(*game_, recordHandMade_);
        std::string path = game_->store().GetFilePath(game_->store().file), text;
        // A missing save is no fault, as nothing may have been saved yet. A text equal to the last
        // good one is not checked again; one that fails is never remembered as good.
        if (files_.exists(path) && files_.readAll(path, text) && text != lastGoodSave_) {
            if (std::string why = checkSaveText(text); !why.empty())
                broken.push_back(why);
            else
                lastGoodSave_ = std::move(text);
        }
        if (broken.empty()) return;
        std::string m = file_ + ":" + std::to_string(line_) + ": the game broke a rule:";
        for (const auto& b : broken) m += "\n  " + b;
        // A broken rule ends with status 1, like a failed `expect`, and not with 2, which stands
        // for a script that could not be carried out.
        throw Stop{kScriptExpectFailed, m};
    }

    void prepareDataDirectory() {
        std::string dir = options_.dataDirectory;
        if (dir.empty()) {
            // A script never touches the player's own save unless it is told to.
            std::string pattern =
                (std::filesystem::temp_directory_path() / "terminus-script-XXXXXX").string();
            // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated
            // buffer. It also creates the folder.
            std::vector<char> buf(pattern.begin(), pattern.end());
            buf.push_back('\0');
            if (!mkdtemp(buf.data())) throw Stop{kScriptError, "cannot create a temporary data folder"};
            // Recording the name in tempDir_ is what makes the destructor delete the folder, even
            // if the locking below throws.
            dir = tempDir_ = buf.data();
        }
        services_.dataDirectory = dir;
        // Two games on one save would write over each other's progress.
        std::string why;
        // Tells a folder held by another game from one that cannot be locked for some other
        // reason, so that each gets its own message.
        bool busy = false;
        lock_ = FolderLock::acquire(dir, why, &busy);
        if (busy)
            throw Stop{kScriptError,
                       "another game is running on " + dir + "; a script needs its data folder to itself"};
        // Without the lock nothing keeps a second game from writing the same save.
        if (!lock_) throw Stop{kScriptError, why + "; a game plays only on a data folder it can lock"};
    }

    // Used for the first start and for `restart`. The pointer input refers to the game it was
    // built with, so it is dropped first and made anew once the new game has started.
    void boot() {
        pointer_.reset();
        game_ =
            std::make_unique<Game>(services_, options_.assetsDirectory.empty() ? defaultAssetsDirectory()
                                                                               : options_.assetsDirectory);
        if (!game_->ok()) {
            std::string m = "the scene content has errors:";
            for (const auto& e : game_->errors()) m += "\n  " + e;
            throw Stop{kScriptError, m};
        }
        game_->start();
        // The window's and the browser's own pointer path: a tap is a press and a release.
        pointer_ = std::make_unique<PointerInput>(*game_, overlay_);
    }

    // No frame is stepped between press and release, so a tap takes no game time.
    void tapAt(Vec2 p) {
        pointer_->press(p);
        pointer_->release(p);
    }

    // Each frame advances by the same fixed amount, whatever the real time: at 60 fps, about
    // 0.0167 seconds.
    float dt() const { return 1.0f / float(options_.fps); }
    // Every frame of a script passes through here, which is what lets afterFrame see each one.
    void step() {
        game_->frame(dt());
        if (options_.afterFrame) options_.afterFrame(*game_);
    }

    void emit(const json& j) { out_ << j.dump() << "\n"; }

    SceneObject* object(const std::string& name) {
        std::string why;
        SceneObject* o = game_->resolve(name, &why);
        if (!o) error(why);
        return o;
    }

    const SaveField& field(const std::string& key) {
        const SaveField* f = findSaveField(key);
        if (!f) error("unknown save field \"" + key + "\"");
        return *f;
    }

    // Finding a target throws InspectError, which knows nothing of the script; error() adds the
    // file and line. print() and expect() convert it the same way.
    void tapName(const std::string& name) {
        try {
            SceneObject* o = tapTarget(*game_, name);
            tapAt(Scene::screenCentre(*o, game_->engine().screen()));
        } catch (const InspectError& e) {
            error(e.message);
        }
    }

    // Hands out references to the driver's own lists, so a print that takes a list empties it
    // here.
    Inspected inspected() { return {*game_, audio_, log_.entries, ads_, urls_.opened}; }

    void print(const std::vector<std::string>& w) {
        try {
            emit(printCommand(inspected(), w));
        } catch (const InspectError& e) {
            error(e.message);
        }
    }

    void expect(const std::vector<std::string>& w) {
        std::string mismatch;
        try {
            mismatch = expectCommand(inspected(), w);
        } catch (const InspectError& e) {
            error(e.message);
        }
        // A mismatch ends with status 1, whereas a name that cannot be found went through error()
        // and ends with 2.
        if (!mismatch.empty())
            throw Stop{kScriptExpectFailed, file_ + ":" + std::to_string(line_) + ": " + mismatch};
    }

    // Relies on parseScript having accepted the words: indexes are not checked and parse results
    // are ignored. What is tested here is what the parser leaves open, such as ranges and names
    // that only the running game knows.
    void execute(const std::vector<std::string>& w) {
        const std::string& c = w[0];
        double x = 0, y = 0;
        long long n = 0;
        if (c == "tap") {
            tapName(w[1]);
        } else if (c == "tap-at") {
            parseNumber(w[1], x);
            parseNumber(w[2], y);
            tapAt({float(x), float(y)});
        } else if (c == "drag") {
            double x2, y2;
            parseNumber(w[1], x);
            parseNumber(w[2], y);
            parseNumber(w[3], x2);
            parseNumber(w[4], y2);
            long long steps = 10;
            if (w.size() > 5) parseInt(w[5], steps);
            if (steps < 1 || steps > 100000) error("drag: STEPS must be from 1 to 100000");
            pointer_->press({float(x), float(y)});
            // Each move follows a frame, so the drag lasts `steps` frames. From x = 100 to 300 in
            // 10 steps, i = 1 gives t = 0.1 and x = 120, and i = 10 lands on 300. The release then
            // comes at that same point with no frame between.
            for (long long i = 1; i <= steps; ++i) {
                step();
                double t = double(i) / double(steps);
                pointer_->drag({float(x + (x2 - x) * t), float(y + (y2 - y) * t)});
            }
            pointer_->release({float(x2), float(y2)});
        } else if (c == "slide") {
            SceneObject* o = object(w[1]);
            if (!o->slider()) error("\"" + w[1] + "\" is not a slider");
            parseNumber(w[2], x);
            game_->slide(o, float(x));
        } else if (c == "call") {
            // Stays empty when the script gives no number, so the operation can tell "no argument"
            // from 0.
            std::optional<int> arg;
            if (w.size() > 2) {
                parseInt(w[2], n);
                arg = int(n);
            }
            if (auto e = game_->engine().operations().call(w[1], arg)) error(*e);
        } else if (c == "start") {
            if (!game_->engine().routines().sequence(w[1])) error("unknown sequence \"" + w[1] + "\"");
            game_->engine().sequencer().start(w[1]);
        } else if (c == "goto") {
            parseNumber(w[1], x);
            parseNumber(w[2], y);
            // Jumps straight to the view without a fade; the arrows are then set to suit it.
            game_->panels().SetView(float(x), float(y));
            game_->panels().SetArrows();
        } else if (c == "wait") {
            parseNumber(w[1], x);
            if (x < 0 || x > 86400) error("wait: SECONDS must be from 0 to 86400");
            // The end is fixed once from the clock, and frames run until it is reached. The
            // epsilon stops the loop when rounding leaves the clock a hair short, which would
            // otherwise cost one more frame. "wait 0" steps none.
            double target = game_->engine().clock().time + x;
            while (game_->engine().clock().time + kTimeEpsilon < target) step();
        } else if (c == "frames") {
            parseInt(w[1], n);
            if (n < 0 || n > 10000000) error("frames: N must be from 0 to 10000000");
            for (long long i = 0; i < n; ++i) step();
        } else if (c == "pause" || c == "resume") {
            game_->pause(c == "pause");
        } else if (c == "back") {
            // On the title the app would leave; the driver says so and plays on.
            if (!game_->back()) err_ << "back: on the title, back leaves the game\n";
        } else if (c == "restart") {
            // Destroyed before boot builds the next one. The assignment in boot alone would
            // construct the new game while the old one was still alive on the same save.
            game_.reset();
            boot();
        } else if (c == "set") {
            // Never cleared again, not even by `restart`, since the edited record may have been
            // saved.
            recordHandMade_ = true;
            if (!fieldFromText(*game_->store().data, field(w[1]), w[2]))
                error("bad value \"" + w[2] + "\" for " + w[1]);
        } else if (c == "answer") {
            const std::string& m = w[1];
            long long mystery = -1;
            // The number is what follows the M: "M12" gives 12, while "M", "12" and "M18" are
            // refused.
            if (m.size() < 2 || m[0] != 'M' || !parseInt(m.substr(1), mystery) || mystery < 0 || mystery > 17)
                error("answer: no mystery \"" + m + "\" (M0 to M17)");
            std::string why;
            if (!game_->puzzles().SetAnswer(int(mystery), std::vector<std::string>(w.begin() + 2, w.end()),
                                            why))
                error("answer " + m + ": " + why);
        } else if (c == "seed") {
            parseInt(w[1], n);
            random_.reseed(std::uint64_t(n));
        } else if (c == "ads") {
            // The parser lets only ok, fail and never through, so the last case is `never`.
            ads_.setMode(w[1] == "ok"     ? AdSdk::Mode::Ok
                         : w[1] == "fail" ? AdSdk::Mode::Fail
                                          : AdSdk::Mode::Never);
        } else if (c == "shot") {
            // An empty function means the host program supplied no renderer; it is tested first
            // because calling it would throw.
            if (!options_.shoot) error("shot: this program has no renderer");
            if (options_.shotsDirectory.empty()) error("shot: name the pictures' folder with --shots DIR");
            std::error_code ec;
            std::filesystem::create_directories(options_.shotsDirectory, ec);
            std::string path = (std::filesystem::path(options_.shotsDirectory) / (w[1] + ".png")).string();
            if (std::string why = options_.shoot(*game_, path); !why.empty())
                error("shot " + w[1] + ": " + why);
        } else if (c == "print") {
            print(w);
        } else if (c == "expect") {
            expect(w);
        }
    }

    ScriptOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::string file_;
    int line_ = 0;
    std::string tempDir_;
    // The last save text that passed checkSaveText; empty until one has.
    std::string lastGoodSave_;
    bool recordHandMade_ = false; // a `set` has run: the record may say what the scene never showed
    PosixFileSystem files_;
    std::unique_ptr<FolderLock> lock_;
    DriverLog log_;
    Random random_;
    RecordingUrlOpener urls_;
    AdSdk ads_;
    AudioRecorder audio_;
    Services services_;
    // Must be declared after ads_, which it is built from.
    AdvertOverlay overlay_{ads_};
    // Declared last, with pointer_ after it, so that they are destroyed first: the game uses the
    // services above, and the pointer input uses the game and the overlay.
    std::unique_ptr<Game> game_;
    std::unique_ptr<PointerInput> pointer_;
};

ScriptSession::ScriptSession(const ScriptOptions& options, std::ostream& out, std::ostream& err)
    : driver_(std::make_unique<ScriptDriver>(options, out, err)) {}
// Defined here because the header only declares ScriptDriver, and unique_ptr needs the complete
// type to delete it.
ScriptSession::~ScriptSession() = default;
void ScriptSession::begin(const std::string& fileName) {
    driver_->begin(fileName);
}
void ScriptSession::execute(const ScriptCommand& command) {
    driver_->execute(command);
}
// Valid only after begin() has succeeded, as no game exists before that. The reference does not
// survive a `restart` command, which builds a new game.
Game& ScriptSession::game() {
    return driver_->game();
}
std::vector<std::string> ScriptSession::takeSounds() {
    return driver_->takeSounds();
}
size_t ScriptSession::urlsOpened() const {
    return driver_->urlsOpened();
}

// The whole script is parsed before the driver exists, so a mistake on its last line is reported
// without a folder being made or a single command being played.
int runScriptText(const std::string& text, const std::string& fileName, const ScriptOptions& options,
                  std::ostream& out, std::ostream& err) {
    std::vector<ScriptCommand> script;
    std::string error;
    if (!parseScript(text, fileName, script, error)) {
        err << error << "\n";
        return kScriptError;
    }
    ScriptDriver driver(options, out, err);
    return driver.run(script, fileName);
}

// The path also serves as the file name in messages. An unreadable script gives the same status as
// one that does not parse.
int runScript(const std::string& path, const ScriptOptions& options, std::ostream& out, std::ostream& err) {
    PosixFileSystem files;
    std::string text;
    if (FileResult read = files.readAll(path, text); !read) {
        err << path << ": cannot read the script (" << read.error << ")\n";
        return kScriptError;
    }
    return runScriptText(text, path, options, out, err);
}

} // namespace terminus
