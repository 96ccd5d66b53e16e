#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.hpp"

namespace terminus {

class FileSystem;
class Operations;

// Parses one scene file ("NAME key=value ... flag" a line). Each error is "FILE:LINE: message"; lines
// with errors are skipped so that one run reports them all.
std::vector<ObjectDef> parseSceneText(std::string_view text, const std::string& fileName,
                                      std::vector<std::string>& errors);

// Loads every file that `dir`/index.txt lists into `scene`, checking parents, names, views and bindings
// against `operations`. Returns false when anything was wrong; `errors` says what and where.
bool loadContent(FileSystem& files, const std::string& dir, Scene& scene, const Operations& operations,
                 std::vector<std::string>& errors);

} // namespace terminus
