/*
 * Checks which requests the two sound players send to their outputs, and in what order, by giving
 * each a spy that records them. One player handles the short effects; the other handles the long
 * clip, which can be started directly or through request flags served by its Update. The last test
 * adds the station ambience on top, which drives the second player frame by frame according to
 * where the player is and what covers the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.hpp"
#include "game/station_ambience.hpp"
#include "platform/registry.hpp"

namespace terminus {
namespace {

// An output that writes down every request in order, and knows what it is playing now.
class SpyOutput : public AudioOutput {
public:
    // Keeps a reference, so the vector must outlive the spy; in return a test can read the events
    // after handing the spy over.
    explicit SpyOutput(std::vector<std::string>& events) : events_(events) {}
    // Replaces the current clip without recording a stop, so each "stop" in the events is a call
    // the player really made.
    void playOnce(const std::string& clip) override {
        events_.push_back("play " + clip);
        current_ = clip;
    }
    void stop() override {
        events_.push_back("stop");
        current_.clear();
    }
    // A clip here has no end of its own: it counts as playing until stop() is called.
    bool isPlaying() const override { return !current_.empty(); }
    // Gains go into the same list as plays and stops, written with six decimals, so 0.5 reads
    // "gain 0.500000".
    void setGain(float gain) override { events_.push_back("gain " + std::to_string(gain)); }
    const std::string& current() const { return current_; }

private:
    std::vector<std::string>& events_;
    std::string current_;
};

struct SoundManagers : ::testing::Test {
    // Declared before the players so that they are destroyed after them, since the spies hold
    // references to them.
    std::vector<std::string> events, longEvents;
    SpyOutput* effects = nullptr;
    SpyOutput* longOut = nullptr;
    std::unique_ptr<SoundManager> sm;
    std::unique_ptr<SoundManager_long> sml;

    SoundManagers() {
        // The player takes ownership, so the plain pointer is fetched before the move; it is valid
        // as long as the player keeps its output.
        auto e = std::make_unique<SpyOutput>(events);
        effects = e.get();
        sm = std::make_unique<SoundManager>(std::move(e));
        auto l = std::make_unique<SpyOutput>(longEvents);
        longOut = l.get();
        sml = std::make_unique<SoundManager_long>(std::move(l));
    }
};

using Events = std::vector<std::string>;

// Both ways to an effect, by operation name and by number, must give the same two requests; the
// events are cleared between them so that each is judged alone.
TEST_F(SoundManagers, EveryEffectStopsTheOutputThenPlaysItsOwnClip) {
    Operations ops;
    sm->registerOperations(ops);
    for (int n = 0; n < SoundManager::kEffects; ++n) {
        const std::string clip = SoundManager::clipName(n);
        events.clear();
        ASSERT_FALSE(ops.call("SoundManager.Play_" + clip, std::nullopt).has_value()) << clip;
        EXPECT_EQ(events, (Events{"stop", "play " + clip}));
        events.clear();
        sm->PlayNumber(n);
        EXPECT_EQ(events, (Events{"stop", "play " + clip}));
    }
    EXPECT_FALSE(ops.has("SoundManager.Play_SE_052"));
}

TEST_F(SoundManagers, OfTwoEffectsInARowOnlyTheSecondIsHeard) {
    sm->Play_SE_012();
    sm->Play_SE_033();
    EXPECT_EQ(effects->current(), "SE_033");
    EXPECT_EQ(events, (Events{"stop", "play SE_012", "stop", "play SE_033"}));
}

TEST_F(SoundManagers, AnEffectCutsOffALongEffectButNotTheSecondPlayer) {
    // The long clip starts first, so the two effects after it would show any stop reaching the
    // wrong output.
    sml->Play_SE_2(sml->SE_000_3);
    sm->Play_SE_035(); // the 5 s train
    sm->Play_SE_000();
    EXPECT_EQ(effects->current(), "SE_000");
    EXPECT_EQ(longOut->current(), "SE_000_3");
    // Still just the requests of its own start: neither effect added a stop.
    EXPECT_EQ(longEvents, (Events{"stop", "play SE_000_3"}));
    sml->Stop_audioSource_long();
    EXPECT_EQ(effects->current(), "SE_000");
    EXPECT_FALSE(longOut->isPlaying());
}

TEST_F(SoundManagers, TheLongRequestFlagsAreServedOnceInTheNextFrame) {
    struct Case {
        bool on, off;
        Events heard;
        bool playingAfter;
    } cases[] = {
        {true, false, {"stop", "play SE_000_3"}, true},
        {false, true, {"stop"}, false},
        // Both in one frame: the clip starts and is stopped again in that frame
        {true, true, {"stop", "play SE_000_3", "stop"}, false},
        {false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("on ") + (c.on ? "1" : "0") + " off " + (c.off ? "1" : "0"));
        // The first case leaves the clip playing, so each round begins with a stop. That stop is
        // recorded too, which is why the list is cleared after it.
        sml->Stop_audioSource_long();
        longEvents.clear();
        sml->isON_SE_000_3 = c.on;
        sml->isOFF_SE_000_3 = c.off;
        sml->Update();
        EXPECT_EQ(longEvents, c.heard);
        EXPECT_EQ(longOut->isPlaying(), c.playingAfter);
        EXPECT_FALSE(sml->isON_SE_000_3);
        EXPECT_FALSE(sml->isOFF_SE_000_3);
        longEvents.clear();
        // With both flags lowered by the first Update, a second one has nothing to serve.
        sml->Update();
        EXPECT_TRUE(longEvents.empty());
    }
    // The second player never touches the effects' output.
    EXPECT_TRUE(events.empty());
}

} // namespace
// The station's hum follows where the player is, what covers the game and the app's pause, through the
// second player's request flags, and comes back once the player turns the sound on again.
TEST(StationAmbience, OnInTheStationOffOnTheTitleUnderAnAdvertAndWhilePaused) {
    std::vector<std::string> events;
    auto spy = std::make_unique<SpyOutput>(events);
    // Moving the unique_ptr leaves the spy at the same address, so this reference stays good while
    // the player owns it.
    SpyOutput& out = *spy;
    SoundManager_long player(std::move(spy));
    bool inStation = false, covered = false;
    // The lambdas read the two flags by reference, so changing a flag below is seen at the next
    // Update.
    StationAmbience ambience(
        player, [&] { return inStation; }, [&] { return covered; });
    // The order matters: the ambience raises its request first and the player serves it in the
    // same frame. The other way round, each change would be heard a frame late.
    auto frame = [&] {
        ambience.Update();
        player.Update();
    };
    frame();
    EXPECT_TRUE(events.empty()) << "silent on the title";
    inStation = true;
    frame();
    EXPECT_EQ(out.current(), "SE_000_3");
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"stop", "play SE_000_3"})) << "asked once, not every frame";
    covered = true;
    frame();
    EXPECT_FALSE(out.isPlaying()) << "under a full-screen advert";
    covered = false;
    frame();
    EXPECT_EQ(out.current(), "SE_000_3");
    // No frame runs between the pause and the check, so a request flag would not be enough: flags
    // wait for the player's Update.
    ambience.Pause(true);
    EXPECT_FALSE(out.isPlaying()) << "stopped at once when the app is paused, before any frame";
    frame();
    EXPECT_FALSE(out.isPlaying());
    ambience.Pause(false);
    frame();
    EXPECT_EQ(out.current(), "SE_000_3");
    player.SetSound(false, 1);
    frame();
    EXPECT_FALSE(out.isPlaying()) << "off is off";
    // The player has been in the station all along, so the hum must return without any change of
    // place to prompt it.
    player.SetSound(true, 0.5f);
    frame();
    EXPECT_EQ(out.current(), "SE_000_3") << "back once the player turns it on";
    inStation = false;
    frame();
    EXPECT_FALSE(out.isPlaying()) << "off again on the title";
}

} // namespace terminus
