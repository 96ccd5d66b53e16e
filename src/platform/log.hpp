#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminus {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);

// The engine's console. Nothing here is shown to the player.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void log(LogLevel level, std::string_view text) = 0;

    void info(std::string_view text) { log(LogLevel::Info, text); }
    void warning(std::string_view text) { log(LogLevel::Warning, text); }
    void error(std::string_view text) { log(LogLevel::Error, text); }
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Keeps every line for the driver's `print log`; optionally echoes to stderr.
class RecordingLog : public LogSink {
public:
    explicit RecordingLog(bool echo = false) : echo_(echo) {}
    void log(LogLevel level, std::string_view text) override;

    std::vector<LogEntry> entries; // since the last take()
    std::vector<LogEntry> take();
    bool contains(std::string_view needle) const;
    void setEcho(bool echo) { echo_ = echo; }

private:
    bool echo_;
};

} // namespace terminus
