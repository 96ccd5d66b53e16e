#include "navigation/panel_manager.hpp"

namespace terminus {

// The start-up already calls these; each gets its body with the tables of its own concern (clear flow,
// restoration, monitor boards). Until then the scene stays as the content lays it out.
void PanelManager::All_M_clearPanelMove() {}
void PanelManager::All_PanelChange() {}
void PanelManager::MonitorBard_false() {}
void PanelManager::MonitorBardSc_false() {}

} // namespace terminus
