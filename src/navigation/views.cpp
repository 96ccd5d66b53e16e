/*
 * Shows a view by moving the world root, puts the scene into its start-up state and ends the
 * looping animations of places the player has left. wire ties the fields to scene objects and
 * named values, and Start relies on it, since it uses those fields unchecked. cameraXpos and
 * cameraYpos are the shared record of where the player stands: SetView writes them, Update
 * compares against them, and Insert_CameraPos and Call_CameraPos carry them to and from the saved
 * game.
 */
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// Leaving a view or closing a photo stops its animation once it is this far away.
constexpr float kStillThere = 0.001f;

bool awayFrom(float x, float y, float ax, float ay) {
    return distance2d(x, y, ax, ay) > kStillThere;
}

} // namespace

PanelManager::PanelManager(Engine& engine) : engine_(engine) {}

void PanelManager::wire(Wiring& w) {
    w.object("PanelManager", "worldRoot", "World", worldRoot);
// The #name text makes the registered name the same as the field's identifier, so renaming an
// entry in the .def file changes both at once.
#define PM_OBJECT(name) w.object("PanelManager", #name, name);
#define PM_FAMILY(name, count) w.family("PanelManager", #name, name, #name, 0, kUnusedSliders);
#include "navigation/panel_manager_fields.def"
#undef PM_OBJECT
#undef PM_FAMILY
    w.held("PanelManager", "ClickExpand", ClickExpand);
    const std::string_view c = "PanelManager";
    w.value(c, "cameraXpos", cameraXpos);
    w.value(c, "cameraYpos", cameraYpos);
    w.value(c, "ExpandQuantity", ExpandQuantity);
    w.value(c, "slider_backXpos", slider_backXpos);
    w.value(c, "slider_backYpos", slider_backYpos);
    w.value(c, "slider_goXpos", slider_goXpos);
    w.value(c, "slider_goYpos", slider_goYpos);
    w.value(c, "isShowReward", isShowReward);
    w.value(c, "isBackGameDisplay", isBackGameDisplay);
    w.value(c, "isTrainLight_Cor2_Expand", isTrainLight_Cor2_Expand);
    w.value(c, "isTrainLight_Cor2", isTrainLight_Cor2);
    w.value(c, "isTrainWiFi_Cor2_Expand", isTrainWiFi_Cor2_Expand);
    w.value(c, "isTrainWiFi_Cor2", isTrainWiFi_Cor2);
}

// Has to run before the scene content is loaded: ContentLoader::readFile rejects an object whose
// on= names an operation not yet registered. The lambdas hold this, so the manager must outlive
// them.
void PanelManager::registerOperations() {
    auto& ops = engine_.operations();
    ops.add("PanelManager.Insert_CameraPos", [this] { Insert_CameraPos(); });
    ops.add("PanelManager.Call_CameraPos", [this] { Call_CameraPos(); });
    ops.add("PanelManager.All_PanelChange", [this] { All_PanelChange(); });
    ops.add("PanelManager.All_M_clearPanelMove", [this] { All_M_clearPanelMove(); });
    registerArrows();
    registerChrome();
    registerZoomButtons();
    registerLightsAndEnding();
    registerTrainSequences();
    registerClearFlow();
}

// Neither refreshes the arrows nor saves; callers that need the arrows call SetArrows afterwards,
// once the new position is in place.
void PanelManager::SetView(float x, float y) {
    cameraXpos = x;
    cameraYpos = y;
    worldRoot->setLocalPosition({cameraXpos, cameraYpos, 0});
}

void PanelManager::Start() {
    GameDataManager::instance->Load();
    SetView(0, 0);
    BlackPanel_menu->setActive(false);
    Paint_RawImage->setActive(false);
    BlackPanel_shortCut->setActive(false);
    BlackPanel_ScShotCut->setActive(false);
    AllUI_false();
    // Exclusive upper bound in PanelMove_expand_1, equal to kCases: Expand174 runs, Expand175 is
    // ignored.
    ExpandQuantity = 175;
    All_M_clearPanelMove();
    All_PanelChange();
    SetArrows();
    // The title is not remembered, so the arrows save nothing here; the record as the start-up has made
    // it is saved all the same, before the item box loads it again.
    gameDataManager->Save();
    BlackPanel_zero->setActive(false);
    SkelBlackPanel_zero->setActive(false);
    // The expansionItem pictures are flipped by their kToggles cases, so they must start inactive
    // for the first press to open them.
    for (SceneObject* o : {expansionItem002_2, expansionItem004_2, expansionItem008_2, expansionItem014_2,
                           expansionItem015_2, expansionItem016_2, expansionItem020_2, R1_111_1_Red_Obj})
        o->setActive(false);
    MonitorBard_false();
    R1_60_1_moniON->setActive(true);
    R1_60_leftArrow->setActive(false);
    R1_60_rightArrow->setActive(true);
    MonitorBardSc_false();
    Image010_1->setActive(true);
    Image010_leftArrow->setActive(false);
    Image010_rightArrow->setActive(true);
    R1_78_1_500ON->setActive(false);
}

void PanelManager::Update() {
    // Each check only ever clears its flag; the looping animations end by themselves once it is false.
    if (awayFrom(cameraXpos, cameraYpos, -8200, -3400)) isTrainLight_Cor2 = false;
    // An empty slot leaves the flag as it is. The photo counts as open only at (0, -40) in its
    // parent; z is not compared.
    if (SceneObject* photo = itemController->ScShotClickObjs[1]) {
        Vec3 p = photo->localPosition();
        if (awayFrom(p.x, p.y, 0, -40)) isTrainLight_Cor2_Expand = false;
    }
    // The position of kWiFiSign. StartViewAnimation sets the flag only when the view is already
    // there, so this check does not undo it.
    if (awayFrom(cameraXpos, cameraYpos, -17300, -18700)) isTrainWiFi_Cor2 = false;
    if (SceneObject* photo = itemController->ScShotClickObjs[30]) {
        Vec3 p = photo->localPosition();
        if (awayFrom(p.x, p.y, 0, -40)) isTrainWiFi_Cor2_Expand = false;
    }
}

void PanelManager::Insert_CameraPos() {
    GameData& d = *gameDataManager->data;
    d.before_cameraXpos = cameraXpos;
    d.before_cameraYpos = cameraYpos;
    gameDataManager->Save();
}

// Jumps without a fade; case 169 uses it to return from a hint or an answer.
void PanelManager::Call_CameraPos() {
    const GameData& d = *gameDataManager->data;
    SetView(d.before_cameraXpos, d.before_cameraYpos);
    SetArrows();
}

} // namespace terminus
