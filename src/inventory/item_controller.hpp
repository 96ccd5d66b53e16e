#pragma once

#include <array>
#include <string_view>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class GameDataManager;
class PanelManager;
class PassManager;
class SoundManager;
struct GameData;

// The inventory: the item box of 48 slots, picking items up, paging and selecting, the items' zoom panels
// and every item use; also the photo album and the new game. An item is in the box when its icon stands
// exactly on a slot: there is no table from item to slot, only slot flags and icon positions.
// Its methods live in one file per concern in this folder.
class ItemController {
public:
    static constexpr int kItems = 69;      // items 000 to 068
    static constexpr int kObtainable = 26; // only items 000 to 025 can be picked up
    static constexpr int kSlots = 48;
    static constexpr int kMysteries = 18;
    static constexpr int kPhotos = 32;

    explicit ItemController(Engine& engine) : engine_(engine) {}

    // --- Fields, in the game's declaration order
    std::array<SceneObject*, kItems> itemObj{}; // the icons image000 ... image068
    int itemQuantity = 0;
    SceneObject* clickItem = nullptr;                   // last object hit by a pickup tap
    SceneObject* clickItemImage = nullptr;              // icon of the item being picked up
    SceneObject* clickUseItem = nullptr;                // last object hit by a selection tap
    std::array<bool, kItems> isUseItems{};              // selection; at most one is true, never saved
    int doubleClickItem = 0;                            // taps counted toward a double tap
    SceneObject* doubleClickObj = nullptr;              // icon hit by the last double tap
    std::array<SceneObject*, kItems> doubleClickObjs{}; // the zoom panels item_panel000 ... item_panel068
    SceneObject* ClickItem_batubutton = nullptr;        // last zoom-panel close button hit

    // The photo album; wired with the album, except the photo panels, which the views' checks read
    SceneObject* ScShotClickObj = nullptr;
    std::array<SceneObject*, kPhotos> ScShotClickObjs{}; // the enlarged photo panels
    std::array<SceneObject*, kPhotos> ScShotClickObjs_small{};
    std::array<SceneObject*, kPhotos> ScShotClickObjs_clear{};
    std::array<SceneObject*, kPhotos> ScShotClickObjs_camera{};
    std::array<SceneObject*, kPhotos> ScShotClickObjs_waku{};
    SceneObject* ClickScShot_batubutton = nullptr;

    std::array<SceneObject*, kSlots> itemBoxObj{}; // the slots, copied from itemBox_ at start
    std::array<Vec3, kSlots> itemBoxPos{};         // slot world positions, recorded on the first page
    std::array<SceneObject*, kSlots> itemBox_{};   // the slot objects itemBox_0 ... itemBox_47
    int itemBoxQuantity = 0;
    int itemMoveNum = 0; // highest occupied slot: the paging limit
    std::array<bool, kSlots> isitemBoxFulls{};
    SceneObject* ItemBox = nullptr; // the strip that carries the slots and the icons
    float itemBoxPos_X = 0, itemBoxPos_Y = 0;
    int Emp_itemBox_Num = 0; // slot whose item the compaction moves left
    std::array<Vec3, kItems> itemPos{};
    int initialItem_posX = 0; // icons outside the box stand at this x, far off screen
    float itemXpos = 0, itemYpos = 0;
    std::array<bool, kItems> getImages{};
    std::array<bool, kItems> AfterUseItem{};
    PassManager* passManager = nullptr;
    PanelManager* panelManager = nullptr;
    SceneObject* panelParent = nullptr; // the world root
    SoundManager* soundManager = nullptr;
    GameDataManager* gameDataManager = nullptr;
    int mysteryQuantity = 0;
    std::array<bool, kMysteries> isClears{};
    int percent_Interstitial = 0;
    bool isShowInterstitial = false; // an interstitial is due at the next reload point

    void wire(Wiring& w);
    // Operations, delayed calls and sequences by name; before the content loads, which checks bindings.
    void registerOperations();

    // --- Interstitial chance (interstitial_chance.cpp): the one place that asks for an interstitial
    void Percent_Interstitial(int Interstitial_Num);
    void registerInterstitialChance();

    // --- Item box and pickup (item_box.cpp)
    void Start();
    void ItemClickGet();
    void InsertItemBox();
    void ResetItemBox(int itemFullNum);
    void EmptyItemBoxNum_1();
    void EmptyItemBoxNum_2();
    void BackInsertItemBox();
    void BackVector3();
    void BackgetImage();
    void BackAfterUse();
    void BackMystery();
    // At the start: a held item whose place the save lost goes to the first slot without an icon.
    void PutBackLostPlaces();

    // --- Paging and selection (paging.cpp)
    void Right_MoveItemBox();
    void Left_MoveItemBox();
    void Initialize_MoveItemBox();
    void Left_Items_Move();
    void ItemChoise();
    void ItemUseActive();
    // The icons' binding: a tap selects and counts toward a double tap.
    void ItemIcon_Tap();

    // --- Zoom panels (item_zoom.cpp)
    void DoubleClickItem_1();
    void DoubleClick_2();
    void OnActiveItem(int ItemNum);
    void PanelMove_item_batubutton_1();
    void PanelMove_item_batubutton_2(int Item_batubuttonNum);
    void FrameoutItemImage(int reset_itemImage);

    // --- Item use (item_use.cpp): Use_Item000 ... Use_Item068 and their variants
#define ITEM_USE(handler, ...) void handler();
#define ITEM_USE_OWN(handler) void handler();
#include "inventory/item_uses.def"
#undef ITEM_USE
#undef ITEM_USE_OWN
    // Sequences started by name by the uses of items 041, 043 and 060.
    Task Item041_1();
    Task Item043_1();
    Task Item060_1();

    // An item used where it does nothing: a soft sound and "Nothing happens."; the item stays selected.
    void NothingHappens();
    // A tap at canvas point `canvas` that hit nothing: in the view it leaves the tap's ring, and with an
    // item selected the item was tried there.
    void TappedNothing(Vec2 canvas);
    bool anySelected() const;

    // A photo tap (album.cpp) and the new game (new_game.cpp).
    void ScShot_Image();
    void ResetGameData();

    // How far the consume step goes: steps 1 to 4, 1 to 5 (no compaction), or all six.
    enum class Consume { KeepSelection, KeepGaps, All };

    // The item number N of a name "prefix" + NNN, or -1.
    static int itemNumber(std::string_view name, std::string_view prefix);

    // --- Photo album and new game (album.cpp, new_game.cpp)
    // The mystery each photo belongs to: its camera mark is offered while that mystery is unsolved, and
    // its thumbnail shows the cleared overlay once it is solved.
    static constexpr std::array<int, kPhotos> kPhotoMystery = {
        0,  1,  2,  3,  4,  4,  4,  5,  6,  6,  7,  8,  9,  10, 11, 12,
        12, 12, 12, 13, 13, 13, 13, 13, 14, 14, 14, 14, 15, 15, 16, 17,
    };
    // Chance in percent of an interstitial when a photo is taken for the first time; the mysteries with
    // many photos ask less often per photo.
    static constexpr std::array<int, kPhotos> kPhotoChance = {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 40,
        40,  40,  40,  35,  35,  35,  35,  35,  40,  40,  40,  40,  65,  65,  100, 100,
    };
    void OnActiveScShotImage(int ImageNum);
    void PanelMove_ScShot_batubutton_1();
    void PanelMove_ScShot_batubutton_2(int ScShot_batubuttonNum);
    void Use_ScShot(int i);
    // The new game's share of the album: forget every photo, and offer every camera mark again.
    void Del_ScShot();
    void ScreenShotHint();
    // The photo number N of a name "prefix" + NNN, or -1.
    static int photoNumber(std::string_view name, std::string_view prefix);
    void registerAlbum();

private:
    GameData& data();
    void registerBox();
    void registerPaging();
    void registerZoom();
    void registerUses();
    void toggleSelection();
    // One pass of the compaction: moves the item of slot Emp_itemBox_Num one slot left; false when no
    // icon stands there.
    bool moveLeftOneSlot();
    void consume(int item, Consume steps);
    // What a use spot says when its item is not the one selected.
    void NotHere();
    void useJuiceOrLunch(int item, int other);
    // Starts a later concern's routine by its name, as a method if one is registered, else as a sequence.
    void runByName(std::string_view name);
    // Enters view (x, y) through the world root, as the item sequences do.
    void goTo(float x, float y);

    Engine& engine_;
};

} // namespace terminus
