#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/files.hpp"

// The small records kept beside the save (the settings, the record of play) are read by the save's rules.
namespace terminus {

// What reading one such record found: missing and mistyped members keep their defaults, with a warning.
struct RecordReport {
    bool ok = true;                    // false: the text is not such a record at all
    std::string error;                 // why, when not ok
    std::vector<std::string> warnings; // members that kept their default
};

// Only a regular file under `limit` is read, and a read that failed is tried once more. Empty when `out`
// holds the text; otherwise what is wrong with the file (`tooLarge` when it is over the cap). A file the
// system would not read (no permission, a disk error) sets `unreadable`: that is no damage, and the file
// must be left as it is.
inline std::optional<std::string> readBesideSave(FileSystem& files, const std::string& path, std::string& out,
                                                 std::size_t limit, std::string_view tooLarge,
                                                 bool& unreadable) {
    FileResult read = files.readFile(path, out, limit);
    if (!read && read.kind == FileResult::Kind::Failed) read = files.readFile(path, out, limit);
    unreadable = !read && read.kind == FileResult::Kind::Failed;
    if (read) return std::nullopt;
    if (read.kind == FileResult::Kind::TooLarge) return std::string(tooLarge);
    if (read.kind == FileResult::Kind::NotRegular) return "it is not a regular file";
    return read.error;
}

// The top object of such a record into `root`, or why the text is none. Whatever follows the object but
// whitespace is damage, a NUL byte included: the parser would take a NUL for the end of the text.
inline std::optional<std::string> readRecordObject(std::string_view text, nlohmann::json& root) {
    if (text.empty()) return "the file is empty";
    if (text.find('\0') != std::string_view::npos) return "it holds a NUL byte";
    root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) return "it is not one JSON object";
    return std::nullopt;
}

} // namespace terminus
