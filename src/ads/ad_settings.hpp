#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace terminus {

class FileSystem;
class LogSink;

// The four ad unit identifiers. They live in a settings file, not in the code, so that test builds ship
// placeholder units and a release build brings its own file without touching the logic.
struct AdUnitIds {
    std::string bannerTop, bannerBottom, interstitial, rewarded;
};

// The settings file: one KEY=VALUE a line with the keys banner_top, banner_bottom, interstitial and
// rewarded, each exactly once; blank lines and lines starting with '#' are skipped. Each problem is logged
// as an error that names the file and the line or key, and the result is then empty: the game runs
// without adverts rather than ask for the wrong ones. Values are never logged.
std::optional<AdUnitIds> parseAdUnitIds(std::string_view text, const std::string& fileName, LogSink& log);
std::optional<AdUnitIds> loadAdUnitIds(FileSystem& files, const std::string& path, LogSink& log);

} // namespace terminus
