#include "audio/sound_manager.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

// While a use plays out the chrome is hidden and the clear black panel takes every tap.
void blockInput(PanelManager& pm) {
    pm.AllUI_false();
    pm.BlackPanel_zero->setActive(true);
}

void releaseInput(PanelManager& pm) {
    pm.AllUI_true();
    pm.BlackPanel_zero->setActive(false);
}

constexpr float kRestRoomDoorX = -12100, kRestRoomDoorY = -5100;
constexpr float kDoorFade = 2.5f;
constexpr float kScrewsX = -21200, kScrewsY = -3400;
constexpr float kMachineCoverX = -18600, kMachineCoverY = -3400;
constexpr float kIceMachineX = -6900, kIceMachineY = -15300;
constexpr float kMonitorX = -17300, kMonitorY = -3400;
constexpr float kTeaPanelX = -10800, kTeaPanelY = -15300;
constexpr float kTeaBoxX = -9500, kTeaBoxY = -15300;

} // namespace

void PanelManager::registerItemUseSequences() {
    auto& routines = engine_.routines();
    routines.addSequence("Cor_Use_Item004_1", [this] { return Cor_Use_Item004_1(); });
    routines.addSequence("Cor_Use_Item006_1", [this] { return Cor_Use_Item006_1(); });
    routines.addSequence("Cor_Use_Item006_2", [this] { return Cor_Use_Item006_2(); });
    routines.addSequence("Cor_Use_Item007", [this] { return Cor_Use_Item007(); });
    routines.addSequence("Cor_Use_Item013", [this] { return Cor_Use_Item013(); });
}

// The key turns in the lock, then the rest-room door fades open.
Task PanelManager::Cor_Use_Item004_1() {
    R1_44_1_b_key->setActive(false);
    R1_44_2_a_key->setActive(true);
    blockInput(*this);
    co_await WaitSeconds{1};
    SetView(kRestRoomDoorX, kRestRoomDoorY);
    R1_43_1_b_key->setActive(true);
    R1_43_2_open1->setActive(true);
    R1_43_3_open2->setActive(true);
    soundManager->Play_SE_039();
    co_await WaitTween{engine_.tweens().fadeAlpha(*R1_43_1_b_key, 0, kDoorFade)};
    co_await WaitSeconds{0.5f};
    co_await WaitTween{engine_.tweens().fadeAlpha(*R1_43_2_open1, 0, kDoorFade)};
    releaseInput(*this);
    All_PanelChange();
    SetArrows();
}

// The coin turns the four screws out one by one; back at the machine the cover comes off.
Task PanelManager::Cor_Use_Item006_1() {
    blockInput(*this);
    SetView(kScrewsX, kScrewsY);
    co_await WaitSeconds{0.5f};
    R1_61_1_nejiON->setActive(false);
    soundManager->Play_SE_021();
    co_await WaitSeconds{0.5f};
    R1_61_2_nejiON->setActive(false);
    soundManager->Play_SE_021();
    co_await WaitSeconds{0.5f};
    R1_61_3_nejiON->setActive(false);
    soundManager->Play_SE_021();
    co_await WaitSeconds{0.5f};
    // The panel is held by four screws: a cover coming off past one still in would say it is screwed on.
    R1_61_4_nejiON->setActive(false);
    soundManager->Play_SE_021();
    co_await WaitSeconds{0.5f};
    soundManager->Play_SE_040();
    SetView(kMachineCoverX, kMachineCoverY);
    R1_61_1_nejiON->setActive(true);
    R1_61_2_nejiON->setActive(true);
    R1_61_3_nejiON->setActive(true);
    R1_61_4_nejiON->setActive(true);
    releaseInput(*this);
    All_PanelChange();
    SetArrows();
}

// The coin drops into the machine, and the ice comes out.
Task PanelManager::Cor_Use_Item006_2() {
    blockInput(*this);
    R1_78_1_500ON->setActive(true);
    co_await WaitSeconds{1};
    R1_78_1_500ON->setActive(false);
    soundManager->Play_SE_042();
    co_await WaitSeconds{0.4f};
    SetView(kIceMachineX, kIceMachineY);
    co_await WaitSeconds{1};
    R1_79_2_a500->setActive(true);
    soundManager->Play_SE_028();
    releaseInput(*this);
    All_PanelChange();
    SetArrows();
}

// Item 007 plugged in, the monitor comes on.
Task PanelManager::Cor_Use_Item007() {
    blockInput(*this);
    All_PanelChange();
    co_await WaitSeconds{1};
    soundManager->Play_SE_016();
    SetView(kMonitorX, kMonitorY);
    releaseInput(*this);
    SetArrows();
}

// The screwdriver opens the panel on the way to the tea box.
Task PanelManager::Cor_Use_Item013() {
    blockInput(*this);
    soundManager->Play_SE_021();
    co_await WaitSeconds{1};
    SetView(kTeaPanelX, kTeaPanelY);
    soundManager->Play_SE_021();
    co_await WaitSeconds{1};
    soundManager->Play_SE_040();
    SetView(kTeaBoxX, kTeaBoxY);
    releaseInput(*this);
    All_PanelChange();
    SetArrows();
}

} // namespace terminus
