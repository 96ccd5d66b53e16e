#include "state/settings.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "state/game_data_manager.hpp"

namespace terminus {

using nlohmann::json;

std::string serializeSettings(const PlayerSettings& s) {
    // Hundredths, so that the file says 0.7 rather than the float's 0.699999988.
    const auto hundredths = [](float v) { return double(std::lround(double(v) * 100)) / 100; };
    return json{{"sound", s.sound},
                {"volume", hundredths(s.volume)},
                {"howToPlaySeen", s.howToPlaySeen},
                {"stationVolume", hundredths(s.stationVolume)}}
        .dump();
}

SettingsReport parseSettings(std::string_view text, PlayerSettings& out) {
    SettingsReport report;
    out = PlayerSettings{};
    // The parser would stop at a NUL and take the rest for the end of the text; the save's reader calls
    // it damage, and so do these rules.
    if (text.find('\0') != std::string_view::npos) {
        report.ok = false;
        report.error = "it holds a NUL byte";
        return report;
    }
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        report.ok = false;
        report.error = text.empty() ? "the file is empty" : "it is not one JSON object";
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
    if (auto unreadable =
            readBesideSave(files_, path(), buffer_, kSizeLimit, "it is far larger than the settings")) {
        problem = *unreadable;
    } else {
        SettingsReport report = parseSettings(buffer_, settings);
        for (const std::string& w : report.warnings) log_.warning("Settings " + path() + ": " + w + ".");
        if (report.ok) return settings;
        problem = report.error;
        settings = PlayerSettings{};
    }
    // Kept aside for a look, never in the way: the game goes on with the defaults.
    std::string error;
    const std::string kept = keepAside(files_, dataDirectory_, kName, utcNow_(), error);
    log_.warning("Settings " + path() + " are damaged (" + problem + "); " +
                 (kept.empty() ? "could not keep them aside (" + error + ")" : "kept aside as " + kept) +
                 "; the defaults are used.");
    return settings;
}

bool SettingsFile::save(const PlayerSettings& settings) {
    std::string warning;
    FileResult r =
        replaceFile(files_, dataDirectory_, kName, serializeSettings(settings), {true, true}, &warning);
    if (!r)
        log_.error("Could not write the settings " + path() + ": " + r.error + ".");
    else if (!warning.empty())
        log_.error(warning);
    return bool(r);
}

} // namespace terminus
