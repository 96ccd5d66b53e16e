#include "navigation/panel_manager.hpp"

namespace terminus {

// The start-up already calls these; each gets its body with the tables of its own concern (chrome,
// clear flow, restoration, monitor boards). Until then the scene stays as the content lays it out.
void PanelManager::AllUI_false() {}
void PanelManager::All_M_clearPanelMove() {}
void PanelManager::All_PanelChange() {}
void PanelManager::MonitorBard_false() {}
void PanelManager::MonitorBardSc_false() {}

// The arrow tables are not here yet: every view counts as one to remember, and no arrow shows.
void PanelManager::SetArrows() {
    left_arrow->setActive(false);
    right_arrow->setActive(false);
    back_arrow->setActive(false);
    Insert_CameraPos();
}

} // namespace terminus
