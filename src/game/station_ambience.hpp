#pragma once

#include <functional>

namespace terminus {

class SoundManager_long;

// The station's own hum between actions (`SE_000_3` on the second player), driven through that player's
// request flags as scene content would: on while the player is in the station, off on the title, under a
// full-screen advert and while the app is paused. Runs every frame before the player serves its flags.
class StationAmbience {
public:
    StationAmbience(SoundManager_long& player, std::function<bool()> inStation, std::function<bool()> covered)
        : player_(player), inStation_(std::move(inStation)), covered_(std::move(covered)) {}

    void Update();
    void Pause(bool paused);

private:
    SoundManager_long& player_;
    std::function<bool()> inStation_, covered_;
    bool paused_ = false;
    bool requested_ = false;
};

} // namespace terminus
