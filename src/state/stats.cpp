/*
 * Turns the record of play into one JSON object and back, and carries that text between memory and
 * the data folder. Loading reads the file into a buffer, parses it member by member and hands back
 * either the result or, for a damaged file moved aside, a fresh count. Saving serializes the whole
 * record and replaces the file. The two share held_: once load() meets a file it cannot read,
 * save() refuses for the rest of the object's life, so load() has to run before the first save().
 */
#include "state/stats.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "state/game_data_manager.hpp"

namespace terminus {

using nlohmann::json;

namespace {

// Well under the 2147483647 of a 32-bit int, so an accepted count fits and can still grow.
constexpr int kMaxCount = 1000000000;

json recordJson(const EscapeRecord& r) {
    return {{"seconds", r.seconds}, {"hints", r.hints}, {"answers", r.answers}, {"photos", r.photos}};
}

void readSeconds(const json& o, const char* key, double& out, const std::string& where,
                 std::vector<std::string>& warnings) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // The type test comes first because get<double>() throws on a string or an object.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
        out = it->get<double>();
    else
        warnings.push_back(where + key + ": expected a number of seconds, 0 or more; kept the default");
}

void readCount(const json& o, const char* key, int& out, const std::string& where,
               std::vector<std::string>& warnings) {
    auto it = o.find(key);
    if (it == o.end()) return;
    // The range is tested in long long, before narrowing: 3000000000 is refused, not wrapped. 3.0
    // is refused too, being stored as a floating-point number.
    if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= kMaxCount)
        out = int(it->get<long long>());
    else
        warnings.push_back(where + key + ": expected a whole number, 0 or more; kept the default");
}

// With `required` every path returns a record, which lets parseStats dereference the result
// unchecked; without it, empty means there is no such escape yet.
std::optional<EscapeRecord> readRecord(const json& root, const char* key, std::vector<std::string>& warnings,
                                       bool required) {
    auto it = root.find(key);
    // Null is what serializeStats writes for an empty best or last, so it passes without a
    // warning.
    if (it == root.end() || it->is_null()) {
        if (required) return EscapeRecord{};
        return std::nullopt;
    }
    if (!it->is_object()) {
        warnings.push_back(std::string(key) + ": expected an object; kept the default");
        return required ? std::optional<EscapeRecord>(EscapeRecord{}) : std::nullopt;
    }
    // One bad member does not cost the others: {"hints": 2, "answers": "x"} under "best" gives 2
    // hints, 0 answers and a warning that names best.answers.
    EscapeRecord r;
    const std::string where = std::string(key) + ".";
    readSeconds(*it, "seconds", r.seconds, where, warnings);
    readCount(*it, "hints", r.hints, where, warnings);
    readCount(*it, "answers", r.answers, where, warnings);
    readCount(*it, "photos", r.photos, where, warnings);
    return r;
}

} // namespace

// No answers, 5 hints and 900 s beats 1 answer, no hints and 300 s. Equal records give false both
// ways, so a tie is not an improvement.
bool betterEscape(const EscapeRecord& a, const EscapeRecord& b) {
    if (a.answers != b.answers) return a.answers < b.answers;
    if (a.hints != b.hints) return a.hints < b.hints;
    return a.seconds < b.seconds;
}

std::string serializeStats(const PlayStats& s) {
    json j = {{"game", recordJson(s.game)},
              {"escapes", s.escapes},
              {"best", s.best ? recordJson(*s.best) : json(nullptr)},
              {"last", s.last ? recordJson(*s.last) : json(nullptr)}};
    return j.dump();
}

StatsReport parseStats(std::string_view text, PlayStats& out) {
    StatsReport report;
    // Cleared first, so nothing the caller had in `out` survives a missing member or a damaged
    // text.
    out = PlayStats{};
    json root;
    if (auto problem = readRecordObject(text, root)) {
        report.ok = false;
        report.error = *problem;
        return report;
    }
    out.game = *readRecord(root, "game", report.warnings, true);
    readCount(root, "escapes", out.escapes, "", report.warnings);
    out.best = readRecord(root, "best", report.warnings, false);
    out.last = readRecord(root, "last", report.warnings, false);
    return report;
}

// An empty clock is replaced here, since load() calls utcNow_ unconditionally for a damaged file
// and an empty std::function would throw.
StatsFile::StatsFile(FileSystem& files, LogSink& log, std::string dataDirectory, Clock utcNow)
    : files_(files), log_(log), dataDirectory_(std::move(dataDirectory)),
      utcNow_(utcNow ? std::move(utcNow) : Clock(utcTimeStamp)) {}

PlayStats StatsFile::load() {
    PlayStats stats;
    // No file is the ordinary first start: defaults, and nothing logged.
    if (!files_.exists(path())) return stats;
    std::string problem;
    bool unreadable = false;
    if (auto damage = readBesideSave(files_, path(), buffer_, kSizeLimit,
                                     "it is far larger than a record of play", unreadable)) {
        if (unreadable) {
            // Not damage: the file stays, and this run's count is not written over it.
            held_ = *damage;
            log_.warning("Record of play " + path() + " cannot be read (" + *damage +
                         "); it is left as it is and not written in this run.");
            return stats;
        }
        problem = *damage;
    } else {
        StatsReport report = parseStats(buffer_, stats);
        for (const std::string& w : report.warnings)
            log_.warning("Record of play " + path() + ": " + w + ".");
        if (report.ok) return stats;
        problem = report.error;
        stats = PlayStats{};
    }
    // Kept aside for a look, never in the way: the game goes on with a fresh count.
    std::string error;
    // An empty name back means the move failed, with the reason in `error`. held_ stays unset
    // either way, so later saves go ahead.
    const std::string kept = keepAside(files_, dataDirectory_, kName, utcNow_(), error);
    log_.warning("Record of play " + path() + " is damaged (" + problem + "); " +
                 (kept.empty() ? "could not keep it aside (" + error + ")" : "kept aside as " + kept) +
                 "; the count starts afresh.");
    return stats;
}

bool StatsFile::save(const PlayStats& stats, bool durable) {
    // Returns without a message: load() has already logged the reason.
    if (!held_.empty()) return false;
    std::string warning;
    FileResult r = replaceFile(files_, dataDirectory_, kName, serializeStats(stats),
                               {durable, true, !durable}, &warning);
    if (!r) log_.error("Could not write the record of play " + path() + ": " + r.error + ".");
    return bool(r);
}

} // namespace terminus
