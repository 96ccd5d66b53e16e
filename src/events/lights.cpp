#include <array>
#include <cstddef>

#include "audio/sound_manager.hpp"
#include "events/light_tables.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {

using namespace light_tables;

namespace {

using Object = SceneObject* PanelManager::*;
using Switch = void (PanelManager::*)();

// One looping animation. Each phase makes its change, then waits out its length in steps of the check
// interval, adding the steps up in single precision as the game always has (so a 3.0 s phase of 0.1 s
// steps takes 31 of them). Before every step it looks at the run flag: the first step that finds it clear
// ends the loop at once and leaves the lamps as they are. After the last phase the loop starts a fresh
// instance of itself and this one ends.
template <typename Phase, std::size_t N, typename Change, typename Restart>
Task loopPhases(const std::array<Phase, N>& phases, float interval, const bool& running, Change change,
                Restart restart) {
    float elapsedTime = 0, waitTime = 0;
    const float checkInterval = interval;
    for (const Phase& phase : phases) {
        change(phase);
        elapsedTime = 0;
        waitTime = phase.seconds;
        while (elapsedTime < waitTime) {
            if (!running) co_return;
            co_await WaitSeconds{checkInterval};
            elapsedTime += checkInterval;
        }
    }
    restart();
}

// The two lamps of the train, in the world or on photo 1.
struct LampPair {
    Object left, right;
    Switch allOff;
    bool PanelManager::*running;
    Switch restart;
};

constexpr LampPair kWorldLamps = {&PanelManager::R1_9_1_L_ON, &PanelManager::R1_9_2_R_ON,
                                  &PanelManager::TrainLight_AllOFF, &PanelManager::isTrainLight_Cor2,
                                  &PanelManager::TrainLight_Cor1};
constexpr LampPair kPhotoLamps = {
    &PanelManager::ScImage001_L_ON, &PanelManager::ScImage001_R_ON, &PanelManager::TrainLight_AllOFF_Expand,
    &PanelManager::isTrainLight_Cor2_Expand, &PanelManager::TrainLight_Cor1_Expand};

void switchLamps(PanelManager& pm, const LampPair& lamps, Lamps change) {
    switch (change) {
    case Lamps::AsTheyAre: break;
    case Lamps::OffThenRight:
        (pm.*lamps.allOff)();
        (pm.*lamps.right)->setActive(true);
        break;
    case Lamps::Off: (pm.*lamps.allOff)(); break;
    case Lamps::Right: (pm.*lamps.right)->setActive(true); break;
    case Lamps::Left: (pm.*lamps.left)->setActive(true); break;
    }
}

Task blinkLamps(PanelManager& pm, const LampPair& lamps) {
    return loopPhases(
        kTrainLightPhases, kLightCheckInterval, pm.*lamps.running,
        [&pm, &lamps](const LightPhase& p) { switchLamps(pm, lamps, p.change); },
        [&pm, &lamps] { (pm.*lamps.restart)(); });
}

// The WiFi indicator, in the world or on photo 30; its signs in the order of light_tables::Sign.
struct WifiSigns {
    std::array<Object, 4> signs;
    Switch allOff;
    bool PanelManager::*running;
    Switch restart;
};

constexpr WifiSigns kWorldWifi = {{&PanelManager::R1_140_4_wifiStart, &PanelManager::R1_140_1_wifiL,
                                   &PanelManager::R1_140_2_wifiM, &PanelManager::R1_140_3_wifiS},
                                  &PanelManager::TrainWifi_OFF,
                                  &PanelManager::isTrainWiFi_Cor2,
                                  &PanelManager::TrainWiFi_Cor1};
constexpr WifiSigns kPhotoWifi = {{&PanelManager::Sci030_4_wifiStart, &PanelManager::Sci030_1_wifiL,
                                   &PanelManager::Sci030_2_wifiM, &PanelManager::Sci030_3_wifiS},
                                  &PanelManager::TrainWifi_OFF_Expand,
                                  &PanelManager::isTrainWiFi_Cor2_Expand,
                                  &PanelManager::TrainWiFi_Cor1_Expand};

Task cycleWifi(PanelManager& pm, const WifiSigns& wifi) {
    return loopPhases(
        kTrainWifiPhases, kWifiCheckInterval, pm.*wifi.running,
        [&pm, &wifi](const WifiPhase& p) {
            (pm.*wifi.allOff)();
            (pm.*wifi.signs[std::size_t(p.shown)])->setActive(true);
        },
        [&pm, &wifi] { (pm.*wifi.restart)(); });
}

// Everything the world's WiFi sign can show, the dark indicator included.
constexpr std::array<Object, 5> kWorldWifiObjects = {
    &PanelManager::R1_140_1_wifiL, &PanelManager::R1_140_2_wifiM, &PanelManager::R1_140_3_wifiS,
    &PanelManager::R1_140_4_wifiStart, &PanelManager::R1_140_5_wifiOFF};
constexpr std::array<Object, 4> kPhotoWifiObjects = {
    &PanelManager::Sci030_1_wifiL, &PanelManager::Sci030_2_wifiM, &PanelManager::Sci030_3_wifiS,
    &PanelManager::Sci030_4_wifiStart};

// A monitor board of three pages, turned one page a press by its two arrows, without wrapping round.
struct Board {
    std::array<Object, 3> pages;
    Object left, right;
};

constexpr Board kWorldBoard = {
    {&PanelManager::R1_60_1_moniON, &PanelManager::R1_60_2_moniON, &PanelManager::R1_60_3_moniON},
    &PanelManager::R1_60_leftArrow,
    &PanelManager::R1_60_rightArrow};
constexpr Board kPhotoBoard = {
    {&PanelManager::Image010_1, &PanelManager::Image010_2, &PanelManager::Image010_3},
    &PanelManager::Image010_leftArrow,
    &PanelManager::Image010_rightArrow};

void hidePages(PanelManager& pm, const Board& board) {
    for (Object page : board.pages) (pm.*page)->setActive(false);
}

// Only a page that moves makes the sound; an arrow shows wherever there is a page to go to.
void showPage(PanelManager& pm, const Board& board, std::size_t page) {
    pm.soundManager->Play_SE_043();
    for (std::size_t p = 0; p < board.pages.size(); ++p) (pm.*board.pages[p])->setActive(p == page);
    (pm.*board.left)->setActive(page > 0);
    (pm.*board.right)->setActive(page + 1 < board.pages.size());
}

// Page 2 is looked at before page 3, and page 1 before page 2: the first page found shown is turned.
void pageBack(PanelManager& pm, const Board& board) {
    for (std::size_t p : {1u, 2u})
        if ((pm.*board.pages[p])->activeSelf()) return showPage(pm, board, p - 1);
}

void pageOn(PanelManager& pm, const Board& board) {
    for (std::size_t p : {0u, 1u})
        if ((pm.*board.pages[p])->activeSelf()) return showPage(pm, board, p + 1);
}

} // namespace

// The starters leave the run flags to their callers, which set them when the view or the photo opens.
void PanelManager::TrainLight_Cor1() {
    engine_.sequencer().start("TrainLight_Cor2");
}

void PanelManager::TrainLight_Cor1_Expand() {
    engine_.sequencer().start("TrainLight_Cor2_Expand");
}

void PanelManager::TrainWiFi_Cor1() {
    engine_.sequencer().start("TrainWifi_Cor2");
}

void PanelManager::TrainWiFi_Cor1_Expand() {
    engine_.sequencer().start("TrainWifi_Cor2_Expand");
}

Task PanelManager::TrainLight_Cor2() {
    return blinkLamps(*this, kWorldLamps);
}

Task PanelManager::TrainLight_Cor2_Expand() {
    return blinkLamps(*this, kPhotoLamps);
}

Task PanelManager::TrainWifi_Cor2() {
    return cycleWifi(*this, kWorldWifi);
}

Task PanelManager::TrainWifi_Cor2_Expand() {
    return cycleWifi(*this, kPhotoWifi);
}

void PanelManager::TrainLight_AllOFF() {
    R1_9_1_L_ON->setActive(false);
    R1_9_2_R_ON->setActive(false);
}

void PanelManager::TrainLight_AllOFF_Expand() {
    ScImage001_L_ON->setActive(false);
    ScImage001_R_ON->setActive(false);
}

void PanelManager::TrainWifi_OFF() {
    for (Object o : kWorldWifiObjects) (this->*o)->setActive(false);
}

void PanelManager::TrainWifi_OFF_Expand() {
    for (Object o : kPhotoWifiObjects) (this->*o)->setActive(false);
}

void PanelManager::MonitorBard_false() {
    hidePages(*this, kWorldBoard);
}

void PanelManager::MonitorBardSc_false() {
    hidePages(*this, kPhotoBoard);
}

void PanelManager::MonitorBard_left() {
    pageBack(*this, kWorldBoard);
}

void PanelManager::MonitorBard_right() {
    pageOn(*this, kWorldBoard);
}

void PanelManager::MonitorBardSc_left() {
    pageBack(*this, kPhotoBoard);
}

void PanelManager::MonitorBardSc_right() {
    pageOn(*this, kPhotoBoard);
}

// The ending lives in events/game_clear.cpp; it is registered here with the other scene animations.
void PanelManager::registerLightsAndEnding() {
    auto& routines = engine_.routines();
    routines.addSequence("TrainLight_Cor2", [this] { return TrainLight_Cor2(); });
    routines.addSequence("TrainLight_Cor2_Expand", [this] { return TrainLight_Cor2_Expand(); });
    routines.addSequence("TrainWifi_Cor2", [this] { return TrainWifi_Cor2(); });
    routines.addSequence("TrainWifi_Cor2_Expand", [this] { return TrainWifi_Cor2_Expand(); });
    routines.addSequence("GameClear", [this] { return GameClear(); });

    auto& ops = engine_.operations();
    ops.add("PanelManager.TrainLight_Cor1", [this] { TrainLight_Cor1(); });
    ops.add("PanelManager.TrainLight_Cor1_Expand", [this] { TrainLight_Cor1_Expand(); });
    ops.add("PanelManager.TrainWiFi_Cor1", [this] { TrainWiFi_Cor1(); });
    ops.add("PanelManager.TrainWiFi_Cor1_Expand", [this] { TrainWiFi_Cor1_Expand(); });
    ops.add("PanelManager.TrainLight_AllOFF", [this] { TrainLight_AllOFF(); });
    ops.add("PanelManager.TrainLight_AllOFF_Expand", [this] { TrainLight_AllOFF_Expand(); });
    ops.add("PanelManager.TrainWifi_OFF", [this] { TrainWifi_OFF(); });
    ops.add("PanelManager.TrainWifi_OFF_Expand", [this] { TrainWifi_OFF_Expand(); });
    ops.add("PanelManager.MonitorBard_false", [this] { MonitorBard_false(); });
    ops.add("PanelManager.MonitorBardSc_false", [this] { MonitorBardSc_false(); });
    ops.add("PanelManager.MonitorBard_left", [this] { MonitorBard_left(); });
    ops.add("PanelManager.MonitorBard_right", [this] { MonitorBard_right(); });
    ops.add("PanelManager.MonitorBardSc_left", [this] { MonitorBardSc_left(); });
    ops.add("PanelManager.MonitorBardSc_right", [this] { MonitorBardSc_right(); });
}

} // namespace terminus
