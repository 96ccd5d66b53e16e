#include "state/game_data_manager.hpp"

#include <chrono>
#include <ctime>

namespace terminus {

GameDataManager* GameDataManager::instance = nullptr;

namespace {

std::string fileNameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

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

void GameDataManager::Load() {
    if (removed_) return;
    // The start-up saves and loads again within one event; what it saved must not be read back stale.
    if (pending_) write(false);
    auto fresh = std::make_unique<GameData>();
    const std::string path = GetFilePath(file);
    // A first start has no save yet; that is not worth a message.
    if (!files_.exists(path)) {
        data = std::move(fresh);
        return;
    }

    std::string problem;
    FileResult read = files_.readAll(path, readBuffer_);
    // A read can fail for a moment (a busy disk) on a good save; only a second failure counts as damage,
    // since setting the file aside would start the player from the backup's older progress.
    if (!read) {
        log_.warning("Could not read " + path + " (" + read.error + "); trying once more.");
        read = files_.readAll(path, readBuffer_);
    }
    if (!read) {
        problem = read.error;
    } else if (readBuffer_.empty()) {
        // An empty save is what a crash in the middle of the old truncate-and-write left behind; it is
        // damage, not a fresh game.
        problem = "the file is empty";
    } else {
        LoadReport report = parseGameData(readBuffer_, *fresh);
        if (report.ok) {
            for (const std::string& warning : report.warnings)
                log_.warning("Save file " + path + ": " + warning + ".");
            data = std::move(fresh);
            if (!backedUp_) {
                std::string error;
                if (writeAtomically(file + ".bak", readBuffer_, false, error))
                    backedUp_ = true;
                else
                    log_.error("Could not back up the save to " + file + ".bak: " + error + ".");
            }
            return;
        }
        problem = report.error;
    }

    std::string aside = keepAside(path);
    bool fromBackup = false;
    std::string outcome = recoverFromBackup(fromBackup);
    log_.warning("Save file " + path + " is damaged (" + problem + "); " + aside + "; " + outcome + ".");
    // Put a whole save back at once: with no player.txt, a kill before the next save would make the
    // next start look like a first start and pass over the good backup.
    if (fromBackup) write(false);
}

std::string GameDataManager::keepAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + utcNow_();
    std::string target = base;
    // Two damaged files in the same second must not overwrite each other.
    for (int n = 1; files_.exists(target); ++n) {
        if (n > 999) return "could not keep it aside (every name up to " + fileNameOf(target) + " is taken)";
        target = base + "-" + std::to_string(n);
    }
    if (FileResult moved = files_.rename(path, target); !moved)
        return "could not keep it aside (" + moved.error + ")";
    return "kept aside as " + fileNameOf(target);
}

std::string GameDataManager::recoverFromBackup(bool& fromBackup) {
    fromBackup = false;
    auto fresh = std::make_unique<GameData>();
    const std::string backup = file + ".bak";
    const std::string path = GetFilePath(backup);
    std::string outcome = "started from defaults";
    std::vector<std::string> warnings;
    if (files_.exists(path)) {
        if (FileResult read = files_.readAll(path, readBuffer_); !read) {
            outcome = "could not read " + backup + " (" + read.error + "); started from defaults";
        } else if (readBuffer_.empty()) {
            outcome = backup + " is empty; started from defaults";
        } else if (LoadReport report = parseGameData(readBuffer_, *fresh); !report.ok) {
            outcome = backup + " is damaged too (" + report.error + "); started from defaults";
        } else {
            outcome = "loaded " + backup;
            warnings = std::move(report.warnings);
            fromBackup = true;
        }
    }
    data = std::move(fresh);
    for (const std::string& warning : warnings) log_.warning("Save file " + path + ": " + warning + ".");
    return outcome;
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
    writer_.write(*data, saveBuffer_);
    std::string error;
    bool replaced = writeAtomically(file, saveBuffer_, durable, error);
    if (!replaced)
        log_.error("Could not save " + GetFilePath(file) + ": " + error + "; the previous save is kept.");
    else if (!error.empty())
        log_.error("Saved " + GetFilePath(file) + ", but it may not survive a power loss: " + error + ".");
}

// Returns whether `name` now holds `text`. `error` is also set when the file was replaced but the
// folder could not be synced.
bool GameDataManager::writeAtomically(const std::string& name, std::string_view text, bool durable,
                                      std::string& error) {
    const std::string path = GetFilePath(name);
    const std::string temp = path + ".tmp";
    FileResult opened;
    std::unique_ptr<WritableFile> out = files_.openForWrite(temp, opened);
    // The folder is made only when the first save finds it missing; every later save skips the check.
    if (!out && !files_.exists(dataDirectory_)) {
        if (FileResult made = files_.makeDirectories(dataDirectory_); !made) {
            error = made.error;
            return false;
        }
        out = files_.openForWrite(temp, opened);
    }
    if (!out) {
        error = opened.error.empty() ? "cannot create " + temp : opened.error;
        return false;
    }
    FileResult written = out->write(text);
    if (written && durable) written = out->sync();
    // Closed even after a failed write; a failed close may mean the data never reached the disk.
    FileResult closed = out->close();
    if (!written || !closed) {
        error = !written ? written.error : closed.error;
        return false;
    }
    if (FileResult renamed = files_.rename(temp, path); !renamed) {
        error = renamed.error;
        return false;
    }
    if (durable) {
        if (FileResult synced = files_.syncDirectory(dataDirectory_); !synced) error = synced.error;
    }
    return true;
}

} // namespace terminus
