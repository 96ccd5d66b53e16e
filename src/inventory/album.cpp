#include <string_view>

#include "ads/admob.hpp"
#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// A tap places the panel in world units, the album opens it in canvas units; both are canvas (0, -40).
constexpr Vec3 kTapPanel{0, -0.6f, 0};
constexpr float kOpenX = 0, kOpenY = -40;
constexpr float kClosedX = -1500, kClosedY = 0;

// The camera hot spots in the views carry this tag; the album's thumbnails of the same names do not.
constexpr std::string_view kCameraTag = "Sc_camera";

// The two photos with a prop of their own that animates inside the panel.
constexpr int kLightsPhoto = 1;
constexpr int kWiFiPhoto = 30;

} // namespace

int ItemController::photoNumber(std::string_view name, std::string_view prefix) {
    const int n = itemNumber(name, prefix);
    return n < kPhotos ? n : -1;
}

void ItemController::registerAlbum() {
    auto& ops = engine_.operations();
    ops.add("ItemController.ScShot_Image", [this] { ScShot_Image(); });
    ops.addInt("ItemController.OnActiveScShotImage", [this](int n) { OnActiveScShotImage(n); });
    ops.add("ItemController.PanelMove_ScShot_batubutton_1", [this] { PanelMove_ScShot_batubutton_1(); });
    ops.addInt("ItemController.PanelMove_ScShot_batubutton_2",
               [this](int n) { PanelMove_ScShot_batubutton_2(n); });
    ops.addInt("ItemController.Use_ScShot", [this](int n) { Use_ScShot(n); });
    ops.add("ItemController.Del_ScShot", [this] { Del_ScShot(); });
    ops.add("ItemController.ScreenShotHint", [this] { ScreenShotHint(); });
    ops.add("ItemController.ResetGameData", [this] { ResetGameData(); });
    // The album's refresh belongs to PanelManager but lives here, with the objects it switches.
    ops.add("PanelManager.ScShot_Move", [this] { panelManager->ScShot_Move(); });
}

// Camera hot spots and album thumbnails share their names, so the tag tells them apart later.
void ItemController::ScShot_Image() {
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    ScShotClickObj = hit;
    const int n = photoNumber(hit->name(), "ScShot_image");
    if (n < 0) return;
    ScShotClickObjs[size_t(n)]->setWorldPosition(kTapPanel);
    OnActiveScShotImage(n);
}

void ItemController::OnActiveScShotImage(int ImageNum) {
    itemXpos = kOpenX;
    itemYpos = kOpenY;
    if (ImageNum < 0 || ImageNum >= kPhotos) return;
    const auto n = size_t(ImageNum);
    const bool fromCamera = ScShotClickObj && ScShotClickObj->tag() == kCameraTag;

    // Only the first photo of a place is news: it is saved, and it may bring an interstitial.
    GameData& d = data();
    if (fromCamera && !d.isSc[n]) {
        soundManager->Play_SE_009();
        d.isSc[n] = true;
        gameDataManager->Save();
        Percent_Interstitial(kPhotoChance[n]);
    }
    ScShotClickObjs[n]->setLocalPosition({itemXpos, itemYpos, 0});
    ScShotClickObjs_camera[n]->setActive(false);
    if (!fromCamera) soundManager->Play_SE_033();

    if (ImageNum == kWiFiPhoto) {
        panelManager->isTrainWiFi_Cor2_Expand = true;
        panelManager->TrainWiFi_Cor1_Expand();
    }
    if (ImageNum == kLightsPhoto) {
        panelManager->isTrainLight_Cor2_Expand = true;
        panelManager->TrainLight_Cor1_Expand();
    }

    // The album behind an open photo shows nothing of its own; closing the panel brings it back.
    for (size_t k = 0; k < size_t(kPhotos); ++k) {
        ScShotClickObjs_small[k]->setActive(false);
        ScShotClickObjs_clear[k]->setActive(false);
        ScShotClickObjs_waku[k]->setActive(false);
    }
}

// The frames come back before the hit test, so even a close tap that finds nothing restores them.
void ItemController::PanelMove_ScShot_batubutton_1() {
    soundManager->Play_SE_006();
    for (SceneObject* frame : ScShotClickObjs_waku) frame->setActive(true);
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    ClickScShot_batubutton = hit;
    const int n = photoNumber(hit->name(), "ScShotbatu_button");
    if (n >= 0) PanelMove_ScShot_batubutton_2(n);
}

// Closing a photo is one of the moments an interstitial that was shown makes way for the next one.
void ItemController::PanelMove_ScShot_batubutton_2(int ScShot_batubuttonNum) {
    panelManager->ScShot_Move();
    itemXpos = kClosedX;
    itemYpos = kClosedY;
    if (ScShot_batubuttonNum >= 0 && ScShot_batubuttonNum < kPhotos)
        ScShotClickObjs[size_t(ScShot_batubuttonNum)]->setLocalPosition({itemXpos, itemYpos, 0});
    if (isShowInterstitial) {
        panelManager->adMobInterstitial->LoadInterstitialAd();
        isShowInterstitial = false;
    }
}

void ItemController::Use_ScShot(int i) {
    if (i < 0 || i >= kPhotos) return;
    ScShotClickObjs_clear[size_t(i)]->setActive(true);
}

void ItemController::ScreenShotHint() {
    for (size_t n = 0; n < size_t(kPhotos); ++n) {
        ScShotClickObjs_camera[n]->setActive(true);
        ScShotClickObjs_clear[n]->setActive(false);
    }
}

void ItemController::Del_ScShot() {
    GameData& d = data();
    for (bool& taken : d.isSc) taken = false;
    gameDataManager->Save();
}

// The thumbnails and overlays are never kept: every opening derives them from the save again.
void PanelManager::ScShot_Move() {
    const GameData& d = *gameDataManager->data;
    ItemController& album = *itemController;
    for (size_t n = 0; n < size_t(ItemController::kPhotos); ++n) {
        const bool taken = d.isSc[n];
        album.ScShotClickObjs_small[n]->setActive(taken);
        album.ScShotClickObjs_clear[n]->setActive(taken && d.isClear_m[ItemController::kPhotoMystery[n]]);
    }
}

} // namespace terminus
