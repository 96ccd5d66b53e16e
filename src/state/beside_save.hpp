#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// holds the text; otherwise what is wrong with the file (`tooLarge` when it is over the cap).
inline std::optional<std::string> readBesideSave(FileSystem& files, const std::string& path, std::string& out,
                                                 std::size_t limit, std::string_view tooLarge) {
    FileResult read = files.readFile(path, out, limit);
    if (!read && read.kind == FileResult::Kind::Failed) read = files.readFile(path, out, limit);
    if (read) return std::nullopt;
    if (read.kind == FileResult::Kind::TooLarge) return std::string(tooLarge);
    if (read.kind == FileResult::Kind::NotRegular) return "it is not a regular file";
    return read.error;
}

} // namespace terminus
