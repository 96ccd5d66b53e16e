#pragma once

#include <SDL.h>
#include <memory>
#include <string>

#include "platform/services.hpp"
#include "platform/synth.hpp"

namespace terminus {

// The sound card: every clip synthesised once at the device's rate, and one mixer output for each of the
// game's audio outputs. Without a device the game plays on in silence.
class SdlAudio {
public:
    SdlAudio() = default;
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device; returns "" or why there is no sound.
    std::string open();
    bool isOpen() const { return device_ != 0; }

    // An output for the game; `prefix` "long:" is the second player, whose clip loops until stopped.
    // What it plays is also noted in `recorder`, for the console's `print sounds`.
    std::unique_ptr<AudioOutput> makeOutput(const std::string& prefix, AudioRecorder& recorder);

private:
    friend class SdlAudioOutput;
    static void pull(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<SoundBank> bank_;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace terminus
