#include "navigation/panel_manager.hpp"

namespace terminus {

void PanelManager::PanelMove_expand_1() {}
void PanelManager::PanelMove_expand_2(int) {}

void PanelManager::registerZoomButtons() {
    auto& ops = engine_.operations();
    ops.add("PanelManager.PanelMove_expand_1", [this] { PanelMove_expand_1(); });
    ops.addInt("PanelManager.PanelMove_expand_2", [this](int n) { PanelMove_expand_2(n); });
}

} // namespace terminus
