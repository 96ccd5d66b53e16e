#include "game/station_ambience.hpp"

#include "audio/sound_manager.hpp"

namespace terminus {

void StationAmbience::Update() {
    const bool wanted = !paused_ && inStation_() && !covered_();
    if (wanted) {
        // Asked again once the player turns it back on: a muted player stops its clip.
        if (player_.soundOn() && (!requested_ || !player_.audioSource_2->isPlaying())) {
            player_.isON_SE_000_3 = true;
            requested_ = true;
        }
    } else if (requested_) {
        player_.isOFF_SE_000_3 = true;
        requested_ = false;
    }
}

void StationAmbience::Pause(bool paused) {
    paused_ = paused;
    // A paused app may draw no frame until it comes back, so the hum stops now rather than at the next one.
    if (paused && requested_) {
        player_.Stop_audioSource_long();
        requested_ = false;
    }
}

} // namespace terminus
