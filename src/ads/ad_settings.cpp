/*
 * Turns a settings text into a full set of ad unit identifiers, or into nothing. loadAdUnitIds
 * reads the text and hands it to parseAdUnitIds, which walks it line by line, matches keys against
 * kKeys and writes values through member pointers. One flag, cleared by the first problem, decides
 * the result at the end.
 */
#include "ads/ad_settings.hpp"

#include <array>

#include "platform/files.hpp"
#include "platform/log.hpp"

namespace terminus {

namespace {

std::string_view trim(std::string_view s) {
    constexpr std::string_view space = " \t\r";
    size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

struct Key {
    std::string_view name;
    std::string AdUnitIds::*field;
};

// The message for an unknown key spells these names out, so a change here needs one there too.
constexpr std::array<Key, 4> kKeys{{
    {"banner_top", &AdUnitIds::bannerTop},
    {"banner_bottom", &AdUnitIds::bannerBottom},
    {"interstitial", &AdUnitIds::interstitial},
    {"rewarded", &AdUnitIds::rewarded},
}};

} // namespace

std::optional<AdUnitIds> parseAdUnitIds(std::string_view text, const std::string& fileName, LogSink& log) {
    AdUnitIds ids;
    // Zero means not seen yet, which works because line numbers start at 1.
    std::array<int, kKeys.size()> seenOnLine{};
    bool ok = true;
    auto fail = [&](int line, const std::string& message) {
        log.error(fileName + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message);
        ok = false;
    };

    int lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;

        // Messages quote the key at most: a value, or a line that may be one, stays out of the log.
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            fail(lineNo, "expected KEY=VALUE");
            continue;
        }
        // The split is at the first '=', so a value may hold more of them: "rewarded = a=b" gives
        // the key "rewarded" and the value "a=b".
        std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        size_t k = 0;
        while (k < kKeys.size() && kKeys[k].name != key) ++k;
        if (k == kKeys.size()) {
            fail(lineNo, "unknown key \"" + std::string(key) +
                             "\" (expected banner_top, banner_bottom, interstitial or rewarded)");
            continue;
        }
        if (seenOnLine[k]) {
            fail(lineNo,
                 "\"" + std::string(key) + "\" again (first on line " + std::to_string(seenOnLine[k]) + ")");
            continue;
        }
        // Marked before the value is checked, so a key with a bad value is reported once and not
        // again below as missing.
        seenOnLine[k] = lineNo;
        if (value.empty() || value.find_first_of(" \t") != std::string_view::npos) {
            fail(lineNo, "\"" + std::string(key) + "\" needs one identifier without spaces");
            continue;
        }
        ids.*kKeys[k].field = std::string(value);
    }
    for (size_t k = 0; k < kKeys.size(); ++k)
        if (!seenOnLine[k]) fail(0, "no \"" + std::string(kKeys[k].name) + "\"");

    // Checked only here, after the last line and key, so one run logs the problems of the whole
    // file.
    if (!ok) {
        log.error(fileName + ": the game runs without adverts");
        return std::nullopt;
    }
    return ids;
}

std::optional<AdUnitIds> loadAdUnitIds(FileSystem& files, const std::string& path, LogSink& log) {
    std::string text;
    if (FileResult r = files.readAll(path, text); !r) {
        log.error("advert settings: " + r.error + "; the game runs without adverts");
        return std::nullopt;
    }
    return parseAdUnitIds(text, path, log);
}

} // namespace terminus
