#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "state/beside_save.hpp"

namespace terminus {

// How one escape went. Photos are counted from the save when the player gets out.
struct EscapeRecord {
    double seconds = 0;
    int hints = 0;
    int answers = 0;
    int photos = 0;

    bool operator==(const EscapeRecord&) const = default;
};

// The record of play kept beside the save, never in it: the game under way, the escapes so far and the
// best of them.
struct PlayStats {
    EscapeRecord game; // the count of the game under way; photos stay 0 until it ends
    int escapes = 0;
    std::optional<EscapeRecord> best;
    std::optional<EscapeRecord> last;

    bool operator==(const PlayStats&) const = default;
};

// The better escape: fewer answers seen, then fewer hints, then less time.
bool betterEscape(const EscapeRecord& a, const EscapeRecord& b);

std::string serializeStats(const PlayStats& stats);

using StatsReport = RecordReport;
// Missing members keep their defaults, mistyped ones too (with a warning); anything but one JSON object
// is damage.
StatsReport parseStats(std::string_view text, PlayStats& out);

// `stats.txt` in the data folder, read and written by the same rules as the save: only a regular file
// under a size cap is read, a damaged one is kept aside as `stats.txt.corrupt-<time>` and the count
// starts afresh, every write goes through a fresh temp file renamed into place.
class StatsFile {
public:
    static constexpr const char* kName = "stats.txt";
    static constexpr std::size_t kSizeLimit = 64u << 10;
    using Clock = std::function<std::string()>;

    StatsFile(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow = {});
    PlayStats load();
    // Logged when it fails; the next write tries again.
    bool save(const PlayStats& stats, bool durable);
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
