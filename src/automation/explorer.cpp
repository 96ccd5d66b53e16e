#include "automation/explorer.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "automation/inspect.hpp"
#include "automation/script.hpp"
#include "game/game.hpp"
#include "game/validation.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/lock_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/files.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using json = nlohmann::ordered_json;

// The first lines of a failure's script say what failed and how to replay it.
constexpr int kHeaderLines = 2;

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The last n lines of a text, for a failure report.
std::string lastLines(const std::string& text, size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(std::move(l));
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) out += lines[i] + "\n";
    if (!out.empty()) out.pop_back();
    return out.empty() ? "(none)" : out;
}

std::string join(const std::vector<std::string>& w) {
    std::string s;
    for (const auto& x : w) s += (s.empty() ? "" : " ") + x;
    return s;
}

std::string number(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A fingerprint of everything a tap can change at once: every object's flag, place, colour, text and
// slider, the record, the view. Animations change it between frames, so it is taken around the tap alone.
class Fingerprint {
public:
    std::uint64_t of(Game& game) {
        h_ = 0xcbf29ce484222325ULL;
        for (const SceneObject* o : game.engine().scene().objects()) {
            mix(o->activeSelf());
            const Vec3& l = o->localPosition();
            mix(l.x);
            mix(l.y);
            mix(l.z);
            if (o->hasImage()) {
                Color c = o->color();
                mix(c.r);
                mix(c.g);
                mix(c.b);
                mix(c.a);
            }
            if (o->text()) bytes(*o->text());
            if (o->slider()) mix(o->slider()->value);
        }
        serializeGameData(*game.store().data, record_);
        bytes(record_);
        mix(game.panels().cameraXpos);
        mix(game.panels().cameraYpos);
        return h_;
    }

private:
    void bytes(std::string_view s) {
        for (unsigned char c : s) h_ = (h_ ^ c) * 0x100000001b3ULL;
        h_ = (h_ ^ 0xff) * 0x100000001b3ULL;
    }
    void mix(bool b) { h_ = (h_ ^ (b ? 1u : 2u)) * 0x100000001b3ULL; }
    void mix(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        h_ = (h_ ^ u) * 0x100000001b3ULL;
    }
    std::uint64_t h_ = 0;
    std::string record_;
};

// Something the player can tap: an active collider with a binding, and a whole pixel where a tap hits it.
struct Control {
    SceneObject* object;
    Vec2 point;
};

std::vector<Control> visibleControls(Game& game) {
    const ScreenMapping& m = game.engine().screen();
    const ScreenSize screen = m.screen();
    const std::vector<Scene::ScreenRect> rects = game.engine().scene().activeColliders(m);
    auto hit = [&](Vec2 p) -> SceneObject* {
        for (auto r = rects.rbegin(); r != rects.rend(); ++r)
            if (r->contains(p)) return r->object;
        return nullptr;
    };
    std::vector<Control> out;
    static constexpr Vec2 kTries[] = {{0, 0}, {-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};
    for (const Scene::ScreenRect& r : rects) {
        if (!r.object->binding()) continue;
        for (Vec2 t : kTries) {
            Vec2 p{std::round(r.centre.x + t.x * 2 * r.half.x), std::round(r.centre.y + t.y * 2 * r.half.y)};
            if (p.x < 0 || p.y < 0 || p.x > float(screen.width) || p.y > float(screen.height)) continue;
            if (hit(p) != r.object) continue;
            out.push_back({r.object, p});
            break;
        }
    }
    return out;
}

// Steps whose aim a later state has passed. The trains: a train at the platform, either one, is what
// the red train's arrival was for, and item 020 fixes the trains for good (the switch is gone). The
// green train seals once; once it has been unsealed, boarding it again does not seal it.
bool supersededStep(const std::string& field, const GameData& d) {
    const bool trainsFixed = d.AfterUseImage[20];
    if (field == "isRedTrain") return d.isGreenTrain || trainsFixed;
    if (field == "isGreenTrain") return d.isGreenSealed || d.isGreenSealed_Comp || trainsFixed;
    if (field == "isGreenSealed") return d.isGreenSealed_Comp;
    return false;
}

bool startsOver(const SceneObject& o) {
    const auto& b = o.binding();
    return b && b->operation == "PanelManager.PanelMove_expand_2" && b->argument == 153;
}

// Sliders the player can see, under a name that finds them.
std::vector<SceneObject*> visibleSliders(Game& game) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : game.engine().scene().objects())
        if (o->slider() && o->activeInHierarchy() && game.engine().scene().find(o->name()) == o)
            out.push_back(o);
    return out;
}

// Where `tap NAME` would tap, if the tap there hits an object of that name: the walkthrough's taps that
// do not apply in this state are left out.
bool tapApplies(Game& game, const std::string& name) {
    SceneObject* o = nullptr;
    try {
        o = tapTarget(game, name);
    } catch (const InspectError&) {
        return false;
    }
    SceneObject* hit = game.engine().scene().hitTest(Scene::screenCentre(*o, game.engine().screen()),
                                                     game.engine().screen());
    return hit && hit->name() == o->name();
}

// The walkthrough cut into steps, each ending with the `expect field` that says it is done.
struct Step {
    size_t first = 0, last = 0; // command indices, both included
    float viewX = 0, viewY = 0; // the view before its first command, as the walkthrough played it
    bool wayOut = false;        // it plays the ending: always played, and checked once the title is back
    size_t titleFrom = 0;       // the way out: the first command after the title came back
};

struct Walkthrough {
    std::vector<ScriptCommand> commands;
    std::vector<std::pair<float, float>> viewBefore; // the view before each command, as it played
    std::vector<Step> steps;
};

// A run's failure: what went wrong, and the script so far.
struct Failure {
    std::string message;
};

struct RunStats {
    long long actions = 0, controlTaps = 0, emptyTaps = 0, waits = 0, drags = 0, slides = 0, pauses = 0,
              restarts = 0, adModes = 0;
    double seconds = 0;
    std::set<std::pair<float, float>> views;
    int prefixSteps = 0, stepsPlayed = 0, stepsSkipped = 0, tapsLeftOut = 0;
    int solvedAtStart = 0, solvedAtEnd = 0, heldAtEnd = 0, newlySolved = 0;
};

class Explorer {
public:
    Explorer(const ExploreOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {
        // A lock opened on purpose proves nothing: the walkthrough neither starts nor finishes a run.
        if (options_.locks) options_.finish = false;
    }
    // Left by something that escaped a run: its partial script stays where it is.
    ~Explorer() {
        if (partial_) std::fclose(partial_);
    }
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    int run() {
        if (options_.runs < 1 || options_.actions < 0) {
            err_ << "explore: --runs must be at least 1 and --actions at least 0\n";
            return kScriptError;
        }
        if (options_.finish) {
            if (std::string why = loadWalkthrough(); !why.empty()) {
                err_ << why << "\n";
                return kScriptError;
            }
        }
        std::uint64_t seeds = options_.seed;
        RunStats total;
        for (int r = 0; r < options_.runs; ++r) {
            const std::uint64_t gameSeed = splitmix(seeds) >> 1; // the driver takes it as a signed number
            const std::uint64_t choiceSeed = splitmix(seeds);
            long long actions =
                options_.actions / options_.runs + (r < options_.actions % options_.runs ? 1 : 0);
            RunStats stats;
            std::string failure;
            int status = playRun(r, gameSeed, choiceSeed, actions, stats, failure);
            if (status == kScriptError && failure.rfind("explore:", 0) == 0) {
                err_ << failure << "\n";
                return kScriptError;
            }
            out_ << json{{"run", r},
                         {"seed", gameSeed},
                         {"from_step", stats.prefixSteps},
                         {"actions", stats.actions},
                         {"taps", stats.controlTaps},
                         {"empty_taps", stats.emptyTaps},
                         {"restarts", stats.restarts},
                         {"seconds", std::round(stats.seconds)},
                         {"views", stats.views.size()},
                         {"solved", {stats.solvedAtStart, stats.solvedAtEnd}},
                         {"newly_solved", stats.newlySolved},
                         {"items_held", stats.heldAtEnd},
                         {"finish", options_.finish ? json{{"played", stats.stepsPlayed},
                                                           {"skipped", stats.stepsSkipped},
                                                           {"taps_left_out", stats.tapsLeftOut}}
                                                    : json(nullptr)},
                         {"ok", status == kScriptOk}}
                        .dump()
                 << "\n";
            add(total, stats);
            if (status == kScriptOk && !options_.scriptsDirectory.empty())
                writeScript(options_.scriptsDirectory, r, scriptText(r, gameSeed, ""));
            if (status != kScriptOk) {
                reportFailure(r, gameSeed, failure);
                return kScriptExpectFailed;
            }
        }
        out_ << json{{"runs", options_.runs},
                     {"actions", total.actions},
                     {"taps", total.controlTaps},
                     {"empty_taps", total.emptyTaps},
                     {"waits", total.waits},
                     {"drags", total.drags},
                     {"slides", total.slides},
                     {"pauses", total.pauses},
                     {"restarts", total.restarts},
                     {"seconds", std::round(total.seconds)},
                     {"newly_solved", total.newlySolved},
                     {"ok", true}}
                    .dump()
             << "\n";
        return kScriptOk;
    }

private:
    static void add(RunStats& t, const RunStats& s) {
        t.actions += s.actions;
        t.controlTaps += s.controlTaps;
        t.emptyTaps += s.emptyTaps;
        t.waits += s.waits;
        t.drags += s.drags;
        t.slides += s.slides;
        t.pauses += s.pauses;
        t.restarts += s.restarts;
        t.adModes += s.adModes;
        t.seconds += s.seconds;
        t.newlySolved += s.newlySolved;
    }

    ScriptOptions sessionOptions(std::uint64_t gameSeed) const {
        ScriptOptions o;
        o.seed = gameSeed;
        o.fps = options_.fps;
        o.screen = screen_;
        o.validate = true;
        o.assetsDirectory = options_.assetsDirectory;
        o.newPlayer = options_.newPlayer;
        return o;
    }

    // Plays the walkthrough once on a fresh game to learn the view each of its steps starts from.
    std::string loadWalkthrough() {
        std::string path =
            options_.walkthrough.empty()
                ? defaultWalkthroughPath(options_.assetsDirectory.empty() ? defaultAssetsDirectory()
                                                                          : options_.assetsDirectory)
                : options_.walkthrough;
        PosixFileSystem files;
        std::string text;
        if (FileResult read = files.readAll(path, text); !read)
            return "explore: cannot read the walkthrough (" + read.error + ")";
        std::string error;
        if (!parseScript(text, path, walkthrough_.commands, error)) return "explore: " + error;

        std::ostringstream quiet, log;
        ScriptSession session(sessionOptions(1), quiet, log);
        std::vector<std::pair<float, float>> viewBefore;
        try {
            session.begin(path);
            for (const auto& cmd : walkthrough_.commands) {
                viewBefore.push_back(view(session.game()));
                session.execute(cmd);
            }
        } catch (const ScriptStop& s) {
            return "explore: the walkthrough does not play: " + s.message;
        }
        viewBefore.push_back(view(session.game()));
        walkthrough_.viewBefore = viewBefore;

        Step step;
        for (size_t i = 0; i < walkthrough_.commands.size(); ++i) {
            const auto& w = walkthrough_.commands[i].words;
            if (i == step.first) std::tie(step.viewX, step.viewY) = viewBefore[i];
            // The ending brings the title back: that step is the way out.
            if (viewBefore[i + 1] == std::pair<float, float>{0, 0} && viewBefore[i] != viewBefore[i + 1]) {
                step.wayOut = true;
                step.titleFrom = i + 1;
            }
            if (w[0] == "expect" && w[1] == "field") {
                step.last = i;
                walkthrough_.steps.push_back(step);
                step = Step{};
                step.first = i + 1;
            }
        }
        if (step.first < walkthrough_.commands.size()) {
            step.last = walkthrough_.commands.size() - 1;
            walkthrough_.steps.push_back(step);
        }
        bool wayOut = false;
        for (const Step& s : walkthrough_.steps) wayOut = wayOut || s.wayOut;
        if (!wayOut) return "explore: the walkthrough " + path + " never reaches the ending";
        return "";
    }

    static std::pair<float, float> view(Game& game) {
        return {game.panels().cameraXpos, game.panels().cameraYpos};
    }

    // --- One run --------------------------------------------------------------------------------------

    void exec(std::vector<std::string> words) {
        // A full-screen advert takes every tap until it is gone, which headless is the next frame: a
        // player waits for it rather than tapping the advert.
        const bool touches = words[0] == "tap" || words[0] == "tap-at" || words[0] == "drag";
        const AdSdk* ads = game().engine().services().ads;
        if (touches && ads && ads->onScreen()) exec({"frames", "1"});
        ScriptCommand cmd;
        cmd.line = kHeaderLines + int(lines_.size()) + 1;
        keep(join(words));
        cmd.words = std::move(words);
        session_->execute(cmd);
    }
    void comment(const std::string& text) { keep("# " + text); }

    // Each line also goes straight to the run's partial script, unbuffered, so that a run that brings the
    // explorer down (a crash in the game) still leaves its script behind.
    void keep(std::string line) {
        if (partial_) {
            std::fputs(line.c_str(), partial_);
            std::fputc('\n', partial_);
        }
        lines_.push_back(std::move(line));
        // The game's log is kept only as far back as a failure report shows it.
        if (log_.tellp() > 65536) {
            std::string tail = log_.str().substr(log_.str().size() - 8192);
            log_.str(tail);
            log_.seekp(0, std::ios::end);
        }
    }

    std::string partialPath(int run) const {
        return (std::filesystem::path(options_.failureDirectory) /
                ("explore-seed" + std::to_string(options_.seed) + "-run" + std::to_string(run) +
                 ".partial.tscript"))
            .string();
    }

    // What a replay of this run gives the driver besides the script.
    std::string replayOptions(std::uint64_t gameSeed) const {
        std::string o = "--seed " + std::to_string(gameSeed) + " --validate";
        if (options_.fps != 60) o += " --fps " + std::to_string(options_.fps);
        if (screen_.width != 1080 || screen_.height != 1920)
            o += " --screen " + std::to_string(screen_.width) + "x" + std::to_string(screen_.height);
        return o;
    }

    void openPartial(int run, std::uint64_t gameSeed) {
        std::error_code ec;
        std::filesystem::create_directories(options_.failureDirectory, ec);
        partial_ = std::fopen(partialPath(run).c_str(), "wb");
        if (!partial_) return;
        std::setvbuf(partial_, nullptr, _IONBF, 0);
        std::fprintf(partial_,
                     "# explorer seed %llu, run %d: in progress (the explorer stopped during this run)\n"
                     "# replay: terminus script THIS_FILE %s\n",
                     static_cast<unsigned long long>(options_.seed), run, replayOptions(gameSeed).c_str());
    }

    void closePartial(int run) {
        if (!partial_) return;
        std::fclose(partial_);
        partial_ = nullptr;
        std::error_code ec;
        std::filesystem::remove(partialPath(run), ec);
    }

    Game& game() { return session_->game(); }
    int pick(int n) { return choice_.range(0, n); }

    int playRun(int run, std::uint64_t gameSeed, std::uint64_t choiceSeed, long long actions, RunStats& stats,
                std::string& failure) {
        lines_.clear();
        log_.str("");
        choice_.reseed(choiceSeed);
        // Half the runs on the reference screen, the others on a tall phone, a small one and a tablet
        // (whose shape has no room for the top banner).
        static constexpr ScreenSize kScreens[] = {
            {1080, 1920}, {1080, 1920}, {1080, 2400}, {720, 1280}, {1536, 2048}};
        screen_ = kScreens[size_t(pick(int(std::size(kScreens))))];
        openPartial(run, gameSeed);
        std::ostringstream quiet;
        session_ = std::make_unique<ScriptSession>(sessionOptions(gameSeed), quiet, log_);
        int status = kScriptOk;
        try {
            session_->begin("explore-run" + std::to_string(run));
            if (options_.finish) playPrefix(stats);
            // What the last step started may still be running: a kill in the middle of it, now and then.
            if (stats.prefixSteps > 0 && pick(4) == 0) {
                comment("killed while the last step plays out");
                exec({"frames", std::to_string(1 + pick(900))});
                exec({"restart"});
            }
            comment("explorer run " + std::to_string(run) + ": " + std::to_string(actions) + " actions");
            explore(actions, stats);
            if (options_.finish) finish(stats);
            expectTheEnd();
        } catch (const ScriptStop& s) {
            failure = s.message;
            status = s.status == kScriptOk ? kScriptExpectFailed : s.status;
        } catch (const Failure& f) {
            failure = f.message;
            status = kScriptExpectFailed;
        } catch (const std::exception& e) {
            failure = std::string("the game threw an exception: ") + e.what();
            status = kScriptExpectFailed;
        }
        session_.reset();
        closePartial(run);
        if (status != kScriptOk) failure += "\nthe game's log, last lines:\n" + lastLines(log_.str(), 20);
        return status;
    }

    void explore(long long actions, RunStats& stats) {
        Fingerprint print;
        double blocked = 0;
        int deadTaps = 0;
        const GameData start = *game().store().data;
        for (bool solved : start.isClear_m) stats.solvedAtStart += solved ? 1 : 0;
        std::vector<Control> controls = visibleControls(game());
        for (long long a = 0; a < actions; ++a) {
            ++stats.actions;
            const double before = game().engine().clock().time;
            const int roll = pick(1000);
            bool restarted = false;
            if (roll < 640 && !controls.empty()) {
                const Control* chosen = &controls[size_t(pick(int(controls.size())))];
                // Starting over wipes what the run has reached; a player seldom confirms it.
                if (startsOver(*chosen->object) && pick(50) != 0) {
                    std::vector<const Control*> others;
                    for (const Control& c : controls)
                        if (!startsOver(*c.object)) others.push_back(&c);
                    if (!others.empty()) chosen = others[size_t(pick(int(others.size())))];
                }
                const Control& c = *chosen;
                // Whether a tap did anything is asked of one tap in four: the fingerprint is most of
                // an action's cost.
                const bool sampled = pick(4) == 0;
                const std::uint64_t was = sampled ? print.of(game()) : 0;
                const size_t sequences = game().engine().sequencer().running();
                const size_t urls = session_->urlsOpened();
                session_->takeSounds();
                exec({"tap-at", number(c.point.x), number(c.point.y)});
                if (sampled) {
                    const bool changed = print.of(game()) != was || !session_->takeSounds().empty() ||
                                         game().engine().sequencer().running() != sequences ||
                                         session_->urlsOpened() != urls;
                    deadTaps = changed ? 0 : deadTaps + 1;
                }
                ++stats.controlTaps;
                afterTapWait();
                if (deadTaps >= kDeadTapsInARow)
                    throw Failure{
                        "stuck: " + std::to_string(deadTaps) +
                        " taps in a row on the visible controls (one in four looked at) changed nothing"};
            } else if (roll < 720) {
                const ScreenSize s = game().engine().screen().screen();
                exec({"tap-at", std::to_string(pick(s.width + 1)), std::to_string(pick(s.height + 1))});
                ++stats.emptyTaps;
                afterTapWait();
            } else if (roll < 900) {
                const int r = pick(100);
                const int frames = r < 70 ? 1 + pick(30) : r < 95 ? 30 + pick(210) : 240 + pick(960);
                exec({"frames", std::to_string(frames)});
                ++stats.waits;
            } else if (roll < 940) {
                const ScreenSize s = game().engine().screen().screen();
                exec({"drag", std::to_string(pick(s.width + 1)), std::to_string(pick(s.height + 1)),
                      std::to_string(pick(s.width + 1)), std::to_string(pick(s.height + 1)),
                      std::to_string(2 + pick(14))});
                ++stats.drags;
            } else if (roll < 965) {
                std::vector<SceneObject*> sliders = visibleSliders(game());
                if (sliders.empty()) {
                    exec({"frames", "1"});
                    ++stats.waits;
                } else {
                    SceneObject* o = sliders[size_t(pick(int(sliders.size())))];
                    exec({"slide", o->name(), number(double(pick(121) - 10) / 100.0)});
                    ++stats.slides;
                }
            } else if (roll < 980) {
                exec({"pause"});
                exec({"frames", std::to_string(1 + pick(60))});
                exec({"resume"});
                ++stats.pauses;
            } else if (roll < 985) {
                exec({"restart"});
                restarted = true;
                ++stats.restarts;
            } else {
                const int r = pick(10);
                exec({"ads", r < 7 ? "ok" : r < 9 ? "fail" : "never"});
                ++stats.adModes;
            }
            // The session checks the game after each command; a planted fault needs its own look.
            if (options_.afterAction) {
                options_.afterAction(game(), a);
                if (std::vector<std::string> broken = checkInvariants(game()); !broken.empty()) {
                    std::string m = "after the action above the game broke a rule:";
                    for (const auto& b : broken) m += "\n  " + b;
                    throw Failure{m};
                }
            }
            stats.views.insert(view(game()));
            if (options_.locks) checkLocks();

            const double now = game().engine().clock().time;
            const double spent = restarted ? now : std::max(0.0, now - before);
            stats.seconds += spent;
            // Input may be blocked while a sequence plays, never for longer than the longest one.
            controls = visibleControls(game());
            if (!restarted && controls.empty()) {
                blocked += spent;
                if (blocked > kLongestBlockSeconds)
                    throw Failure{"stuck: no control has been there to tap for " +
                                  number(std::round(blocked)) + " s"};
            } else {
                blocked = 0;
            }
        }
        const GameData& end = *game().store().data;
        for (size_t m = 0; m < std::size(end.isClear_m); ++m) {
            stats.solvedAtEnd += end.isClear_m[m] ? 1 : 0;
            stats.newlySolved += end.isClear_m[m] && !start.isClear_m[m] ? 1 : 0;
        }
        for (bool full : end.isFull) stats.heldAtEnd += full ? 1 : 0;
    }

    // The view a hint or an answer shows, under its shade, is shown, not reached.
    void checkLocks() {
        if (game().panels().SkelBlackPanel_zero->activeInHierarchy()) return;
        const auto [x, y] = view(game());
        if (const lock_tables::Lock* lock = lock_tables::holdingLockBehind(*game().store().data, {x, y}))
            throw Failure{"the player stands in (" + number(x) + ", " + number(y) + "), behind " +
                          lock->name + ", which still holds"};
    }

    // A player's taps come at least a frame apart, most a few frames, some after a look around.
    void afterTapWait() {
        const int r = pick(100);
        exec({"frames", std::to_string(r < 80 ? 1 + pick(20) : 20 + pick(220))});
    }

    // A run starts anywhere in the game: after the first K steps of the walkthrough, K at random.
    void playPrefix(RunStats& stats) {
        size_t beforeEnding = 0;
        while (beforeEnding < walkthrough_.steps.size() && !walkthrough_.steps[beforeEnding].wayOut)
            ++beforeEnding;
        const size_t k = size_t(pick(int(beforeEnding) + 1));
        stats.prefixSteps = int(k);
        if (k == 0) return;
        comment("the first " + std::to_string(k) + " steps of the walkthrough");
        for (size_t i = 0; i <= walkthrough_.steps[k - 1].last; ++i) exec(walkthrough_.commands[i].words);
    }

    // The script ends by checking where the run ended, so a replay that went another way says so.
    void expectTheEnd() {
        comment("where the run ended");
        const auto [x, y] = view(game());
        exec({"expect", "view", number(x), number(y)});
        const GameData& d = *game().store().data;
        for (size_t m = 0; m < std::size(d.isClear_m); ++m)
            exec({"expect", "field", "isClear_m" + std::to_string(m), d.isClear_m[m] ? "true" : "false"});
        for (size_t i = 0; i < 26; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "getImage%03zu", i);
            exec({"expect", "field", key, d.getImage[i] ? "true" : "false"});
        }
    }

    // --- Finishing from where the run left the game ----------------------------------------------------

    bool applies(const std::string& name) { return tapApplies(game(), name); }

    // An item the walkthrough taps may be on another page of the box in this run.
    void bringIconIntoReach(const std::string& name) {
        if (name.rfind("image", 0) != 0 || applies(name)) return;
        for (const char* arrow : {"item_L_arrow", "item_R_arrow"})
            for (int i = 0; i < 10 && !applies(name) && applies(arrow); ++i) {
                exec({"tap", arrow});
                exec({"wait", "0.2"});
            }
    }

    // A pickup opens the item's panel, and the tap that closes it may belong to a step this run did not
    // need: close what is open, as a player would.
    void closePanels() {
        for (int guard = 0; guard < 8; ++guard) {
            const SceneObject* close = nullptr;
            for (const Control& c : visibleControls(game())) {
                const std::string& n = c.object->name();
                if (n.rfind("itembatu_button", 0) == 0 || n.rfind("ScShotbatu_button", 0) == 0)
                    close = c.object;
            }
            if (!close) return;
            exec({"tap", close->name()});
            exec({"wait", "0.2"});
        }
    }

    // A tap inside an item's panel, which a step this run did not need would have opened: open it as a
    // player does, with a double tap on the item, then select again what the step had selected.
    void openItemPanelFor(const std::string& name, const std::string& selected) {
        SceneObject* target = game().engine().scene().find(name);
        for (SceneObject* p = target ? target->parent() : nullptr; p; p = p->parent()) {
            const int n = ItemController::itemNumber(p->name(), "item_panel");
            if (n < 0) continue;
            char icon[16];
            std::snprintf(icon, sizeof icon, "image%03d", n);
            bringIconIntoReach(icon);
            if (!applies(icon)) return;
            exec({"tap", icon});
            exec({"frames", "3"});
            exec({"tap", icon});
            exec({"wait", "0.5"});
            const int s = ItemController::itemNumber(selected, "image");
            for (int guard = 0; s >= 0 && guard < 2 && !game().items().isUseItems[size_t(s)]; ++guard) {
                bringIconIntoReach(selected);
                if (!applies(selected)) return;
                exec({"tap", selected});
                exec({"wait", "0.5"});
            }
            return;
        }
    }

    // A step with nothing to do but look (an expect that the box is empty): there is nothing to replay.
    bool onlyChecks(const Step& step) const {
        for (size_t i = step.first; i <= step.last; ++i)
            if (walkthrough_.commands[i].words[0] != "expect" && walkthrough_.commands[i].words[0] != "wait")
                return false;
        return walkthrough_.commands[step.last].words.back() == "false";
    }

    bool leavesTitle(const Step& step) const {
        for (size_t i = step.first; i <= step.last; ++i) {
            const auto& w = walkthrough_.commands[i].words;
            if (w[0] == "tap" && (w[1] == "Start_button" || w[1] == "Continue_button")) return !step.wayOut;
        }
        return false;
    }

    void finish(RunStats& stats) {
        comment("the walkthrough from here, its steps that are not done yet");
        exec({"restart"});
        exec({"wait", "3"});
        if (applies("Continue_button")) {
            exec({"tap", "Continue_button"});
        } else {
            exec({"tap", "Start_button"});
            exec({"wait", "0.5"});
            if (applies("NewGame_yes_button")) exec({"tap", "NewGame_yes_button"});
        }
        exec({"wait", "4"});

        bool live = false; // a step has been played: what it started may still be running
        for (const Step& step : walkthrough_.steps) {
            // Read afresh each step: a load replaces the record.
            const GameData& record = *game().store().data;
            const auto& last = walkthrough_.commands[step.last].words;
            const bool hasField = last.size() == 4 && last[0] == "expect" && last[1] == "field";

            if (!step.wayOut && hasField) {
                const SaveField* f = findSaveField(last[2]);
                GameData want = record;
                if ((f && fieldFromText(want, *f, last[3]) &&
                     fieldToJson(want, *f) == fieldToJson(record, *f)) ||
                    supersededStep(last[2], record) || onlyChecks(step)) {
                    ++stats.stepsSkipped;
                    // Its effect may be saved before its sequence ends: give that the step's time.
                    if (live)
                        for (size_t i = step.first; i <= step.last; ++i)
                            if (walkthrough_.commands[i].words[0] == "wait")
                                exec(walkthrough_.commands[i].words);
                    continue;
                }
            }
            ++stats.stepsPlayed;
            live = true;
            if (view(game()) != std::pair<float, float>{step.viewX, step.viewY} && !leavesTitle(step))
                exec({"goto", number(step.viewX), number(step.viewY)});
            std::string selected; // the icon the step last tapped
            for (size_t i = step.first; i <= step.last; ++i) {
                const auto& w = walkthrough_.commands[i].words;
                // A step is done when its field is set; a field the walkthrough expects clear (an empty
                // slot) only describes its own box, which this run's box need not match.
                const bool marksProgress = i == step.last && w.size() == 4 && w[3] != "false";
                const bool endingChecked = step.wayOut && i >= step.titleFrom;
                if (w[0] == "expect" && !marksProgress && !endingChecked) {
                    comment("not checked here: " + join(w));
                    continue;
                }
                if (w[0] == "tap" && leavesTitle(step) &&
                    (w[1] == "Start_button" || w[1] == "Continue_button")) {
                    // The finish has left the title itself, by Continue or a new game: the walkthrough's
                    // own start would offer a new game over what the run reached.
                    comment("left the title already: " + join(w));
                    continue;
                }
                if (w[0] == "tap") {
                    // A sequence the run made unnecessary did not move the player: the tap is made where
                    // the walkthrough made it.
                    const auto [x, y] = walkthrough_.viewBefore[i];
                    if (!applies(w[1]) && view(game()) != std::pair<float, float>{x, y})
                        exec({"goto", number(x), number(y)});
                    if (!applies(w[1]) && w[1].find("batu_button") == std::string::npos) closePanels();
                    bringIconIntoReach(w[1]);
                    if (!applies(w[1])) openItemPanelFor(w[1], selected);
                    if (w[1].rfind("image", 0) == 0) selected = w[1];
                    if (!applies(w[1])) {
                        comment("does not apply here: " + join(w));
                        ++stats.tapsLeftOut;
                        continue;
                    }
                }
                exec(w);
            }
        }
    }

    std::string scriptText(int run, std::uint64_t gameSeed, const std::string& message) const {
        std::string first = message.empty() ? "passed" : "failed: " + message.substr(0, message.find('\n'));
        std::ostringstream script;
        script << "# explorer seed " << options_.seed << ", run " << run << " " << first << "\n";
        script << "# replay: terminus script THIS_FILE " << replayOptions(gameSeed) << "\n";
        for (const auto& l : lines_) script << l << "\n";
        std::istringstream lines(message);
        for (std::string l; std::getline(lines, l);) script << "# " << l << "\n";
        return script.str();
    }

    std::string writeScript(const std::string& directory, int run, const std::string& text) const {
        std::error_code ec;
        std::filesystem::create_directories(directory, ec);
        std::string path =
            (std::filesystem::path(directory) /
             ("explore-seed" + std::to_string(options_.seed) + "-run" + std::to_string(run) + ".tscript"))
                .string();
        std::ofstream file(path, std::ios::binary);
        file << text;
        file.close();
        return file ? path : "";
    }

    void reportFailure(int run, std::uint64_t gameSeed, const std::string& message) {
        const std::string text = scriptText(run, gameSeed, message);
        err_ << text;
        err_ << "explore: run " << run << " failed: " << message.substr(0, message.find('\n')) << "\n";
        if (std::string path = writeScript(options_.failureDirectory, run, text); !path.empty())
            err_ << "explore: the script above is " << path << "; replay it with: terminus script " << path
                 << " " << replayOptions(gameSeed) << "\n";
        else
            err_ << "explore: could not write the script to " << options_.failureDirectory << "\n";
    }

    ExploreOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    Walkthrough walkthrough_;
    Random choice_;
    std::unique_ptr<ScriptSession> session_;
    std::vector<std::string> lines_;
    std::ostringstream log_;
    std::FILE* partial_ = nullptr;
    ScreenSize screen_; // the run's screen; the walkthrough's own run is on the reference one
};

} // namespace

std::string defaultWalkthroughPath(const std::string& assetsDirectory) {
    std::filesystem::path assets(assetsDirectory);
    if (!assets.has_filename()) assets = assets.parent_path(); // "assets/"
    return (assets.parent_path() / "tests" / "scenarios" / "walkthrough.tscript").string();
}

int explore(const ExploreOptions& options, std::ostream& out, std::ostream& err) {
    Explorer explorer(options, out, err);
    return explorer.run();
}

} // namespace terminus
