/*
 * Keeps log lines in memory, where they can be searched or taken out, and optionally echoes each
 * to stderr.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace terminus {

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void RecordingLog::log(LogLevel level, std::string_view text) {
    entries.push_back({level, std::string(text)});
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    if (echo_) std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
}

std::vector<LogEntry> RecordingLog::take() {
    std::vector<LogEntry> out;
    // The swap hands the entries over without copying and leaves the log empty.
    out.swap(entries);
    return out;
}

bool RecordingLog::contains(std::string_view needle) const {
    for (const auto& e : entries)
        if (e.text.find(needle) != std::string::npos) return true;
    return false;
}

} // namespace terminus
