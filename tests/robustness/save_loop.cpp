// Plays and saves in a loop until it is killed; the kill test runs it and checks what it leaves.
//
// Usage: terminus_save_loop DATA_DIR RUN SEED [STEPS]
//
// Every save the game makes is announced in DATA_DIR/journal.txt (see save_records.hpp) before the
// rename that puts it in place, so whoever kills the loop knows which texts may be in player.txt.

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/files.hpp"
#include "platform/services.hpp"
#include "save_records.hpp"
#include "state/game_data_manager.hpp"

namespace terminus::robustness {
namespace {

class Journal {
public:
    explicit Journal(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)) {
        if (fd_ < 0) {
            std::fprintf(stderr, "save loop: cannot open %s: %s\n", path.c_str(), std::strerror(errno));
            std::exit(2);
        }
    }
    ~Journal() { ::close(fd_); }

    // One write() a line: a kill can cut the loop between two lines, never inside one.
    void line(const std::string& text) {
        std::string l = text + "\n";
        if (::write(fd_, l.data(), l.size()) != ssize_t(l.size())) {
            std::fprintf(stderr, "save loop: cannot write the journal: %s\n", std::strerror(errno));
            std::exit(2);
        }
    }

private:
    int fd_;
};

// The real files, with every save of player.txt announced in the journal just before its rename.
class JournalingFileSystem : public FileSystem {
public:
    JournalingFileSystem(Journal& journal, const std::string& dataDirectory)
        : journal_(journal), save_(dataDirectory + "/player.txt"),
          temp_(dataDirectory + "/" + tempPrefix("player.txt")) {}

    bool exists(const std::string& path) override { return real_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        return real_.readFile(path, out, limit);
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        auto file = real_.createNew(path, error);
        if (!file || path.rfind(temp_, 0) != 0) return file;
        pending_.clear();
        return std::make_unique<Tee>(std::move(file), pending_);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        const bool save = from.rfind(temp_, 0) == 0 && to == save_;
        if (save)
            journal_.line("W " + std::to_string(textHash(pending_)) + " " + std::to_string(pending_.size()));
        FileResult renamed = real_.rename(from, to);
        if (save && renamed) journal_.line("R");
        return renamed;
    }
    FileResult remove(const std::string& path) override { return real_.remove(path); }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        return real_.list(dir, names);
    }
    FileResult syncDirectory(const std::string& dir) override { return real_.syncDirectory(dir); }
    FileResult makeDirectories(const std::string& dir) override { return real_.makeDirectories(dir); }
    // The real worker: the kills land while it syncs too.
    void syncLater(const std::string& dir, const std::string& path) override { real_.syncLater(dir, path); }
    std::vector<std::string> takeLateSyncErrors() override { return real_.takeLateSyncErrors(); }

private:
    // Keeps a copy of what goes into the temp file.
    class Tee : public WritableFile {
    public:
        Tee(std::unique_ptr<WritableFile> real, std::string& copy) : real_(std::move(real)), copy_(copy) {}
        FileResult write(std::string_view data) override {
            copy_.append(data);
            return real_->write(data);
        }
        FileResult sync() override { return real_->sync(); }
        FileResult close() override { return real_->close(); }

    private:
        std::unique_ptr<WritableFile> real_;
        std::string& copy_;
    };

    Journal& journal_;
    PosixFileSystem real_{1}; // the worker syncs within a millisecond, so that kills land in its syncs
    std::string save_, temp_;
    std::string pending_;
};

// Warnings and errors go to the journal; the kill test holds those of the save store against the loop.
class JournalingLog : public LogSink {
public:
    explicit JournalingLog(Journal& journal) : journal_(journal) {}
    void log(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Info) return;
        std::string flat(text);
        for (char& c : flat)
            if (c == '\n') c = ' ';
        journal_.line(std::string("L ") + logLevelName(level) + " " + flat);
    }

private:
    Journal& journal_;
};

bool parseCount(const char* text, std::uint64_t& out) {
    std::string_view s = text;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Taps one of the arrows on screen, as a player walking about; where none shows, steps to the entrance.
void walk(Game& game, Random& random) {
    PanelManager& pm = game.panels();
    SceneObject* arrows[] = {pm.left_arrow, pm.right_arrow, pm.back_arrow};
    SceneObject* shown[3];
    int count = 0;
    for (SceneObject* a : arrows)
        if (a && a->activeInHierarchy()) shown[count++] = a;
    if (count == 0) {
        pm.SetView(-1700, -1700);
        pm.SetArrows();
        return;
    }
    SceneObject* arrow = shown[random.range(0, count)];
    game.tap(Scene::screenCentre(*arrow, game.engine().screen()));
}

int run(int argc, char** argv) {
    std::uint64_t runNumber = 0, seed = 0, steps = UINT64_MAX;
    if (argc < 4 || argc > 5 || !parseCount(argv[2], runNumber) || !parseCount(argv[3], seed) ||
        (argc == 5 && !parseCount(argv[4], steps)) || runNumber >= (1u << 24)) {
        std::fprintf(stderr, "usage: terminus_save_loop DATA_DIR RUN SEED [STEPS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    Journal journal(dir + "/" + std::string(kJournalName));
    JournalingFileSystem files(journal, dir);
    JournalingLog log(journal);
    Random gameRandom(seed);
    Services services;
    services.files = &files;
    services.log = &log;
    services.random = &gameRandom;
    services.dataDirectory = dir;

    Game game(services);
    if (!game.ok()) {
        for (const std::string& e : game.errors()) std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    journal.line("C");
    game.start();
    journal.line("S");

    Random random(seed ^ 0x5ca1ab1eULL);
    std::uint32_t step = 0;
    GameDataManager& store = game.store();
    for (std::uint64_t n = 0; n < steps; ++n) {
        int roll = random.range(0, 100);
        if (roll < 60 && step < (1u << 24)) {
            // A whole new record: the common case, so most kills land in or near a save.
            journal.line("K " + std::to_string(runNumber) + " " + std::to_string(step));
            *store.data = recordFor(std::uint32_t(runNumber), step++);
            store.Save();
        } else if (roll < 75) {
            walk(game, random);
        } else if (roll < 80) {
            game.pause(true);
            game.pause(false);
        } else if (roll < 88) {
            for (int f = random.range(1, 6); f > 0; --f) game.frame(1.0f / 60);
        } else if (roll < 93) {
            store.Load();
        } else {
            // One flag flipped and saved, as most game actions do.
            store.data->isSc[random.range(0, 32)] ^= true;
            store.Save();
        }
    }
    game.quit();
    return 0;
}

} // namespace
} // namespace terminus::robustness

int main(int argc, char** argv) {
    return terminus::robustness::run(argc, argv);
}
