#pragma once

#include <array>

#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class GameDataManager;
class ItemController;
class PassManager;
class SoundManager;
class SoundManager_long;
class AdMobInterstitial;
class AdMobReward;
class MemoManager;
class URLManager;

// Navigation and scene control: the views, the arrows, the zoom buttons, the chrome, the restoration of
// the scene from the save, the clear flow; it also hosts the fades, the scene sequences and the hints.
// Its methods live in one file per concern, in the folder of that concern.
class PanelManager {
public:
    explicit PanelManager(Engine& engine);

    // --- Navigation
    float cameraXpos = 0, cameraYpos = 0;
    SceneObject* ClickExpand = nullptr; // the object last hit by a world tap
    int ExpandQuantity = 0;

    // --- Overlay slider positions
    float slider_backXpos = 0, slider_backYpos = 0, slider_goXpos = 0, slider_goYpos = 0;

    // --- Controller references
    ItemController* itemController = nullptr;
    PassManager* passManager = nullptr;
    SoundManager* soundManager = nullptr;
    SoundManager_long* soundManager_long = nullptr;
    AdMobInterstitial* adMobInterstitial = nullptr;
    AdMobReward* adMobReward = nullptr;
    bool isShowReward = false;
    GameDataManager* gameDataManager = nullptr;
    MemoManager* memoManager = nullptr;
    URLManager* urlManager = nullptr;
    bool isBackGameDisplay = false; // carried for the scene; nothing reads it

    // --- Animation flags: the looping light and WiFi animations run while these are true
    bool isTrainLight_Cor2_Expand = false, isTrainLight_Cor2 = false;
    bool isTrainWiFi_Cor2_Expand = false, isTrainWiFi_Cor2 = false;

    // --- Scene-object fields, in declaration order (the manifest names each one once)
#define PM_OBJECT(name) SceneObject* name = nullptr;
#define PM_FAMILY(name, count) std::array<SceneObject*, count> name{};
#include "navigation/panel_manager_fields.def"
#undef PM_OBJECT
#undef PM_FAMILY

    // The world root: PanelManager's own object; its local position shows a view.
    SceneObject* worldRoot = nullptr;

    // Overlay numbers that no panel uses.
    static constexpr std::array<int, 5> kUnusedSliders = {24, 29, 33, 98, 100};

    void wire(Wiring& wiring);
    void registerOperations();

    // --- Views (views.cpp)
    void Start();
    void Update();
    void Insert_CameraPos();
    void Call_CameraPos();
    // Shows view (x, y): the camera pair, then the world root.
    void SetView(float x, float y);

    // --- Operations of other concerns that the start-up calls
    void AllUI_false();
    void All_M_clearPanelMove();
    void All_PanelChange();
    void SetArrows();
    void MonitorBard_false();
    void MonitorBardSc_false();

private:
    Engine& engine_;
};

} // namespace terminus
