#include "state/game_data_manager.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace terminus {

GameDataManager* GameDataManager::instance = nullptr;

std::string utcTimeStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

GameDataManager::GameDataManager(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow)
    : data(std::make_unique<GameData>()), files_(files), log_(log), dataDirectory_(std::move(dataDirectory)),
      utcNow_(utcNow ? std::move(utcNow) : Clock(utcTimeStamp)) {}

GameDataManager::~GameDataManager() {
    if (instance == this) instance = nullptr;
}

void GameDataManager::Awake() {
    if (instance && instance != this) {
        removed_ = true;
        return;
    }
    instance = this;
}

std::string GameDataManager::GetFilePath(const std::string& fileName) const {
    return dataDirectory_ + "/" + fileName;
}

struct GameDataManager::Backup {
    bool good = false;
    std::string problem; // why it is not, when it is there
    bool present = false;
    bool unreadable = false; // there, but it could not be read: not damage
    std::vector<std::string> warnings;
};

namespace {

// The system's last words on a failure ("Permission denied"), for the player.
std::string reason(const std::string& error) {
    auto colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

// A text that parses is a save only when it carries most of one: `{}` or another file's object is not.
std::string problemOf(const LoadReport& report) {
    if (!report.ok) return report.error;
    return notASave(report).value_or("");
}

} // namespace

GameDataManager::SaveRead GameDataManager::readSave(const std::string& name) {
    const std::string path = GetFilePath(name);
    FileResult read = files_.readFile(path, readBuffer_, kSaveSizeLimit);
    // A read can fail for a moment (a busy disk) on a good save, so it is tried again; one that fails
    // twice (no permission, a failing disk) is still no sign of a damaged file, and the file is left be.
    if (!read && read.kind == FileResult::Kind::Failed) {
        log_.warning("Could not read " + path + " (" + read.error + "); trying once more.");
        read = files_.readFile(path, readBuffer_, kSaveSizeLimit);
    }
    if (read) return {readBuffer_.empty() ? "the file is empty" : ""};
    switch (read.kind) {
    case FileResult::Kind::NotRegular: return {"it is not a regular file"};
    case FileResult::Kind::TooLarge:
        return {"it is larger than " + std::to_string(kSaveSizeLimit >> 20) + " MiB, far more than any save"};
    case FileResult::Kind::Failed: return {read.error, true};
    default: return {read.error};
    }
}

GameDataManager::Backup GameDataManager::readBackup(GameData& into) {
    Backup b;
    const std::string backup = file + ".bak";
    if (!files_.exists(GetFilePath(backup))) return b;
    b.present = true;
    SaveRead read = readSave(backup);
    b.problem = read.problem;
    b.unreadable = read.unreadable;
    if (!b.problem.empty()) return b;
    LoadReport report = parseGameData(readBuffer_, into);
    b.problem = problemOf(report);
    if (!b.problem.empty()) return b;
    b.good = true;
    b.warnings = std::move(report.warnings);
    return b;
}

void GameDataManager::Load() {
    if (removed_) return;
    // The start-up saves and loads again within one event; what it saved must not be read back stale.
    if (pending_) write(false);
    if (!swept_) {
        sweepStrays();
        swept_ = true;
    }
    const std::string path = GetFilePath(file);
    if (!files_.exists(path)) {
        // No save and no backup: a first start, not worth a message. A backup without a save is a
        // recovery that a kill or a full disk cut short, and the backup is still the player's progress.
        if (files_.exists(GetFilePath(file + ".bak")))
            recover("", true);
        else
            data = std::make_unique<GameData>();
        return;
    }

    SaveRead read = readSave(file);
    if (read.unreadable) {
        cannotRead(read.problem);
        return;
    }
    std::string problem = read.problem;
    if (problem.empty()) {
        auto fresh = std::make_unique<GameData>();
        LoadReport report = parseGameData(readBuffer_, *fresh);
        problem = problemOf(report);
        if (problem.empty()) {
            unreadable_.clear();
            for (const std::string& warning : report.warnings)
                log_.warning("Save file " + path + ": " + warning + ".");
            data = std::move(fresh);
            if (!backedUp_) {
                // Taken from the bytes just read and found good, never from the record in memory; durable,
                // since it is what a damaged save falls back to.
                std::string warning;
                FileResult r =
                    replaceFile(files_, dataDirectory_, file + ".bak", readBuffer_, {true, true}, &warning);
                if (!r)
                    log_.error("Could not back up the save to " + file + ".bak: " + r.error + ".");
                else if (!warning.empty())
                    log_.error("Backed up the save to " + file +
                               ".bak, but it may not survive a power loss: " + warning + ".");
                backedUp_ = bool(r);
            }
            return;
        }
    }
    recover(problem, false);
}

// The save is there but the system will not hand it over: the player's progress is in it all the same.
// Nothing moves, nothing is written over it or over the backup in this run, and the game plays on from
// the backup (or a new game) with every save refused, as on a full disk.
void GameDataManager::cannotRead(const std::string& why) {
    const std::string path = GetFilePath(file);
    const std::string bak = file + ".bak";
    auto fresh = std::make_unique<GameData>();
    Backup backup = readBackup(*fresh);
    if (!backup.good) fresh = std::make_unique<GameData>();
    data = std::move(fresh);
    backedUp_ = true;
    unreadableWhy_ = reason(why);
    unreadable_ = path + " is there but cannot be read (" + unreadableWhy_ + ")";
    for (const std::string& warning : backup.warnings)
        log_.warning("Save file " + GetFilePath(bak) + ": " + warning + ".");
    log_.warning("Save file " + path + " cannot be read (" + why +
                 "); it is left as it is and nothing is saved over it in this run; " +
                 (backup.good ? "playing on from " + bak : "started from defaults") + ".");
    notify("Your saved game cannot be read just now (" + reason(why) +
           "). It is left as it is, and nothing is saved in this game, so it is not lost. Play goes on " +
           (backup.good ? "from the copy made when the game last started" : "from a new game") +
           "; start the game again once the file can be read.");
}

// Every step leaves the folder in a state from which the next start reaches the same end: the backup is
// looked at before anything moves, the damaged save is only moved aside, and the backup is touched by
// nothing but its own keeping aside when it is damaged too.
void GameDataManager::recover(const std::string& problem, bool saveMissing) {
    const std::string path = GetFilePath(file);
    auto fresh = std::make_unique<GameData>();
    Backup backup = readBackup(*fresh);
    if (!backup.good) fresh = std::make_unique<GameData>();

    std::string aside = saveMissing ? "" : keepAside(file);
    const std::string bak = file + ".bak";
    std::string outcome;
    std::string bakAside;
    if (backup.good) {
        outcome = "loaded " + bak;
    } else if (backup.unreadable) {
        // The backup is the player's progress now and may read again later: it stays, and nothing is
        // saved in this run that the next start could take for newer.
        outcome = bak + " cannot be read (" + backup.problem +
                  "); it is left as it is and nothing is saved in this run; started from defaults";
        unreadableWhy_ = reason(backup.problem);
        unreadable_ = GetFilePath(bak) + ", the backup of the save, cannot be read (" + unreadableWhy_ + ")";
        backedUp_ = true;
    } else if (backup.present) {
        bakAside = keepAside(bak);
        outcome = bak + " is damaged too (" + backup.problem + "); " + bakAside + "; started from defaults";
    } else {
        outcome = "there is no " + bak + "; started from defaults";
    }
    data = std::move(fresh);
    for (const std::string& warning : backup.warnings)
        log_.warning("Save file " + GetFilePath(bak) + ": " + warning + ".");
    if (saveMissing)
        log_.warning("Save file " + path + " is missing but " + bak +
                     " is there (a recovery was cut short); " + outcome + ".");
    else
        log_.warning("Save file " + path + " is damaged (" + problem + "); " + aside + "; " + outcome + ".");
    if (damagedKept_ > 0) pruneDamaged();

    if (backup.good) {
        // The backup stays the last good state for the rest of this run: a later load of the save made
        // from it must not replace it.
        backedUp_ = true;
        // Put a whole save back at once, durably: until it is on disk the backup is all there is.
        write(true);
        if (!saveMissing)
            notify("Your saved game was damaged. The game went back to the copy made when it last started, "
                   "so the latest steps may have to be made again.");
        return;
    }
    if (backup.unreadable) {
        notify(std::string("Your saved game ") + (saveMissing ? "is missing" : "was damaged") +
               ", and the copy made when the game last started cannot be read just now (" +
               reason(backup.problem) +
               "). Both are kept, and nothing is saved in this game; start the game again once the copy "
               "can be read.");
        return;
    }
    std::string kept;
    for (const std::string* a : {&aside, &bakAside})
        if (a->rfind("kept aside as ", 0) == 0) kept += (kept.empty() ? "" : " and ") + a->substr(14);
    notify("Your saved game could not be read, so a new game has begun." +
           (kept.empty() ? std::string()
                         : " The damaged files are kept in " + dataDirectory_ + " as " + kept + "."));
}

std::string GameDataManager::keepAside(const std::string& name) {
    std::string error;
    const std::string kept = terminus::keepAside(files_, dataDirectory_, name, utcNow_(), error);
    return kept.empty() ? "could not keep it aside (" + error + ")" : "kept aside as " + kept;
}

// Keeps the newest damaged files of each kind, and of the saves an import replaced; their names sort by
// the time they were kept aside.
void GameDataManager::pruneDamaged() {
    std::vector<std::string> names;
    if (!files_.list(dataDirectory_, names)) return;
    for (const std::string& kind : {file + ".corrupt-", file + ".bak.corrupt-", file + ".before-import-"}) {
        std::vector<std::string> kept;
        for (const std::string& n : names)
            if (n.rfind(kind, 0) == 0) kept.push_back(n);
        // "...Z-10" is newer than "...Z-9": the time, then the number added to it.
        auto order = [&](const std::string& n) {
            std::string rest = n.substr(kind.size());
            auto dash = rest.find('-');
            int serial = dash == std::string::npos ? 0 : std::atoi(rest.c_str() + dash + 1);
            return std::pair(rest.substr(0, dash), serial);
        };
        std::sort(kept.begin(), kept.end(),
                  [&](const std::string& a, const std::string& b) { return order(a) < order(b); });
        for (size_t i = 0; i + size_t(damagedKept_) < kept.size(); ++i) files_.remove(GetFilePath(kept[i]));
    }
}

// Temp files a kill left behind, of the save and of every file beside it ("NAME.tmp-<pid>-<n>"). Only one
// game holds the folder, so none of them is being written.
void GameDataManager::sweepStrays() {
    std::vector<std::string> names;
    if (!files_.list(dataDirectory_, names)) return;
    for (const std::string& n : names) {
        auto t = n.rfind(".tmp-");
        bool stray =
            t != std::string::npos && t > 0 && n.find_first_not_of("0123456789-", t + 5) == std::string::npos;
        // The fixed names of older builds.
        stray = stray || n == file + ".tmp" || n == file + ".bak.tmp";
        if (stray) files_.remove(GetFilePath(n));
    }
}

void GameDataManager::notify(std::string text) {
    if (std::find(noticed_.begin(), noticed_.end(), text) != noticed_.end()) return;
    noticed_.push_back(text);
    notices_.push_back(std::move(text));
}

std::string GameDataManager::Import(std::string_view text) {
    if (removed_) return "the game is closing";
    // The same checks as a load's (docs/saves.md): what a load would keep aside is never put in place.
    if (text.empty()) return "the file is empty";
    if (text.size() > kSaveSizeLimit)
        return "it is larger than " + std::to_string(kSaveSizeLimit >> 20) + " MiB, far more than any save";
    auto fresh = std::make_unique<GameData>();
    LoadReport report = parseGameData(text, *fresh);
    if (std::string problem = problemOf(report); !problem.empty()) return problem;
    if (!unreadable_.empty())
        return "it could not be written: the save in place cannot be read: " + unreadableWhy_;

    // The save it replaces is kept first, durably, so that an import can be undone by hand. A damaged
    // file in its place (a folder, an empty file) holds nothing to keep.
    std::string keptAs;
    if (files_.exists(GetFilePath(file))) {
        SaveRead current = readSave(file);
        if (current.unreadable)
            return "it could not be written: the save in place cannot be read: " + reason(current.problem);
        if (current.problem.empty()) {
            keptAs = unusedName(files_, dataDirectory_, file + ".before-import-" + utcNow_());
            if (keptAs.empty()) return "it could not be written: every name for the save in place is taken";
            FileResult kept = replaceFile(files_, dataDirectory_, keptAs, readBuffer_, {true, true});
            if (!kept) return "it could not be written: " + kept.error;
        }
    }

    std::string written;
    serializeGameData(*fresh, written);
    std::string warning;
    FileResult r = replaceFile(files_, dataDirectory_, file, written, {true, true}, &warning);
    if (!r) {
        if (!keptAs.empty()) files_.remove(GetFilePath(keptAs));
        return "it could not be written: " + r.error;
    }
    for (const std::string& w : report.warnings) log_.warning("Imported save: " + w + ".");
    if (!keptAs.empty()) log_.info("The save the import replaced is kept as " + GetFilePath(keptAs) + ".");
    if (!warning.empty())
        log_.error("Imported the save to " + GetFilePath(file) +
                   ", but it may not survive a power loss: " + warning + ".");
    if (damagedKept_ > 0) pruneDamaged();
    // What waited for the end of the event was the replaced game's.
    pending_ = false;
    Load();
    return "";
}

void GameDataManager::Save() {
    if (removed_) return;
    if (eventDepth_ > 0)
        pending_ = true;
    else
        write(false);
}

void GameDataManager::endEvent() {
    // An end with no event open writes what is pending: the driver's `restart` swaps the game inside
    // a command, and the new game sees only the command's end.
    if (eventDepth_ > 0) --eventDepth_;
    if (eventDepth_ == 0 && pending_) write(false);
}

void GameDataManager::abandonEvent() {
    if (eventDepth_ > 0) --eventDepth_;
}

void GameDataManager::OnApplicationPause(bool pause) {
    if (pause) write(true);
}

void GameDataManager::OnApplicationQuit() {
    write(true);
}

void GameDataManager::write(bool durable) {
    if (removed_) return;
    // Whatever happens to this write, the record it carries is the latest: a failure is logged once, and
    // the next save tries again, rather than every end of event after it.
    pending_ = false;
    for (const std::string& late : files_.takeLateSyncErrors())
        log_.error("A save made earlier may not survive a power loss: " + late + ".");
    if (!unreadable_.empty()) {
        log_.error("Could not save " + GetFilePath(file) + ": " + unreadable_ +
                   ", and nothing is saved over it in this run.");
        return;
    }
    writer_.write(*data, saveBuffer_);
    std::string warning;
    FileResult r =
        replaceFile(files_, dataDirectory_, file, saveBuffer_, {durable, true, !durable}, &warning);
    if (!r) {
        log_.error("Could not save " + GetFilePath(file) + ": " + r.error + "; the previous save is kept.");
        if (!saveFailing_) {
            saveFailing_ = true;
            // The reason is the system's last words on it ("No space left on device").
            notices_.push_back(
                "The game could not be saved (" + reason(r.error) +
                "). Your progress is kept while the game runs, and every next step tries again.");
        }
        return;
    }
    if (saveFailing_) {
        saveFailing_ = false;
        notices_.push_back("The game is saved again.");
    }
    if (!warning.empty())
        log_.error("Saved " + GetFilePath(file) + ", but it may not survive a power loss: " + warning + ".");
}

} // namespace terminus
