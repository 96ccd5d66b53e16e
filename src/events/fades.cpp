#include "navigation/panel_manager.hpp"

namespace terminus {

Task PanelManager::DarkMove1(float, float, float, float) { co_return; }
Task PanelManager::DarkMove2(float, float, float, float) { co_return; }
Task PanelManager::DarkMove3(float, float) { co_return; }
Task PanelManager::DarkMove4(float, float) { co_return; }

} // namespace terminus
