#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace terminus {

struct WindowOptions {
    std::string dataDirectory;         // empty: the player's own ($XDG_DATA_HOME/terminus, ...)
    std::optional<std::uint64_t> seed; // none: a fresh seed each start
    int width = 0, height = 0;         // the window's size in pixels; 0: as large as the display allows
    std::string font;                  // empty: $TERMINUS_FONT, else the DejaVu font
    std::string shotsDirectory = ".";  // where the console's `shot NAME` writes
    std::string assetsDirectory;       // empty: the default
};

// The exit status of a window that could not open because there is no display.
inline constexpr int kNoDisplay = 3;

// Plays the game in a window until the player closes it. Returns 0, 2 for content or set-up errors, or
// kNoDisplay with `why` filled when no display is available.
int runWindow(const WindowOptions& options, std::string& why);

} // namespace terminus
