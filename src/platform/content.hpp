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

// The same load a piece at a time (the index, each file, the checks of the whole), for a front end that
// must give its page back between pieces. `errors` and everything else must outlive it.
class ContentLoader {
public:
    ContentLoader(FileSystem& files, std::string dir, Scene& scene, const Operations& operations,
                  std::vector<std::string>& errors);
    // Does the next piece; true once everything is loaded and checked.
    bool step();
    // No error came from this load.
    bool ok() const;

private:
    bool readIndex();
    void readFile(const std::string& name);
    void checkWhole();

    FileSystem& files_;
    std::string dir_;
    Scene& scene_;
    const Operations& operations_;
    std::vector<std::string>& errors_;
    std::size_t before_;
    std::vector<std::string> names_;
    std::size_t next_ = 0;
    bool indexRead_ = false, done_ = false;
};

} // namespace terminus
