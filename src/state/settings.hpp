#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "state/beside_save.hpp"

namespace terminus {

// The player's own settings, kept beside the save and never in it: a new game or an imported save leaves
// them alone.
struct PlayerSettings {
    bool sound = true;          // sound effects on
    float volume = 1;           // 0 to 1, the gain of every effect
    bool howToPlaySeen = false; // the "How to play" cards have been shown once
    float stationVolume = 1;    // 0 to 1, the station's own hum between actions; 0 is off

    bool operator==(const PlayerSettings&) const = default;
};

std::string serializeSettings(const PlayerSettings& settings);

using SettingsReport = RecordReport;
// Missing members keep their defaults, mistyped ones too (with a warning), unknown ones are ignored;
// anything but one JSON object is damage.
SettingsReport parseSettings(std::string_view text, PlayerSettings& out);

// `settings.txt` in the data folder, by the rules of the save: only a regular file under a size cap is
// read, a damaged one is kept aside as `settings.txt.corrupt-<time>` and the defaults are used, every
// write goes through a fresh temp file renamed into place, durably.
class SettingsFile {
public:
    static constexpr const char* kName = "settings.txt";
    static constexpr std::size_t kSizeLimit = 16u << 10;
    using Clock = std::function<std::string()>;

    SettingsFile(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow = {});
    PlayerSettings load();
    // Logged when it fails; the settings still hold in memory and the next change tries again.
    bool save(const PlayerSettings& settings);
    std::string path() const { return dataDirectory_ + "/" + kName; }

private:
    FileSystem& files_;
    LogSink& log_;
    std::string dataDirectory_;
    Clock utcNow_;
    std::string buffer_;
    std::string held_; // why it is not written in this run: it is there but could not be read
};

} // namespace terminus
