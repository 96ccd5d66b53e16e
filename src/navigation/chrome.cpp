#include "navigation/panel_manager.hpp"

namespace terminus {

void PanelManager::AllUI_false() {
    AllArrows_false();
}
void PanelManager::AllUI_true() {}
void PanelManager::Title_Slider_Fadein() {}
void PanelManager::Title_UI_true() {}
void PanelManager::Move_collider_false() {}
void PanelManager::Move_collider_true() {}
void PanelManager::ShortCut_Move() {}
void PanelManager::SlideIn(SceneObject*) {}
void PanelManager::SlideOut(SceneObject*) {}
Task PanelManager::SliderNum(int) {
    co_return;
}
Task PanelManager::SliderNum_5() {
    co_return;
}
void PanelManager::registerChrome() {}

} // namespace terminus
