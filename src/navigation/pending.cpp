#include "navigation/panel_manager.hpp"

namespace terminus {

// Called already by the start-up and the zoom buttons; each gets its body with the tables of its own
// concern (clear flow, restoration, monitor boards and lights, album, hints). Until then the scene stays
// as the content lays it out.
void PanelManager::All_M_clearPanelMove() {}
void PanelManager::MysteryClearMove(int) {}
void PanelManager::All_PanelChange() {}
void PanelManager::MonitorBard_false() {}
void PanelManager::MonitorBardSc_false() {}
void PanelManager::MonitorBard_left() {}
void PanelManager::MonitorBard_right() {}
void PanelManager::MonitorBardSc_left() {}
void PanelManager::MonitorBardSc_right() {}
void PanelManager::TrainLight_Cor1() {}
void PanelManager::TrainWiFi_Cor1() {}
void PanelManager::TrainWifi_OFF() {}
void PanelManager::ScShot_Move() {}
void PanelManager::Hint_1() {}
void PanelManager::Hint_2() {}
void PanelManager::AnswerMystery() {}

} // namespace terminus
