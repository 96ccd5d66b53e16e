#pragma once

#include <array>
#include <string_view>
#include <utility>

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
class PlayRecord;
class HowToPlay;
struct GameData;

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
    PlayRecord* playRecord = nullptr; // the record of play; none in a bare test
    HowToPlay* howToPlay = nullptr;   // the first game's cards; none in a bare test
    bool isBackGameDisplay = false;   // carried for the scene; nothing reads it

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
    // How many pieces of the chrome are shown, of how many: between events it is none or all of them.
    std::pair<int, int> chromeShown() const;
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
    // How long message `number` stays unless a tap closes it: its own time `atLeast`, and never less than
    // the time to read its words.
    float MessageShownFor(int number, float atLeast) const;
    // A tap anywhere on message `number` (its full-screen catcher) closes it at once.
    void Close_Message(int number);
    // A small caption over the view for a moment, taking no taps: what a tap that did nothing met.
    void ShowCaption(std::string_view words);
    // A tap on a closed thing (its catcher, a child of the closed picture): a rattle and its words.
    void Locked_Tap();
    // The rattle and the words of closed picture `closed`, if the lock table has it; false if not.
    bool SayLocked(const SceneObject& closed);
    // A tap on a plain part of a view: the tap's ring where the finger landed, at canvas point `at`, so
    // that the player sees the game took it. Only in a view with the chrome up.
    void MarkTap(Vec2 at);
    // A tap on a plain thing a player takes for something (its catcher, `Scenery_` + a name): the ring,
    // a soft tap and its words; with an item selected, the item was tried there and nothing happens.
    void Scenery_Tap();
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
    // The light or WiFi animation of the view the player has just come into, if it has one.
    void StartViewAnimation();

    // --- Operations of other concerns that the start-up and the zoom buttons call; each gets its body
    // with its own concern (restoration, clear flow, album, lights and boards, hints)
    void All_M_clearPanelMove();
    void MysteryClearMove(int mystery);
    void All_PanelChange();
    // A use spot that names its place in words ("Fit the lever handle here") goes once its item is used
    // up: the place is filled, and the words would name a thing no longer there.
    void HideFilledUseSpots();
    // Progress worth continuing: a first photo or one of the first two mysteries (restoration block 22).
    static bool GameUnderWay(const GameData& d);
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

    // --- Item use sequences (inventory/item_use_sequences.cpp)
    // Started by name by the item uses, which register them.
    Task Cor_Use_Item004_1();
    Task Cor_Use_Item006_1();
    Task Cor_Use_Item006_2();
    Task Cor_Use_Item007();
    Task Cor_Use_Item013();
    void registerItemUseSequences();

    // --- Mystery clear flow (clear_flow.cpp)
    // Each sets one mystery's scene objects (and camera marks) from the save: the clear sequences call
    // them, and All_M_clearPanelMove rebuilds the scene with them.
    void M0_clearPanelMove();
    void M1_clearPanelMove();
    void M2_clearPanelMove();
    void M3_clearPanelMove();
    void M4_clearPanelMove();
    void M5_clearPanelMove();
    void M6_clearPanelMove();
    void M7_clearPanelMove();
    void M8_clearPanelMove();
    void M9_clearPanelMove();
    void M10_clearPanelMove();
    void M11_clearPanelMove();
    void M12_clearPanelMove();
    void M13_clearPanelMove();
    void M14_clearPanelMove();
    void M15_clearPanelMove();
    void M16_clearPanelMove();
    void M17_clearPanelMove();
    // The clear sequence of one mystery, registered as "M0_clear_Coroutine" ... "M17_clear_Coroutine".
    Task M_clear_Coroutine(int mystery);
    void registerClearFlow();

    // --- Train and prop sequences (events/train_sequences.cpp)
    Task TrainA_Move1();
    Task TrainA_Move2();
    Task TrainD_Move1();
    Task TrainE_Move1();
    Task TrainEtoF_Move1();
    Task TrainFtoE_Move1();
    Task TrainF_Sealed();
    Task TrainG1_Move1();
    Task TrainG2_Move1();
    Task ToyTrain();
    Task Yukichi();
    Task ChargedIC();
    // Juice and lunch are both set down: the box opens with only the arrows gone.
    void Juice_Lunch();
    Task Juice_Lunch_Cor();
    void registerTrainSequences();

    // --- Lights, WiFi, boards and the ending (events/lights.cpp, events/game_clear.cpp)
    // The starters of the photo twins (photo 1 the lights, photo 30 the WiFi sign), and the switches that
    // put out each set.
    void TrainLight_Cor1_Expand();
    void TrainWiFi_Cor1_Expand();
    void TrainLight_AllOFF();
    void TrainLight_AllOFF_Expand();
    void TrainWifi_OFF_Expand();
    // The looping animations, started by name by their Cor1 starters; each ends once its run flag is
    // seen clear.
    Task TrainLight_Cor2();
    Task TrainLight_Cor2_Expand();
    Task TrainWifi_Cor2();
    Task TrainWifi_Cor2_Expand();
    // The ending, started by name by zoom button 174.
    Task GameClear();
    void registerLightsAndEnding();

    // --- Title animation (title.cpp)
    // The title view, Title_Slider_Fadein and its backdrop, the slide back and Title_UI_true, over within
    // 3 seconds; started at start-up, on the return to the title (case 160) and at the end of GameClear.
    Task Title_Animation();
    void Title_Animation_Start();
    // The title's buttons up at once: the end of the slide, or a tap on the title while it slides in.
    void Title_Skip();

private:
    // Slides message `number` in, waits its time or a tap, slides it out.
    Task ShowMessage(int number, float atLeast);
    Task HideCaption(unsigned show);
    Task FadeTapRing(unsigned mark);

    Engine& engine_;
    std::array<unsigned, 13> messageCloses_{}; // taps that closed each message, counted
    unsigned captionShows_ = 0;
    unsigned tapMarks_ = 0;
};

} // namespace terminus
