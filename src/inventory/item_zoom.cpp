#include "ads/admob.hpp"
#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

// Every tap on an icon asks for a count this long after it; only a count of exactly two opens a panel.
constexpr float kDoubleTapWindow = 0.3f;
constexpr int kDoubleTap = 2;

// A panel opened by a double tap is placed in world units, one opened at pickup in canvas units; both
// are the same place, canvas (0, -40).
constexpr Vec3 kDoubleTapPanel{0, -0.6f, 0};
constexpr float kOpenX = 0, kOpenY = -40;
constexpr float kClosedX = -1500, kClosedY = 0;

constexpr Color kRestColor{1, 1, 1, 1};

} // namespace

void ItemController::registerZoom() {
    auto& ops = engine_.operations();
    ops.add("ItemController.DoubleClickItem_1", [this] { DoubleClickItem_1(); });
    ops.add("ItemController.DoubleClick_2", [this] { DoubleClick_2(); });
    ops.addInt("ItemController.OnActiveItem", [this](int n) { OnActiveItem(n); });
    ops.add("ItemController.PanelMove_item_batubutton_1", [this] { PanelMove_item_batubutton_1(); });
    ops.addInt("ItemController.PanelMove_item_batubutton_2",
               [this](int n) { PanelMove_item_batubutton_2(n); });
    ops.addInt("ItemController.FrameoutItemImage", [this](int n) { FrameoutItemImage(n); });
    engine_.routines().addCall("DoubleClick_2", [this] { DoubleClick_2(); });
}

void ItemController::DoubleClickItem_1() {
    ++doubleClickItem;
    engine_.sequencer().invoke("DoubleClick_2", kDoubleTapWindow);
}

// Reads the pointer as it is now, not where the first tap was.
void ItemController::DoubleClick_2() {
    const int taps = doubleClickItem;
    doubleClickItem = 0;
    if (taps != kDoubleTap) return;
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    doubleClickObj = hit;
    const int n = itemNumber(hit->name(), "image");
    if (n < 0) return;
    doubleClickObjs[size_t(n)]->setWorldPosition(kDoubleTapPanel);
    if (n == 0) OnActiveItem(0);
}

void ItemController::OnActiveItem(int ItemNum) {
    itemXpos = kOpenX;
    itemYpos = kOpenY;
    if (ItemNum < 0 || ItemNum >= kItems) return;
    doubleClickObjs[size_t(ItemNum)]->setLocalPosition({itemXpos, itemYpos, 0});
}

void ItemController::PanelMove_item_batubutton_1() {
    soundManager->Play_SE_006();
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    ClickItem_batubutton = hit;
    const int n = itemNumber(hit->name(), "itembatu_button");
    if (n >= 0) PanelMove_item_batubutton_2(n);
}

// Closing a panel is one of the moments an interstitial that was shown makes way for the next one.
void ItemController::PanelMove_item_batubutton_2(int Item_batubuttonNum) {
    itemXpos = kClosedX;
    itemYpos = kClosedY;
    if (Item_batubuttonNum >= 0 && Item_batubuttonNum < kItems)
        doubleClickObjs[size_t(Item_batubuttonNum)]->setLocalPosition({itemXpos, itemYpos, 0});
    if (isShowInterstitial) {
        panelManager->adMobInterstitial->LoadInterstitialAd();
        isShowInterstitial = false;
    }
}

// Also clears the green of a selection.
void ItemController::FrameoutItemImage(int reset_itemImage) {
    if (reset_itemImage < 0 || reset_itemImage >= kItems) return;
    SceneObject* icon = itemObj[size_t(reset_itemImage)];
    icon->setWorldPosition({float(initialItem_posX), 0, 0});
    icon->setColor(kRestColor);
}

} // namespace terminus
