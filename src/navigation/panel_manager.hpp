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

    // --- Arrows (arrows.cpp)
    void SetArrows();
    void AllArrows_false();
    void PanelMove_left_arrow();
    void PanelMove_right_arrow();
    void PanelMove_back_arrow();
    void registerArrows();

    // --- Chrome, title and message overlays (chrome.cpp)
    void AllUI_false();
    void AllUI_true();
    void Title_Slider_Fadein();
    void Title_UI_true();
    void Move_collider_false();
    void Move_collider_true();
    void ShortCut_Move();
    void SlideIn(SceneObject* panel);  // through slider_goXpos/Ypos to (0, 0, 0)
    void SlideOut(SceneObject* panel); // through slider_backXpos/Ypos to (-2000, 0, 0)
    Task
    SliderNum(int number); // "SliderNum_1", "SliderNum_2", "SliderNum_4", "SliderNum_6" ... "SliderNum_12"
    Task SliderNum_5();
    void registerChrome();

    // --- Fades (events/fades.cpp); started by reference
    Task DarkMove1(float b_x, float b_y, float a_x, float a_y);
    Task DarkMove2(float b_x, float b_y, float a_x, float a_y);
    Task DarkMove3(float a_x, float a_y);
    Task DarkMove4(float a_x, float a_y);

    // --- Zoom buttons and dispatch (zoom_buttons.cpp)
    void PanelMove_expand_1();
    void PanelMove_expand_2(int expandNum);
    void registerZoomButtons();

    // --- Operations of other concerns that the start-up and the zoom buttons call; each gets its body
    // with its own concern (restoration, clear flow, album, lights and boards, hints)
    void All_M_clearPanelMove();
    void MysteryClearMove(int mystery);
    void All_PanelChange();
    void MonitorBard_false();
    void MonitorBardSc_false();
    void MonitorBard_left();
    void MonitorBard_right();
    void MonitorBardSc_left();
    void MonitorBardSc_right();
    void TrainLight_Cor1();
    void TrainWiFi_Cor1();
    void TrainWifi_OFF();
    void ScShot_Move();
    void Hint_1();
    void Hint_2();
    void AnswerMystery();

private:
    Engine& engine_;
};

} // namespace terminus
