/*
 * Puts tapped items into the item box, keeps the box packed and mirrors it into the saved game.
 * Start loads the save into the runtime arrays, places the icons and records the slot positions;
 * later steps find an item by comparing its icon's world position with those. A pickup runs from
 * ItemClickGet through InsertItemBox to the item's row in kPickups, whose tail may use up other
 * items and pack the box. isitemBoxFulls, itemPos and the icons describe the same state and have
 * to change together, after which the Back methods copy the arrays into the save data and write
 * it.
 */
#include <algorithm>
#include <array>
#include <cstdio>

#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using Handler = void (ItemController::*)();

// What follows the pickup step of each obtainable item. Most pickups only refresh the place where the item
// lay; three of them replace items already held, which are used up and whose zoom panel closes.
enum class Tail { PanelChange, ClearPanelMove, Replace };
// needsSelected is checked whatever the tail is; usedUp and closes are read only for Replace, so
// the short rows leave them at their defaults.
struct Pickup {
    Tail tail;
    int needsSelected = -1;          // picked up only while this item is selected
    std::array<Handler, 2> usedUp{}; // Replace: the use handlers of the items replaced
    int closes = -1;                 // Replace: the zoom panel closed afterwards
};

constexpr Pickup kPanelChange{Tail::PanelChange};
constexpr Pickup kClearPanelMove{Tail::ClearPanelMove};

// The index is the item number, so the order of the rows matters. Row 012, for example, is picked
// up only while item 009 is selected, then uses up 009 and 011 and closes zoom panel 11.
constexpr std::array<Pickup, ItemController::kObtainable> kPickups = {{
    kClearPanelMove,                                                                      // 000
    kClearPanelMove,                                                                      // 001
    kPanelChange,                                                                         // 002
    kClearPanelMove,                                                                      // 003
    kClearPanelMove,                                                                      // 004
    kClearPanelMove,                                                                      // 005
    kPanelChange,                                                                         // 006
    kClearPanelMove,                                                                      // 007
    kClearPanelMove,                                                                      // 008
    kClearPanelMove,                                                                      // 009
    kPanelChange,                                                                         // 010
    {Tail::Replace, -1, {&ItemController::Use_Item010, nullptr}, 10},                     // 011
    {Tail::Replace, 9, {&ItemController::Use_Item009, &ItemController::Use_Item011}, 11}, // 012
    kClearPanelMove,                                                                      // 013
    kPanelChange,                                                                         // 014
    kClearPanelMove,                                                                      // 015
    kClearPanelMove,                                                                      // 016
    kClearPanelMove,                                                                      // 017
    kClearPanelMove,                                                                      // 018
    kClearPanelMove,                                                                      // 019
    kClearPanelMove,                                                                      // 020
    kPanelChange,                                                                         // 021
    kClearPanelMove,                                                                      // 022
    kPanelChange,                                                                         // 023
    {Tail::Replace, -1, {&ItemController::Use_Item023, nullptr}, 23},                     // 024
    kPanelChange,                                                                         // 025
}};

// Where icons that are not in the box stand; a stored x of exactly 0 means an icon never placed.
constexpr float kNeverPlacedX = 0.0f;
// Reaches the icons through initialItem_posX, which Start sets from it.
constexpr int kOffScreenX = -1500;

} // namespace

// Gives a reference into the manager's own data: a write through it lasts only in memory until
// Save is called.
GameData& ItemController::data() {
    return *gameDataManager->data;
}

// With the prefix "item_bool", the name "item_bool012" gives 12, while "item_bool12" and
// "item_bool069" give -1.
int ItemController::itemNumber(std::string_view name, std::string_view prefix) {
    // The length is compared first, so exactly three characters are left for the digits.
    if (name.size() != prefix.size() + 3 || name.substr(0, prefix.size()) != prefix) return -1;
    int n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // Three digits reach 999, but the callers index arrays of kItems entries with the result.
    return n < kItems ? n : -1;
}

// The last argument of a family goes with the form of the numbers: 3 for image000, 0 for
// itemBox_0. Start dereferences the icons and the slots, so they must be bound before it runs.
void ItemController::wire(Wiring& w) {
    w.family("ItemController", "itemObj", itemObj, "image", 3);
    w.family("ItemController", "doubleClickObjs", doubleClickObjs, "item_panel", 3);
    w.family("ItemController", "ScShotClickObjs", ScShotClickObjs, "ScShot_panel", 3);
    w.family("ItemController", "ScShotClickObjs_small", ScShotClickObjs_small, "ScShot_small", 3);
    w.family("ItemController", "ScShotClickObjs_clear", ScShotClickObjs_clear, "ScShot_clear", 3);
    w.family("ItemController", "ScShotClickObjs_camera", ScShotClickObjs_camera, "ScShot_camera", 3);
    w.family("ItemController", "ScShotClickObjs_waku", ScShotClickObjs_waku, "ScShot_waku", 3);
    w.family("ItemController", "itemBox_", itemBox_, "itemBox_", 0);
    w.object("ItemController", "ItemBox", ItemBox);
    w.object("ItemController", "panelParent", "World", panelParent);
    const std::string_view c = "ItemController";
    w.held(c, "clickItem", clickItem);
    w.held(c, "clickItemImage", clickItemImage);
    w.held(c, "clickUseItem", clickUseItem);
    w.held(c, "doubleClickObj", doubleClickObj);
    w.held(c, "ClickItem_batubutton", ClickItem_batubutton);
    w.held(c, "ScShotClickObj", ScShotClickObj);
    w.held(c, "ClickScShot_batubutton", ClickScShot_batubutton);
    w.held(c, "itemBoxObj", itemBoxObj);
    w.value(c, "itemQuantity", itemQuantity);
    w.value(c, "isUseItems", isUseItems);
    w.value(c, "doubleClickItem", doubleClickItem);
    w.value(c, "itemBoxQuantity", itemBoxQuantity);
    w.value(c, "itemMoveNum", itemMoveNum);
    w.value(c, "isitemBoxFulls", isitemBoxFulls);
    w.value(c, "itemBoxPos_X", itemBoxPos_X);
    w.value(c, "itemBoxPos_Y", itemBoxPos_Y);
    w.value(c, "Emp_itemBox_Num", Emp_itemBox_Num);
    w.value(c, "initialItem_posX", initialItem_posX);
    w.value(c, "itemXpos", itemXpos);
    w.value(c, "itemYpos", itemYpos);
    w.value(c, "getImages", getImages);
    w.value(c, "AfterUseItem", AfterUseItem);
    w.value(c, "mysteryQuantity", mysteryQuantity);
    w.value(c, "isClears", isClears);
    w.value(c, "percent_Interstitial", percent_Interstitial);
    w.value(c, "isShowInterstitial", isShowInterstitial);
}

// registerUses calls into panelManager, so that pointer has to be set before this runs.
void ItemController::registerOperations() {
    registerBox();
    registerPaging();
    registerZoom();
    registerUses();
    registerInterstitialChance();
    registerAlbum();
}

// The lambdas capture this, so the controller must live as long as the operations can be called.
void ItemController::registerBox() {
    auto& ops = engine_.operations();
    ops.add("ItemController.ItemClickGet", [this] { ItemClickGet(); });
    ops.add("ItemController.InsertItemBox", [this] { InsertItemBox(); });
    ops.addInt("ItemController.ResetItemBox", [this](int n) { ResetItemBox(n); });
    ops.add("ItemController.EmptyItemBoxNum_1", [this] { EmptyItemBoxNum_1(); });
    ops.add("ItemController.EmptyItemBoxNum_2", [this] { EmptyItemBoxNum_2(); });
    ops.add("ItemController.BackInsertItemBox", [this] { BackInsertItemBox(); });
    ops.add("ItemController.BackVector3", [this] { BackVector3(); });
    ops.add("ItemController.BackgetImage", [this] { BackgetImage(); });
    ops.add("ItemController.BackAfterUse", [this] { BackAfterUse(); });
    ops.add("ItemController.BackMystery", [this] { BackMystery(); });
}

// The order matters: load, copy into the arrays, place the icons, record the slots, and only then
// repair lost places.
void ItemController::Start() {
    gameDataManager->Load();
    itemBoxQuantity = kSlots;
    itemQuantity = kItems;
    mysteryQuantity = kMysteries;
    initialItem_posX = kOffScreenX;

    const GameData& d = data();
    for (size_t s = 0; s < itemBoxObj.size(); ++s) {
        itemBoxObj[s] = itemBox_[s];
        isitemBoxFulls[s] = d.isFull[s];
    }
    for (size_t i = 0; i < itemObj.size(); ++i) {
        itemPos[i] = d.itemPos[i];
        getImages[i] = d.getImage[i];
        AfterUseItem[i] = d.AfterUseImage[i];
    }
    for (size_t m = 0; m < isClears.size(); ++m) isClears[m] = d.isClear_m[m];

    const Vec3 outside{float(initialItem_posX), 0, 0};
    for (size_t i = 0; i < itemObj.size(); ++i) {
        // The comparison is exact: a stored x of 0 sends the icon to x -1500, any other x is used
        // as it is.
        itemObj[i]->setWorldPosition(itemPos[i].x != kNeverPlacedX ? itemPos[i] : outside);
        // Used up: parked relative to the strip, wherever the saved position was.
        if (AfterUseItem[i]) itemObj[i]->setLocalPosition(outside);
    }
    // Writes itemPos, not where the icons stand now, so an item never placed keeps its x of 0 in
    // the save and is recognised again at the next start.
    BackVector3();
    // The strip stands on its first page now; positions are only ever compared there.
    for (size_t s = 0; s < itemBoxObj.size(); ++s) itemBoxPos[s] = itemBoxObj[s]->worldPosition();
    // Needs both the icons in place and itemBoxPos filled, because it compares the two.
    PutBackLostPlaces();
}

// A damaged save can lose the place of a held item; the load marks it with kPlaceLost and counts it in
// the slot flags. The slot it stood on is then the one flagged with no icon on it: the first slot without
// an icon is that slot when the one place alone was lost.
void ItemController::PutBackLostPlaces() {
    // Asks the icons and not the slot flags, since the flag of the wanted slot may well be set
    // already.
    auto iconOn = [&](size_t s) {
        return std::ranges::any_of(itemObj, [&](const SceneObject* icon) {
            return samePosition(icon->worldPosition(), itemBoxPos[s]);
        });
    };
    // With several lost places each item takes the next slot without an icon: if icons stand on
    // slots 0 and 1, lost items 005 and 009 go to slots 2 and 3, because the first one moved
    // counts as an icon in the second pass.
    for (size_t i = 0; i < itemObj.size(); ++i) {
        // Items never picked up or already used up do not belong in the box and are passed over.
        if (!(itemPos[i] == kPlaceLost) || !getImages[i] || AfterUseItem[i]) continue;
        size_t s = 0;
        while (s < itemBoxPos.size() && iconOn(s)) ++s;
        // No slot is left for this item, so there is none for the later ones either.
        if (s == itemBoxPos.size()) return;
        itemObj[i]->setWorldPosition(itemBoxPos[s]);
        itemPos[i] = itemBoxPos[s];
        isitemBoxFulls[s] = true;
        char item[24];
        std::snprintf(item, sizeof item, "%03zu", i);
        engine_.log().warning("Save file " + gameDataManager->GetFilePath(gameDataManager->file) + ": item " +
                              item + " is back in the item box, on slot " + std::to_string(s) + ".");
        // Saves inside the loop, so each repaired item is stored with its position and its slot
        // flag before the next is tried.
        BackVector3();
        BackInsertItemBox();
    }
}

void ItemController::ItemClickGet() {
    // itemBoxPos holds first-page positions, so the strip has to be back on that page before
    // InsertItemBox places an icon by them.
    Initialize_MoveItemBox();
    clickItem = engine_.hitTestTap();
    if (!clickItem) return;
    const int n = itemNumber(clickItem->name(), "item_bool");
    if (n < 0) return;
    // Set before the check for obtainable items, so a tap on a numbered object from 026 up changes
    // this field too, though nothing is picked up.
    clickItemImage = itemObj[size_t(n)];
    if (n >= kObtainable) return;
    const Pickup& rule = kPickups[size_t(n)];
    // Leaves before the sound and before any change to the box, so the item can be tapped again
    // once the needed one is selected.
    if (rule.needsSelected >= 0 && !isUseItems[size_t(rule.needsSelected)]) return;

    soundManager->Play_SE_005();
    InsertItemBox();
    GameData& d = data();
    // Has to follow InsertItemBox, which moves the icon: read earlier, this would store the place
    // the icon had outside the box.
    d.itemPos[n] = clickItemImage->worldPosition();
    itemPos[size_t(n)] = d.itemPos[n];
    d.getImage[n] = true;
    OnActiveItem(n);
    gameDataManager->Save();

    switch (rule.tail) {
    case Tail::PanelChange: panelManager->All_PanelChange(); break;
    case Tail::ClearPanelMove: panelManager->All_M_clearPanelMove(); break;
    case Tail::Replace:
        // Rows that replace a single item leave the second handler null.
        for (Handler use : rule.usedUp)
            if (use) (this->*use)();
        // Runs after both handlers, so the gaps they leave are closed before the panel goes.
        EmptyItemBoxNum_1();
        PanelMove_item_batubutton_2(rule.closes);
        break;
    }
}

// Takes the first slot whose flag is clear. With all flags set, the icon stays where it is and
// nothing is saved.
void ItemController::InsertItemBox() {
    for (size_t s = 0; s < isitemBoxFulls.size(); ++s) {
        if (isitemBoxFulls[s]) continue;
        clickItemImage->setWorldPosition(itemBoxPos[s]);
        isitemBoxFulls[s] = true;
        // Saves the slot flags only; the icon's new position is left to the caller, as
        // ItemClickGet does.
        BackInsertItemBox();
        return;
    }
}

// Must run while the icon still stands on its slot: the slot is found by the icon's position.
void ItemController::ResetItemBox(int itemFullNum) {
    // The number can come from outside through the registered operation, so it is checked before
    // it is used as an index.
    if (itemFullNum < 0 || itemFullNum >= kItems) return;
    const Vec3 at = itemObj[size_t(itemFullNum)]->worldPosition();
    for (size_t s = 0; s < itemBoxPos.size(); ++s) {
        // An icon that stands on no slot matches nothing, so freeing the same item again after it
        // has left the box changes no flag.
        if (!samePosition(itemBoxPos[s], at)) continue;
        isitemBoxFulls[s] = false;
        BackInsertItemBox();
        return;
    }
}

// Each pass moves one item one slot left, the leftmost item after a gap first, until the box is packed.
void ItemController::EmptyItemBoxNum_1() {
    // With slots 0 and 3 held, the first pass moves the item from 3 to 2, the second from 2 to 1,
    // and the third finds nothing held after the gap at 2 and returns.
    for (;;) {
        int empty = 0;
        while (empty < kSlots - 1 && isitemBoxFulls[size_t(empty)]) ++empty;
        // Slots 0 to 46 are all held, so the box is packed whether or not slot 47 is.
        if (empty == kSlots - 1) return;
        int held = empty + 1;
        while (held < kSlots && !isitemBoxFulls[size_t(held)]) ++held;
        if (held == kSlots) return;
        Emp_itemBox_Num = held;
        // A failed move changes no flag, so going on would find the same gap and the same slot
        // forever.
        if (!moveLeftOneSlot()) return;
    }
}

// Starts from the slot already in Emp_itemBox_Num instead of searching for one, then packs the
// rest if that move worked.
void ItemController::EmptyItemBoxNum_2() {
    if (moveLeftOneSlot()) EmptyItemBoxNum_1();
}

// A slot flag that no icon stands on ends the compaction: the box keeps its gap.
bool ItemController::moveLeftOneSlot() {
    const int from = Emp_itemBox_Num;
    // Slot 0 has nothing to its left, and from - 1 would fall outside the arrays.
    if (from < 1 || from >= kSlots) return false;
    for (size_t k = 0; k < itemObj.size(); ++k) {
        if (!samePosition(itemObj[k]->worldPosition(), itemBoxPos[size_t(from)])) continue;
        const Vec3 to = itemBoxPos[size_t(from - 1)];
        itemObj[k]->setWorldPosition(to);
        // Must follow the icon, because BackVector3 saves itemPos and never looks at the icon
        // itself.
        itemPos[k] = to;
        isitemBoxFulls[size_t(from - 1)] = true;
        isitemBoxFulls[size_t(from)] = false;
        BackVector3();
        BackInsertItemBox();
        return true;
    }
    return false;
}

// Copies all the flags at once, so callers change isitemBoxFulls first and then call this.
void ItemController::BackInsertItemBox() {
    GameData& d = data();
    for (size_t s = 0; s < isitemBoxFulls.size(); ++s) d.isFull[s] = isitemBoxFulls[s];
    gameDataManager->Save();
}

// A method that moves an icon has to update itemPos before calling this, or the old place is
// saved.
void ItemController::BackVector3() {
    GameData& d = data();
    for (size_t i = 0; i < itemPos.size(); ++i) d.itemPos[i] = itemPos[i];
    gameDataManager->Save();
}

void ItemController::BackgetImage() {
    GameData& d = data();
    for (size_t i = 0; i < getImages.size(); ++i) d.getImage[i] = getImages[i];
    gameDataManager->Save();
}

void ItemController::BackAfterUse() {
    GameData& d = data();
    for (size_t i = 0; i < AfterUseItem.size(); ++i) d.AfterUseImage[i] = AfterUseItem[i];
    gameDataManager->Save();
}

// Reverses the mystery loop in Start, entry for entry, so isClears has to hold the new state
// before the call.
void ItemController::BackMystery() {
    GameData& d = data();
    for (size_t m = 0; m < isClears.size(); ++m) d.isClear_m[m] = isClears[m];
    gameDataManager->Save();
}

} // namespace terminus
