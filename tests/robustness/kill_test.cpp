// Kills the save loop with SIGKILL at seeded random moments, again and again on the same data folder,
// and after every kill checks what a phone would find at the next start:
//   - player.txt loads, with no warning, and is exactly a text our writer produces;
//   - it is the last save that the loop saw through, or the one it was putting in place when it died
//     (never an older one, never a mix of two, never one cut short);
//   - player.txt.bak, when there is one, is whole too, and no player.txt.corrupt-* file has appeared;
//   - the save store logged no warning or error.
//
// Usage: terminus_kill_test --loop PATH --dir DIR [--kills N] [--seed S] [--window-ms MS]
//
// Each run starts from what the previous kill left, so the start-up load after a kill is tried too.
//
// With --recovery every start finds a damaged player.txt and a good player.txt.bak, and the kills land in
// the start-up itself, one to three in a row on the same folder: after each, a start on a copy of what it
// left must have the backup's progress, and no damaged file may be lost.

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "platform/files.hpp"
#include "platform/services.hpp"
#include "save_records.hpp"
#include "state/game_data_manager.hpp"

extern char** environ;

namespace terminus::robustness {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string loop;
    fs::path dir;
    std::uint64_t kills = 250;
    std::uint64_t seed = 1;
    std::uint64_t windowMs = 30; // how long after start-up a kill may come
    bool recovery = false;
};

bool parseCount(std::string_view s, std::uint64_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view key = argv[i], value = argv[i + 1];
        bool ok = true;
        if (key == "--loop")
            o.loop = value;
        else if (key == "--dir")
            o.dir = value;
        else if (key == "--kills")
            ok = parseCount(value, o.kills);
        else if (key == "--seed")
            ok = parseCount(value, o.seed);
        else if (key == "--window-ms")
            ok = parseCount(value, o.windowMs) && o.windowMs > 0;
        else if (key == "--recovery")
            ok = o.recovery = value == "on";
        else
            ok = false;
        if (!ok) return false;
    }
    return argc % 2 == 1 && !o.loop.empty() && !o.dir.empty();
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string describe(const std::optional<std::uint64_t>& hash) {
    return hash ? "the save " + std::to_string(*hash) : std::string("no file");
}

// What one run of the loop wrote in its journal.
struct Journal {
    bool started = false;
    std::optional<std::uint64_t> lastRenamed; // the last save whose rename returned
    std::optional<std::uint64_t> inFlight;    // announced after that, rename not known to have returned
    std::string lastLine;                     // "K", "W", "R", ... where the loop died
    std::optional<std::pair<std::uint64_t, std::uint64_t>> lastRecord; // the last K
    std::vector<std::string> problems;                                 // the store's L lines
    std::vector<std::uint64_t> announced;                              // every W
    std::uint64_t saves = 0;
};

Journal readJournal(const std::string& text) {
    Journal j;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        j.lastLine = line.substr(0, 1);
        std::istringstream words(line.substr(1));
        if (line[0] == 'S') {
            j.started = true;
        } else if (line[0] == 'K') {
            std::uint64_t run = 0, step = 0;
            words >> run >> step;
            j.lastRecord = {run, step};
        } else if (line[0] == 'W') {
            std::uint64_t hash = 0;
            words >> hash;
            j.inFlight = hash;
            j.announced.push_back(hash);
        } else if (line[0] == 'R') {
            j.lastRenamed = j.inFlight;
            j.inFlight.reset();
            ++j.saves;
        } else if (line[0] == 'L' && line.find("player.txt") != std::string::npos) {
            // Every message of the save store names the file; the rest of the game's are not ours here.
            j.problems.push_back(line.substr(2));
        }
    }
    return j;
}

class KillTest {
public:
    explicit KillTest(Options options) : o_(std::move(options)), random_(o_.seed) {}

    int run() {
        std::error_code ec;
        fs::remove_all(o_.dir, ec);
        fs::create_directories(o_.dir, ec);
        if (ec) return fail("cannot create " + o_.dir.string() + ": " + ec.message());
        auto begin = Clock::now();
        if (o_.recovery) {
            for (std::uint64_t kill = 0; kill < o_.kills; ++kill)
                if (!recoveryOnce(kill)) return 1;
            double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
            std::printf(
                "kill test: %llu kills during starts on a damaged save in %.1f s (seed %llu): %llu before "
                "the damaged save was touched, %llu after it was kept aside and before the save was "
                "put back, %llu later; the start-up takes about %lld us\n",
                ull(o_.kills), seconds, ull(o_.seed), ull(beforeAside_), ull(inWindow_), ull(afterPutBack_),
                static_cast<long long>(startUpMicros_));
            std::printf("%llu passed, 0 failed\n", ull(o_.kills));
            return 0;
        }
        for (std::uint64_t kill = 0; kill < o_.kills; ++kill) {
            if (!once(kill)) return 1;
        }
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        std::printf(
            "kill test: %llu kills in %.1f s (seed %llu): %llu during start-up, %llu in the middle of "
            "a save (%llu of them just after the rename), %llu between saves; %llu saves made, %zu distinct "
            "saves "
            "found after a kill\n",
            ull(o_.kills), seconds, ull(o_.seed), ull(duringStartUp_), ull(duringSave_),
            ull(renamedUnreported_), ull(betweenSaves_), ull(saves_), found_.size());
        std::printf("%llu passed, 0 failed\n", ull(o_.kills));
        return 0;
    }

private:
    static unsigned long long ull(std::uint64_t v) { return v; }

    int fail(const std::string& message) {
        std::fprintf(stderr, "kill test: %s\n", message.c_str());
        std::printf("0 passed, 1 failed\n");
        return 1;
    }

    bool failKill(std::uint64_t kill, const std::string& message) {
        const std::string log = readFile(o_.dir / "loop.log").value_or("");
        fail("kill " + std::to_string(kill) + " (seed " + std::to_string(o_.seed) + "): " + message +
             "\nThe data folder is left as it was: " + o_.dir.string() +
             (log.empty() ? "" : "\n--- the loop's output\n" + log));
        return false;
    }

    pid_t spawn(std::uint64_t kill, const char* steps = nullptr) {
        const std::string dir = o_.dir.string(), logPath = (o_.dir / "loop.log").string();
        const std::string runText = std::to_string(kill % (1u << 24));
        const std::string seedText = std::to_string(mix(o_.seed + kill));
        char* args[] = {const_cast<char*>(o_.loop.c_str()), const_cast<char*>(dir.c_str()),
                        const_cast<char*>(runText.c_str()), const_cast<char*>(seedText.c_str()),
                        const_cast<char*>(steps),           nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, o_.loop.c_str(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        return rc == 0 ? pid : -1;
    }

    // Waits until the loop says it has started; false when it ended first or took far too long.
    bool waitForStart(pid_t pid, const fs::path& journal, int& status, bool& ended) {
        auto deadline = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return false;
            }
            // Only the start-up's own saves come before the line, so the journal is short here.
            const std::string text = readFile(journal).value_or("");
            if (text.starts_with("S\n") || text.find("\nS\n") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    bool once(std::uint64_t kill) {
        const fs::path journalPath = o_.dir / std::string(kJournalName);
        std::error_code ec;
        fs::remove(journalPath, ec);
        const auto previous = current_;

        // A quarter of the kills come during start-up (load, backup, the first save), the rest while the
        // loop plays and saves.
        const bool early = startUpMicros_ > 0 && random_.range(0, 4) == 0;
        const std::int64_t delay =
            early ? random_.range(0, int(startUpMicros_)) : random_.range(0, int(o_.windowMs * 1000));
        auto spawned = Clock::now();
        pid_t pid = spawn(kill);
        if (pid < 0) return failKill(kill, std::string("cannot start the loop: ") + std::strerror(errno));
        int status = 0;
        bool ended = false;
        if (early) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        } else {
            if (!waitForStart(pid, journalPath, status, ended) && !ended) {
                ::kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return failKill(kill, "the loop did not start within a minute");
            }
            if (!ended) {
                auto started = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - spawned);
                // Start-up takes about as long each time; the largest seen bounds the early kills.
                startUpMicros_ = std::max<std::int64_t>(startUpMicros_, started.count());
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
            }
        }
        if (!ended) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
            return failKill(kill,
                            "the loop ended by itself (" +
                                (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                   : "signal " + std::to_string(WTERMSIG(status))) +
                                ")");

        const Journal journal = readJournal(readFile(journalPath).value_or(""));
        saves_ += journal.saves;
        announced_.insert(journal.announced.begin(), journal.announced.end());
        if (!journal.started)
            ++duringStartUp_;
        else if (journal.lastLine == "K" || journal.lastLine == "W")
            ++duringSave_;
        else
            ++betweenSaves_;
        if (!journal.problems.empty()) return failKill(kill, "the loop logged: " + journal.problems.front());

        for (const auto& entry : fs::directory_iterator(o_.dir, ec))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                return failKill(kill, "a damaged save was kept aside: " + entry.path().filename().string());

        // The file may be the last save whose rename returned (or, if there was none in this run, the
        // file as the previous kill left it), or the save whose rename was under way.
        std::set<std::optional<std::uint64_t>> allowed;
        allowed.insert(journal.lastRenamed ? journal.lastRenamed : previous);
        if (journal.inFlight) allowed.insert(journal.inFlight);

        const std::optional<std::string> save = readFile(o_.dir / "player.txt");
        std::optional<std::uint64_t> found;
        if (save) {
            if (std::string why = wholeSave(*save); !why.empty())
                return failKill(kill, "player.txt " + why + recordName(*save));
            found = textHash(*save);
        }
        if (!allowed.count(found)) {
            std::string want;
            for (const auto& a : allowed) want += (want.empty() ? "" : " or ") + describe(a);
            std::string last = journal.lastRecord ? " (the loop last set the record of run " +
                                                        std::to_string(journal.lastRecord->first) + " step " +
                                                        std::to_string(journal.lastRecord->second) + ")"
                                                  : "";
            return failKill(kill, "player.txt holds " + describe(found) + (save ? recordName(*save) : "") +
                                      ", but it should hold " + want + last);
        }
        if (found) found_.insert(*found);
        if (found && found == journal.inFlight) ++renamedUnreported_;
        current_ = found;

        if (const auto backup = readFile(o_.dir / "player.txt.bak")) {
            if (std::string why = wholeSave(*backup); !why.empty())
                return failKill(kill, "player.txt.bak " + why);
            if (!announced_.count(textHash(*backup)))
                return failKill(kill, "player.txt.bak is not a save the game ever made");
        }
        return true;
    }

    // The progress a recovery must keep: the backup's record (the start-up moves the remembered view to
    // the title, and that is all it changes).
    static GameData backupRecord() { return recordFor(kBackupRun, 7); }
    static constexpr std::uint32_t kBackupRun = 4242;
    static constexpr std::string_view kDamagedSave = "{\"isClear_m0\":tr";

    // Waits for the journal line `mark`; false when the loop ended first (`ended`) or took far too long.
    bool waitForLine(pid_t pid, const fs::path& journal, char mark, int& status, bool& ended) {
        auto deadline = Clock::now() + std::chrono::seconds(60);
        const std::string first = std::string(1, mark) + "\n", later = "\n" + first;
        while (Clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return false;
            }
            const std::string text = readFile(journal).value_or("");
            if (text.starts_with(first) || text.find(later) != std::string::npos) return true;
            // The recovery comes a few hundred microseconds after the line: no sleep may pass over it.
            std::this_thread::yield();
        }
        return false;
    }

    bool recoveryOnce(std::uint64_t kill) {
        std::error_code ec;
        // One to three kills in a row on the same folder, then a fresh damaged save.
        if (chainLeft_ == 0) {
            fs::remove_all(o_.dir, ec);
            fs::create_directories(o_.dir, ec);
            std::string backup;
            serializeGameData(backupRecord(), backup);
            std::ofstream(o_.dir / "player.txt", std::ios::binary) << kDamagedSave;
            std::ofstream(o_.dir / "player.txt.bak", std::ios::binary) << backup;
            chainLeft_ = std::uint64_t(random_.range(1, 4));
        }
        --chainLeft_;
        const fs::path journalPath = o_.dir / std::string(kJournalName);
        fs::remove(journalPath, ec);
        pid_t pid = spawn(kill, "0");
        if (pid < 0) return failKill(kill, std::string("cannot start the loop: ") + std::strerror(errno));
        int status = 0;
        bool ended = false;
        if (!waitForLine(pid, journalPath, 'C', status, ended) && !ended) {
            ::kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return failKill(kill, "the loop did not load its content within a minute");
        }
        if (!ended) {
            auto loaded = Clock::now();
            if (startUpMicros_ == 0) {
                // The first run goes to its end untouched: how long a start-up takes bounds the kills.
                waitpid(pid, &status, 0);
                ended = true;
                startUpMicros_ = std::max<std::int64_t>(
                    1, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - loaded).count());
            } else {
                // Half the kills in the first eighth of the start-up, where the load and the recovery are.
                const int window =
                    random_.range(0, 2) == 0 ? int(startUpMicros_) : int(startUpMicros_ / 8) + 1;
                std::this_thread::sleep_for(std::chrono::microseconds(random_.range(0, window)));
                ::kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) &&
            !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            return failKill(kill, "the loop failed (status " + std::to_string(status) + ")");

        bool aside = false, saveThere = fs::exists(o_.dir / "player.txt");
        for (const auto& entry : fs::directory_iterator(o_.dir, ec))
            aside = aside || entry.path().filename().string().starts_with("player.txt.corrupt-");
        if (!aside)
            ++beforeAside_;
        else if (!saveThere)
            ++inWindow_;
        else
            ++afterPutBack_;

        // The next start, on a copy, so that the chain goes on from what the kill itself left.
        const fs::path copy = o_.dir.string() + "-next";
        fs::remove_all(copy, ec);
        fs::copy(o_.dir, copy, ec);
        if (ec) return failKill(kill, "cannot copy the data folder: " + ec.message());
        PosixFileSystem files;
        RecordingLog log;
        GameData loaded;
        {
            GameDataManager next(files, log, copy.string());
            next.Load();
            loaded = *next.data;
        }
        GameData expected = backupRecord();
        expected.before_cameraXpos = loaded.before_cameraXpos;
        expected.before_cameraYpos = loaded.before_cameraYpos;
        if (!(loaded == expected))
            return failKill(kill, "the next start did not have the backup's progress" + recordName([&] {
                                      std::string t;
                                      serializeGameData(loaded, t);
                                      return t;
                                  }()));
        // The damaged save is never lost: in its place still, or kept aside.
        bool kept = false;
        for (const auto& entry : fs::directory_iterator(o_.dir, ec))
            kept = kept || (entry.is_regular_file() && readFile(entry.path()) == std::string(kDamagedSave));
        if (!kept) return failKill(kill, "the damaged save is gone");
        fs::remove_all(copy, ec);
        return true;
    }

    // Empty when `text` is a save our writer made: it parses without a warning and writes back the same.
    static std::string wholeSave(const std::string& text) {
        if (text.empty()) return "is empty";
        GameData record;
        LoadReport report = parseGameData(text, record);
        if (!report.ok) return "does not load (" + report.error + ")";
        if (!report.warnings.empty()) return "loads with a warning (" + report.warnings.front() + ")";
        std::string again;
        serializeGameData(record, again);
        if (again != text) return "is not a text our writer makes";
        return "";
    }

    // " (run R step S)" when the text is one of the loop's own records, to read failures by.
    static std::string recordName(const std::string& text) {
        GameData record;
        if (text.empty() || !parseGameData(text, record).ok) return "";
        const Vec3 first = record.itemPos[0];
        if (first.x < 0 || first.y < 0 || first.z != 0.25f) return "";
        auto run = std::uint32_t(first.x), step = std::uint32_t(first.y);
        GameData expected = recordFor(run, step);
        std::string same = expected == record ? "" : ", changed since";
        return " (run " + std::to_string(run) + " step " + std::to_string(step) + same + ")";
    }

    Options o_;
    Random random_;
    std::optional<std::uint64_t> current_; // what player.txt held after the last kill
    std::set<std::uint64_t> found_;        // what player.txt held after a kill
    std::set<std::uint64_t> announced_;    // every save the loop began to put in place
    std::int64_t startUpMicros_ = 0;
    std::uint64_t duringStartUp_ = 0, duringSave_ = 0, betweenSaves_ = 0, saves_ = 0;
    std::uint64_t renamedUnreported_ = 0; // killed after a rename, before the loop heard it return
    std::uint64_t chainLeft_ = 0;
    std::uint64_t beforeAside_ = 0, inWindow_ = 0, afterPutBack_ = 0;
};

} // namespace
} // namespace terminus::robustness

int main(int argc, char** argv) {
    terminus::robustness::Options options;
    if (!terminus::robustness::parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: terminus_kill_test --loop PATH --dir DIR [--kills N] [--seed S] "
                             "[--window-ms MS] [--recovery on]\n");
        return 2;
    }
    return terminus::robustness::KillTest(std::move(options)).run();
}
