#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "state/game_data.hpp"

namespace terminus {

// Owns the one GameData record and moves it between memory and `player.txt` in the data directory.
//
// A save never damages the previous one: it goes to a fresh temp file beside it and is renamed over the
// save. A save file that cannot be read or parsed is kept aside as `player.txt.corrupt-<UTC time>` and the
// game falls back to `player.txt.bak`, the copy taken at the first good load of each run, which stays the
// last good state until a save made from it is on disk. A save that is there but cannot be read (no
// permission, a disk error) is not damage: it is left as it is and nothing is saved over it in that run.
// No failure is thrown into the game; every one is logged, and those the player must know of are also
// handed out as notices. See docs/saves.md.
class GameDataManager {
public:
    // A save is about 10 kB; a file far beyond that is damage, and is never read whole.
    static constexpr std::size_t kSaveSizeLimit = 1u << 20;

    // The one live manager; other controllers reach the store through it.
    static GameDataManager* instance;

    int hoge = 0; // never read
    // The current record, replaced by every Load(). Never null.
    std::unique_ptr<GameData> data;
    std::string file = "player.txt";

    // Returns the current UTC time as e.g. "20261223T013045Z"; names the kept-aside damaged files.
    using Clock = std::function<std::string()>;

    GameDataManager(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow = {});
    ~GameDataManager();
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // Creation set-up. A manager that arrives while another is live removes itself; a removed manager
    // stands for a destroyed scene object and ignores every later call.
    void Awake();
    bool removed() const { return removed_; }

    // Replaces `data` by a fresh record filled from the save file; unsaved changes are lost. A save still
    // waiting for the end of the event is written first.
    void Load();
    // Writes `data` to the save file, at once or, inside an engine event, at the event's end. Its fsync is
    // left to the file system's worker (FileSystem::syncLater): the game saves after almost every action,
    // and no frame waits for the disk.
    void Save();
    void Hoge() {}
    // Pausing may be the last thing the app sees before it is killed, so that save is made durable.
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

    // Engine events: a tap, a frame, the start-up, a driver command. The composition root wraps each in
    // beginEvent() and endEvent(); inside, Save() only marks the record, and the end of the outermost
    // event writes it once, as the whole event left it. A player action, however many saves it makes,
    // then reaches the disk whole or not at all. Outside any event (a manager on its own, a test calling
    // a controller) Save() writes at once.
    void beginEvent() { ++eventDepth_; }
    void endEvent();
    // For an event cut short by an exception: the save stays pending for the next event's end, rather
    // than putting half an action on disk now.
    void abandonEvent();
    bool inEvent() const { return eventDepth_ > 0; }
    bool savePending() const { return pending_; }

    // What the player should be told, once each: a save that could not be read or written. The game
    // shows them on screen.
    std::vector<std::string> takeNotices() { return std::move(notices_); }
    // How many damaged files to keep aside (the newest); 0 keeps them all. The browser's storage is small.
    void setDamagedFilesKept(int count) { damagedKept_ = count; }

    // Replaces the save by `text`, a save file brought from elsewhere, read by the rules of a load. A text
    // that a load would take for damage (one with too few of a save's members included) is refused with
    // the reason, and the save and the record stay as they were. Otherwise the save in place is first
    // kept durably as `player.txt.before-import-<UTC time>`, then the record read from it is written
    // durably as the save and loaded. Returns "" or the reason; members that kept their default are
    // logged, as a load logs them.
    std::string Import(std::string_view text);

    std::string GetFilePath(const std::string& fileName) const;
    const std::string& dataDirectory() const { return dataDirectory_; }

private:
    struct Backup;
    struct SaveRead {
        std::string problem;     // "" when `readBuffer_` holds the text
        bool unreadable = false; // the file is there but the system would not read it: not damage
    };
    void write(bool durable);
    // Reads `name` for a load: a read that fails for a moment is tried once more.
    SaveRead readSave(const std::string& name);
    void cannotRead(const std::string& why);
    Backup readBackup(GameData& into);
    void recover(const std::string& problem, bool saveMissing);
    std::string keepAside(const std::string& name);
    void pruneDamaged();
    void sweepStrays();
    void notify(std::string text);

    FileSystem& files_;
    LogSink& log_;
    std::string dataDirectory_;
    Clock utcNow_;
    bool removed_ = false;
    bool backedUp_ = false; // the .bak is taken once per manager, and never after a recovery from it
    bool swept_ = false;
    bool saveFailing_ = false;
    std::string unreadable_; // why nothing may be saved in this run: the progress on disk could not be read
    std::string unreadableWhy_; // the system's words for it
    int damagedKept_ = 0;
    std::vector<std::string> notices_;
    std::vector<std::string> noticed_; // every notice given, so that a second load does not repeat one
    int eventDepth_ = 0;
    bool pending_ = false;   // Save() was called in the current event
    SaveWriter writer_;      // remembers the numbers' text from one save to the next
    std::string saveBuffer_; // reused by every save
    std::string readBuffer_;
};

// The system clock as "YYYYMMDDTHHMMSSZ".
std::string utcTimeStamp();

} // namespace terminus
