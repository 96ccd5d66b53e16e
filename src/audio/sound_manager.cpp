/*
 * Turns play requests into clip names and hands them to an audio output, dropping the play while
 * sound is off. The numbered and named effects act at once on one output, while the long clip has
 * its own, started through flags that Update polls. Both classes also publish their requests as
 * named operations.
 */
#include "audio/sound_manager.hpp"

#include <cassert>

namespace terminus {

std::string SoundManager::clipName(int number) {
    return familyName("SE_", number, 3);
}

// The digits arrive as text from the macro, so leading zeros survive: "007" gives "SE_007".
void SoundManager::Play(const char* digits) {
    audioSource->stop();
    if (on_) audioSource->playOnce(std::string("SE_") + digits);
}

void SoundManager::PlayClip(const char* clip) {
    audioSource->stop();
    if (on_) audioSource->playOnce(clip);
}

void SoundManager::PlayNumber(int number) {
    assert(number >= 0 && number < kEffects);
    audioSource->stop();
    if (on_) audioSource->playOnce(clipName(number));
}

// The gain is set even when muting. Turning sound back on does not resume a stopped effect.
void SoundManager::SetSound(bool on, float volume) {
    on_ = on;
    audioSource->setGain(volume);
    if (!on_) audioSource->stop();
}

void SoundManager::registerOperations(Operations& ops) {
#define TERMINUS_SE(n) ops.add("SoundManager.Play_SE_" #n, [this] { Play_SE_##n(); });
#include "audio/sound_effects.def"
#undef TERMINUS_SE
    ops.add("SoundManager.Play_SE_locked", [this] { Play_SE_locked(); });
    ops.add("SoundManager.Play_SE_nothing", [this] { Play_SE_nothing(); });
    ops.add("SoundManager.Play_SE_look", [this] { Play_SE_look(); });
    ops.add("SoundManager.Play_SE_wrong", [this] { Play_SE_wrong(); });
    ops.add("SoundManager.Play_SE_press", [this] { Play_SE_press(); });
}

void SoundManager_long::Play_SE_2(const std::string& clip) {
    audioSource_2->stop();
    if (on_) audioSource_2->playOnce(clip);
}

void SoundManager_long::SetSound(bool on, float volume) {
    on_ = on;
    audioSource_2->setGain(volume);
    if (!on_) audioSource_2->stop();
}

void SoundManager_long::Stop_audioSource_long() {
    audioSource_2->stop();
}

// The start request is handled before the stop request, so with both set in one frame the clip
// ends up stopped. Repeated requests between two frames collapse into one.
void SoundManager_long::Update() {
    if (isON_SE_000_3) {
        Play_SE_2(SE_000_3);
        isON_SE_000_3 = false;
    }
    if (isOFF_SE_000_3) {
        audioSource_2->stop();
        isOFF_SE_000_3 = false;
    }
}

void SoundManager_long::registerOperations(Operations& ops) {
    ops.add("SoundManager_long.Stop_audioSource_long", [this] { Stop_audioSource_long(); });
    ops.add("SoundManager_long.Request_SE_000_3_on", [this] { isON_SE_000_3 = true; });
    ops.add("SoundManager_long.Request_SE_000_3_off", [this] { isOFF_SE_000_3 = true; });
}

} // namespace terminus
