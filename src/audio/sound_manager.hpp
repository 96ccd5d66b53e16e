#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/services.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class GameDataManager;

// The 52 numbered effects on one output. Each request stops the output first, so a new effect always
// cuts off the one before it.
class SoundManager {
public:
    static constexpr int kEffects = 52;

    explicit SoundManager(std::unique_ptr<AudioOutput> output) : audioSource(std::move(output)) {}

    std::unique_ptr<AudioOutput> audioSource;
    GameDataManager* gameDataManager = nullptr; // wired as in the scene; sounds need no save

    // Play_SE_000() ... Play_SE_051()
#define TERMINUS_SE(n)                                                                                       \
    void Play_SE_##n() {                                                                                     \
        Play(#n);                                                                                            \
    }
#include "audio/sound_effects.def"
#undef TERMINUS_SE

    // Plays effect `number` (0 to 51); the operations above are this with a fixed number.
    void PlayNumber(int number);
    // The quiet answers to a tap that did nothing, on the same output, beside the 52: a locked thing
    // rattles, an item finds nothing to do, a sequence was wrong, a push button goes in, a plain thing
    // is looked at.
    void Play_SE_locked() {
        PlayClip("SE_locked");
    }
    void Play_SE_nothing() {
        PlayClip("SE_nothing");
    }
    void Play_SE_wrong() {
        PlayClip("SE_wrong");
    }
    void Play_SE_press() {
        PlayClip("SE_press");
    }
    void Play_SE_look() {
        PlayClip("SE_look");
    }
    void registerOperations(Operations& ops);
    // The player's settings: muted, an effect only stops the one before it; else it plays at `volume`.
    void SetSound(bool on, float volume);
    bool soundOn() const {
        return on_;
    }

    static std::string clipName(int number);

private:
    void Play(const char* digits);
    void PlayClip(const char* clip);
    bool on_ = true;
};

// A second, independent output for one longer clip, driven by two request flags that the next frame
// consumes.
class SoundManager_long {
public:
    explicit SoundManager_long(std::unique_ptr<AudioOutput> output) : audioSource_2(std::move(output)) {}

    std::unique_ptr<AudioOutput> audioSource_2;
    std::string SE_000_2 = "SE_000_2", SE_000_3 = "SE_000_3";
    bool isON_SE_000_3 = false, isOFF_SE_000_3 = false;
    GameDataManager* gameDataManager = nullptr;

    void Play_SE_2(const std::string& clip);
    void Stop_audioSource_long();
    void Update();
    void registerOperations(Operations& ops);
    // As SoundManager's; muting also stops the clip that is looping now.
    void SetSound(bool on, float volume);
    bool soundOn() const { return on_; }

private:
    bool on_ = true;
};

} // namespace terminus
