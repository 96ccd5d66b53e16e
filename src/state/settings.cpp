/*
 * Turns the player's settings into a small JSON object and back, and keeps them in a file of their
 * own in the data directory. Loading ends in good settings or in the defaults, and a bad member
 * costs only itself. A damaged file is moved out of the way, while one the system will not hand
 * over stays, and the reason goes into held_. Saving refuses to write while held_ is set, so the
 * load has to come before the first save.
 */
#include "state/settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "state/game_data_manager.hpp"

namespace terminus {

using nlohmann::json;

// Levels are not clamped here: 0.456 is written as 0.46, but 1.2 stays 1.2, and parseSettings then
// refuses it for the default.
std::string serializeSettings(const PlayerSettings& s) {
    // Hundredths, so that the file says 0.7 rather than the float's 0.699999988.
    const auto hundredths = [](float v) { return double(std::lround(double(v) * 100)) / 100; };
    return json{{"sound", s.sound},
                {"volume", hundredths(s.volume)},
                {"howToPlaySeen", s.howToPlaySeen},
                {"stationVolume", hundredths(s.stationVolume)}}
        .dump();
}

// Not ok only when the text gives no usable object, and `out` is then at its defaults. An absent
// key keeps its default without a warning.
SettingsReport parseSettings(std::string_view text, PlayerSettings& out) {
    SettingsReport report;
    out = PlayerSettings{};
    json root;
    if (auto problem = readRecordObject(text, root)) {
        report.ok = false;
        report.error = *problem;
        return report;
    }
    auto flag = [&](const char* key, bool& value) {
        auto it = root.find(key);
        if (it == root.end()) return;
        if (it->is_boolean())
            value = it->get<bool>();
        else
            report.warnings.push_back(std::string(key) + ": expected true or false; kept the default");
    };
    flag("sound", out.sound);
    flag("howToPlaySeen", out.howToPlaySeen);
    auto level = [&](const char* key, float& value) {
        auto it = root.find(key);
        if (it == root.end()) return;
        // The type test comes first because get<double>() throws on a string. The range is tested
        // before narrowing to float, so 1.00000001 is refused rather than rounded to 1.
        const bool fits = it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 &&
                          it->get<double>() <= 1;
        if (fits)
            value = float(it->get<double>());
        else
            report.warnings.push_back(std::string(key) + ": expected a number from 0 to 1; kept the default");
    };
    level("volume", out.volume);
    level("stationVolume", out.stationVolume);
    return report;
}

SettingsFile::SettingsFile(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow)
    : files_(files), log_(log), dataDirectory_(std::move(dataDirectory)),
      utcNow_(utcNow ? std::move(utcNow) : Clock(utcTimeStamp)) {}

PlayerSettings SettingsFile::load() {
    PlayerSettings settings;
    if (!files_.exists(path())) return settings;
    std::string problem;
    bool unreadable = false;
    if (auto damage = readBesideSave(files_, path(), buffer_, kSizeLimit,
                                     "it is far larger than the settings", unreadable)) {
        if (unreadable) {
            // Not damage: the file stays, and no change of this run is written over it.
            held_ = *damage;
            log_.warning("Settings " + path() + " cannot be read (" + *damage +
                         "); they are left as they are and not written in this run; the defaults are used.");
            return settings;
        }
        problem = *damage;
    } else {
        SettingsReport report = parseSettings(buffer_, settings);
        for (const std::string& w : report.warnings) log_.warning("Settings " + path() + ": " + w + ".");
        // Warnings alone do not make the file damaged: it stays in place and its good members are
        // used.
        if (report.ok) return settings;
        problem = report.error;
        settings = PlayerSettings{};
    }
    // Kept aside for a look, never in the way: the game goes on with the defaults.
    std::string error;
    // held_ stays empty on this path, so later saves can write the settings again.
    const std::string kept = keepAside(files_, dataDirectory_, kName, utcNow_(), error);
    log_.warning("Settings " + path() + " are damaged (" + problem + "); " +
                 (kept.empty() ? "could not keep them aside (" + error + ")" : "kept aside as " + kept) +
                 "; the defaults are used.");
    return settings;
}

bool SettingsFile::save(const PlayerSettings& settings) {
    if (!held_.empty()) {
        log_.error("Could not write the settings " + path() + ": they could not be read (" + held_ +
                   "), and are not written over in this run.");
        return false;
    }
    std::string warning;
    FileResult r =
        replaceFile(files_, dataDirectory_, kName, serializeSettings(settings), {true, true}, &warning);
    if (!r)
        log_.error("Could not write the settings " + path() + ": " + r.error + ".");
    else if (!warning.empty())
        log_.error(warning);
    // A warning still counts as success, since only a failed replacement returns false.
    return bool(r);
}

} // namespace terminus
