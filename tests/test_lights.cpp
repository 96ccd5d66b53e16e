#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

constexpr float kDt = 1.0f / 60;
// At 60 frames a second a check of 0.1 s comes round every 6 frames, one of 0.2 s every 12.
constexpr int kLightCheckFrames = 6;
constexpr int kWifiCheckFrames = 12;

// A started game on the shipped content and a fresh data folder, with its sounds recorded.
struct LightsGame : testing::GameFixture {
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(kDt);
    }
    void go(float x, float y) {
        pm().SetView(x, y);
        pm().SetArrows();
    }
    int instances(const std::string& sequence) {
        auto names = sequencer().runningNames();
        return int(std::count(names.begin(), names.end(), sequence));
    }
    // Frames until the sequence has ended, at most `limit`.
    int framesUntilEnded(const std::string& sequence, int limit) {
        int n = 0;
        while (sequencer().isRunning(sequence) && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    // Opening a photo in the album puts its panel here; the views' checks look for it.
    void openPhoto(int photo) { game->items().ScShotClickObjs[size_t(photo)]->setLocalPosition({0, -40, 0}); }
    void closePhoto(int photo) {
        game->items().ScShotClickObjs[size_t(photo)]->setLocalPosition({-1500, 0, 0});
    }
};

// The four looping animations as the player starts them, with the objects whose flags show their state.
struct Loop {
    const char* sequence;
    std::function<void(LightsGame&)> start;
    std::function<void(LightsGame&)> stop; // leave the view, or close the photo
    std::function<std::vector<SceneObject*>(PanelManager&)> objects;
    int checkFrames;
};

const Loop kWorldLights = {
    "TrainLight_Cor2",
    [](LightsGame& t) {
        t.go(-1700, -3400);
        t.pm().PanelMove_expand_2(8);
    },
    [](LightsGame& t) { t.go(-1700, -3400); },
    [](PanelManager& p) {
        return std::vector<SceneObject*>{p.R1_9_1_L_ON, p.R1_9_2_R_ON};
    },
    kLightCheckFrames,
};
const Loop kPhotoLights = {
    "TrainLight_Cor2_Expand",
    [](LightsGame& t) {
        t.openPhoto(1);
        t.pm().isTrainLight_Cor2_Expand = true;
        t.pm().TrainLight_Cor1_Expand();
    },
    [](LightsGame& t) { t.closePhoto(1); },
    [](PanelManager& p) {
        return std::vector<SceneObject*>{p.ScImage001_L_ON, p.ScImage001_R_ON};
    },
    kLightCheckFrames,
};
const Loop kWorldWifi = {
    "TrainWifi_Cor2",
    [](LightsGame& t) {
        t.data().isClear_m[15] = true;
        t.go(-16000, -18700);
        t.pm().PanelMove_expand_2(121);
    },
    [](LightsGame& t) { t.go(-16000, -18700); },
    [](PanelManager& p) {
        return std::vector<SceneObject*>{p.R1_140_4_wifiStart, p.R1_140_1_wifiL, p.R1_140_2_wifiM,
                                         p.R1_140_3_wifiS, p.R1_140_5_wifiOFF};
    },
    kWifiCheckFrames,
};
const Loop kPhotoWifi = {
    "TrainWifi_Cor2_Expand",
    [](LightsGame& t) {
        t.openPhoto(30);
        t.pm().isTrainWiFi_Cor2_Expand = true;
        t.pm().TrainWiFi_Cor1_Expand();
    },
    [](LightsGame& t) { t.closePhoto(30); },
    [](PanelManager& p) {
        return std::vector<SceneObject*>{p.Sci030_4_wifiStart, p.Sci030_1_wifiL, p.Sci030_2_wifiM,
                                         p.Sci030_3_wifiS};
    },
    kWifiCheckFrames,
};

// Which of the loop's objects are shown, one character each.
std::string state(const Loop& loop, PanelManager& p) {
    std::string s;
    for (SceneObject* o : loop.objects(p)) s += o->activeSelf() ? '1' : '0';
    return s;
}

// One phase: what it shows and how many checks it lasts. The checks add up in single precision: thirty
// of 0.1 s fall just short of 3.0 s, so the lights' last phase takes 31; the WiFi sign's 0.2 s checks
// reach 1.0 s in 5 and 3.0 s in 15.
struct Phase {
    std::string shown;
    int checks;
};
// Lamps: left, right.
const std::vector<Phase> kLightPattern = {
    {"00", 10}, {"01", 2}, {"00", 10}, {"01", 2},  {"00", 10}, {"10", 10},
    {"00", 10}, {"10", 2}, {"00", 10}, {"01", 10}, {"00", 31},
};
// Signs: the dot, three bars, two bars, one bar; the world's sign adds its dark indicator.
const std::vector<Phase> kWifiPattern = {
    {"1000", 5}, {"0100", 5}, {"0010", 5}, {"0001", 5}, {"0100", 5}, {"0010", 5}, {"1000", 15},
};

// The world's sign also has its dark indicator, which every phase puts out.
std::vector<Phase> withDarkIndicatorOff(std::vector<Phase> pattern) {
    for (Phase& p : pattern) p.shown += '0';
    return pattern;
}

TEST_F(LightsGame, EachLoopRunsItsPhasesForTheirChecksAndStartsAgainAsOneInstance) {
    struct Case {
        const Loop& loop;
        std::vector<Phase> pattern;
    } cases[] = {
        {kWorldLights, kLightPattern},
        {kPhotoLights, kLightPattern},
        {kWorldWifi, withDarkIndicatorOff(kWifiPattern)},
        {kPhotoWifi, kWifiPattern},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop.sequence);
        c.loop.start(*this);
        std::vector<std::string> expected;
        for (int cycle = 0; cycle < 2; ++cycle)
            for (const Phase& p : c.pattern)
                expected.insert(expected.end(), size_t(p.checks * c.loop.checkFrames), p.shown);
        int extraInstances = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string seen = state(c.loop, pm());
            if (seen != expected[i]) {
                ADD_FAILURE() << "after " << i << " frames: " << seen << ", expected " << expected[i];
                break;
            }
            if (instances(c.loop.sequence) != 1) ++extraInstances;
            frames(1);
        }
        EXPECT_EQ(extraInstances, 0);
        c.loop.stop(*this);
        framesUntilEnded(c.loop.sequence, 60);
    }
}

TEST_F(LightsGame, LeavingTheViewOrClosingThePhotoStopsOnlyThatLoopWithinOneCheckAndLeavesItsLamps) {
    struct Case {
        const Loop& stopped;
        const Loop& twin;    // the other copy of the same clue, which runs on
        int stopAfterFrames; // into a phase with something shown
    } cases[] = {
        {kWorldLights, kPhotoLights, 63},
        {kPhotoLights, kWorldLights, 63},
        {kWorldWifi, kPhotoWifi, 65},
        {kPhotoWifi, kWorldWifi, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopped.sequence);
        c.stopped.start(*this);
        c.twin.start(*this);
        frames(c.stopAfterFrames);
        const std::string shown = state(c.stopped, pm());
        ASSERT_NE(shown.find('1'), std::string::npos);
        c.stopped.stop(*this);
        EXPECT_LE(framesUntilEnded(c.stopped.sequence, 60), c.stopped.checkFrames);
        EXPECT_FALSE(sequencer().isRunning(c.stopped.sequence));
        EXPECT_TRUE(sequencer().isRunning(c.twin.sequence));
        frames(12 * 60);
        EXPECT_EQ(state(c.stopped, pm()), shown) << "stopping switches nothing off";
        c.twin.stop(*this);
        EXPECT_LE(framesUntilEnded(c.twin.sequence, 60), c.twin.checkFrames);
    }
}

TEST_F(LightsGame, ReturningToTheLightsKeepsTheLitLampThroughTheFirstPhase) {
    kWorldLights.start(*this);
    frames(63); // the right lamp's first flash
    ASSERT_EQ(state(kWorldLights, pm()), "01");
    kWorldLights.stop(*this);
    frames(600);
    kWorldLights.start(*this);
    // The first phase keeps the lamps, the second lights the right lamp again: one long glow.
    for (int i = 0; i < (10 + 2) * kLightCheckFrames; ++i) {
        ASSERT_EQ(state(kWorldLights, pm()), "01") << "frame " << i;
        frames(1);
    }
    EXPECT_EQ(state(kWorldLights, pm()), "00");
}

TEST_F(LightsGame, TheWiFiSignStaysDarkAndStillUntilM15IsSolved) {
    for (SceneObject* o : kWorldWifi.objects(pm())) o->setActive(true);
    go(-16000, -18700);
    pm().PanelMove_expand_2(121);
    EXPECT_EQ(state(kWorldWifi, pm()), "00001");
    EXPECT_FALSE(pm().isTrainWiFi_Cor2);
    EXPECT_FALSE(sequencer().isRunning("TrainWifi_Cor2"));
    frames(10 * 60);
    EXPECT_EQ(state(kWorldWifi, pm()), "00001");
}

TEST_F(LightsGame, EachSwitchPutsOutItsOwnSetAndNothingElse) {
    struct Case {
        const char* name;
        void (PanelManager::*putOut)();
        const Loop& own;
    } cases[] = {
        {"TrainLight_AllOFF", &PanelManager::TrainLight_AllOFF, kWorldLights},
        {"TrainLight_AllOFF_Expand", &PanelManager::TrainLight_AllOFF_Expand, kPhotoLights},
        {"TrainWifi_OFF", &PanelManager::TrainWifi_OFF, kWorldWifi},
        {"TrainWifi_OFF_Expand", &PanelManager::TrainWifi_OFF_Expand, kPhotoWifi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Case& any : cases)
            for (SceneObject* o : any.own.objects(pm())) o->setActive(true);
        (pm().*c.putOut)();
        for (const Case& any : cases) {
            const std::string expected(any.own.objects(pm()).size(), &any == &c ? '0' : '1');
            EXPECT_EQ(state(any.own, pm()), expected) << any.name;
        }
    }
}

TEST_F(LightsGame, TheBoardsTurnOnePageAPressWithTheirSoundAndStopAtTheEnds) {
    struct Board {
        const char* name;
        void (PanelManager::*left)();
        void (PanelManager::*right)();
        std::function<std::vector<SceneObject*>(PanelManager&)> objects; // pages 1 to 3, left and right arrow
    } boards[] = {
        {"world", &PanelManager::MonitorBard_left, &PanelManager::MonitorBard_right,
         [](PanelManager& p) {
             return std::vector<SceneObject*>{p.R1_60_1_moniON, p.R1_60_2_moniON, p.R1_60_3_moniON,
                                              p.R1_60_leftArrow, p.R1_60_rightArrow};
         }},
        {"photo", &PanelManager::MonitorBardSc_left, &PanelManager::MonitorBardSc_right,
         [](PanelManager& p) {
             return std::vector<SceneObject*>{p.Image010_1, p.Image010_2, p.Image010_3, p.Image010_leftArrow,
                                              p.Image010_rightArrow};
         }},
    };
    enum Press { Left, Right };
    struct Step {
        Press press;
        const char* shown; // pages 1 to 3, then the arrows
        bool sound;
    } steps[] = {
        {Left, "10001", false},                                                  // page 1 is the first
        {Right, "01011", true}, {Right, "00110", true}, {Right, "00110", false}, // page 3 is the last
        {Left, "01011", true},  {Left, "10001", true},  {Left, "10001", false},
    };
    for (const Board& b : boards) {
        SCOPED_TRACE(b.name);
        auto shown = [&] {
            std::string s;
            for (SceneObject* o : b.objects(pm())) s += o->activeSelf() ? '1' : '0';
            return s;
        };
        ASSERT_EQ(shown(), "10001") << "as the start-up leaves it";
        for (const Step& s : steps) {
            (pm().*(s.press == Left ? b.left : b.right))();
            EXPECT_EQ(shown(), s.shown);
            EXPECT_EQ(audio.take(),
                      s.sound ? std::vector<std::string>{"SE_043"} : std::vector<std::string>{});
        }
    }
    pm().MonitorBard_false();
    pm().MonitorBardSc_false();
    for (const Board& b : boards)
        for (size_t page = 0; page < 3; ++page) EXPECT_FALSE(b.objects(pm())[page]->activeSelf()) << b.name;
}

} // namespace
} // namespace terminus
