// The sound clips made on a Web Worker (web/sounds.js): the same recipes as the game's own, in a small
// module of their own, so that the page's main thread never spends its start-up synthesising them.
#include "platform/synth.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>

extern "C" {
EMSCRIPTEN_KEEPALIVE int terminus_sounds_count() {
    return int(terminus::soundClipNames().size());
}
EMSCRIPTEN_KEEPALIVE const char* terminus_sounds_name(int index) {
    const auto& names = terminus::soundClipNames();
    return index >= 0 && std::size_t(index) < names.size() ? names[std::size_t(index)].c_str() : "";
}
// Clip `index` at `rate` samples a second: a buffer of floats the caller frees with terminus_sounds_free,
// and their number in `*length` (nothing, and 0, for an index out of range or an empty clip).
EMSCRIPTEN_KEEPALIVE float* terminus_sounds_make(int index, int rate, int* length) {
    *length = 0;
    const auto& names = terminus::soundClipNames();
    if (index < 0 || std::size_t(index) >= names.size()) return nullptr;
    const terminus::Sound sound = terminus::synthesiseClip(names[std::size_t(index)], rate);
    if (sound.samples.empty()) return nullptr;
    auto* out = static_cast<float*>(std::malloc(sound.samples.size() * sizeof(float)));
    if (!out) return nullptr;
    std::memcpy(out, sound.samples.data(), sound.samples.size() * sizeof(float));
    *length = int(sound.samples.size());
    return out;
}
EMSCRIPTEN_KEEPALIVE void terminus_sounds_free(float* samples) {
    std::free(samples);
}
}
