#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/admob.hpp"
#include "game/game.hpp"
#include "game/pointer.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "platform/layout.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// A started game with the simulated advert SDK, its banners loaded, on a screen of the test's shape.
struct LaidOut {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    RecordingUrlOpener urls;
    AdSdk sdk;
    Services services;
    std::unique_ptr<Game> game;

    explicit LaidOut(ScreenSize screen) {
        // CTest runs each test in a process of its own, side by side: each has a folder of its own.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("terminus-" + std::string(info->name()) + "-" + std::to_string(screen.width) + "x" +
               std::to_string(screen.height));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.urls = &urls;
        services.ads = &sdk;
        services.dataDirectory = dir.string();
        services.screen = screen;
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        frames(3); // the SDK starts, then the banners load
        PanelManager& pm = game->panels();
        pm.SetView(-1700, -1700);
        pm.AllUI_true();
        pm.SetArrows();
    }
    ~LaidOut() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    const ScreenMapping& mapping() { return game->engine().screen(); }
    bool bannerUp(AdSdk::BannerPosition where) {
        for (const auto& a : sdk.adverts())
            if (a.format == AdSdk::Format::Banner && a.loaded && a.position == where) return true;
        return false;
    }
};

// Screens from 3:4 to 9:21, phones and tablets; the top banner goes below a height / width of 1.74.
constexpr ScreenSize kShapes[] = {
    {768, 1024}, {1536, 2048}, {1080, 1440}, {600, 960},   {720, 1280},  {1080, 1920}, {540, 960},
    {360, 640},  {390, 844},   {1080, 2340}, {1080, 2400}, {1440, 3200}, {1080, 2520}, {360, 840},
};

TEST(Layout, EveryChromeButtonAndItemSlotLiesWhollyInTheFreeBandAndTakesATapAtItsCentre) {
    for (ScreenSize s : kShapes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        LaidOut g(s);
        const float ratio = float(s.height) / float(s.width);
        EXPECT_EQ(g.bannerUp(AdSdk::BannerPosition::Top), ratio >= 1.74f);
        EXPECT_TRUE(g.bannerUp(AdSdk::BannerPosition::Bottom));
        const BannerBands bands = bannerBands(g.sdk, s);
        EXPECT_GT(bands.bottom, 0);
        const Rect free{0, bands.top, float(s.width), float(s.height) - bands.top - bands.bottom};
        auto inside = [&](const SceneObject& o) {
            Vec2 c = Scene::screenCentre(o, g.mapping()), z = Scene::screenSize(o, g.mapping());
            return c.x - z.x / 2 >= free.x - 0.01f && c.x + z.x / 2 <= free.x + free.w + 0.01f &&
                   c.y - z.y / 2 >= free.y - 0.01f && c.y + z.y / 2 <= free.y + free.h + 0.01f;
        };
        PanelManager& pm = g.game->panels();
        for (SceneObject* o : {pm.Menu_icon, pm.Memo_icon, pm.ShortCut_human_icon, pm.ScShot_icon,
                               pm.item_L_arrow, pm.item_R_arrow, pm.left_arrow, pm.right_arrow}) {
            EXPECT_TRUE(inside(*o)) << o->name();
            Vec2 c = Scene::screenCentre(*o, g.mapping());
            // The paging arrows take their taps through a child of their own size.
            SceneObject* hit = g.game->engine().scene().hitTest(c, g.mapping());
            EXPECT_TRUE(hit && (hit == o || hit->parent() == o))
                << o->name() << " hit " << (hit ? hit->name() : "nothing");
        }
        // The first page of the box: an item's icon set on each slot takes the tap there.
        ItemController& ic = g.game->items();
        for (int slot = 0; slot < 8; ++slot) {
            SceneObject* box = ic.itemBox_[size_t(slot)];
            EXPECT_TRUE(inside(*box)) << box->name();
            SceneObject* icon = ic.itemObj[size_t(slot)];
            icon->setWorldPosition(box->worldPosition());
            SceneObject* hit =
                g.game->engine().scene().hitTest(Scene::screenCentre(*box, g.mapping()), g.mapping());
            EXPECT_EQ(hit, icon) << box->name() << " hit " << (hit ? hit->name() : "nothing");
        }
        // The canvas keeps its shape, as large as the free band allows.
        Rect canvas = canvasRect(s, bands);
        EXPECT_NEAR(canvas.w / canvas.h, 1080.0f / 1920.0f, 1e-3f);
        EXPECT_TRUE(std::abs(canvas.w - free.w) < 0.5f || std::abs(canvas.h - free.h) < 0.5f);
    }
}

TEST(Layout, ATapOnABannerBelongsToTheAdvertAndNeverReachesTheGame) {
    LaidOut g({1080, 1920});
    AdvertOverlay overlay(g.sdk);
    PointerInput pointer(*g.game, overlay);
    const BannerBands bands = bannerBands(g.sdk, {1080, 1920});
    ASSERT_GT(bands.top, 0);
    PanelManager& pm = g.game->panels();
    // Above the menu button, on the top banner; and on the bottom banner under the item strip.
    for (Vec2 p : {Vec2{Scene::screenCentre(*pm.Menu_icon, g.mapping()).x, bands.top / 2},
                   Vec2{540, 1920 - bands.bottom / 2}}) {
        EXPECT_EQ(g.game->engine().scene().hitTest(p, g.mapping()), nullptr);
        pointer.press(p);
        pointer.release(p);
        EXPECT_FALSE(pm.BlackPanel_menu->activeSelf());
        EXPECT_EQ(pm.cameraXpos, -1700);
    }
    // The menu button itself, now below the banner, opens the menu.
    Vec2 menu = Scene::screenCentre(*pm.Menu_icon, g.mapping());
    EXPECT_GT(menu.y - Scene::screenSize(*pm.Menu_icon, g.mapping()).y / 2, bands.top);
    pointer.press(menu);
    pointer.release(menu);
    EXPECT_TRUE(pm.BlackPanel_menu->activeSelf());
}

TEST(Layout, ANewShapeLaysTheGameOutAgainAndTheBannerRuleApplies) {
    LaidOut g({1080, 1920});
    ASSERT_TRUE(g.bannerUp(AdSdk::BannerPosition::Top));
    g.game->resize({1536, 2048}); // a tablet: too squat for the top banner
    g.frames(2);
    EXPECT_FALSE(g.bannerUp(AdSdk::BannerPosition::Top));
    EXPECT_TRUE(g.bannerUp(AdSdk::BannerPosition::Bottom));
    EXPECT_EQ(g.mapping().screen().width, 1536);
    BannerBands bands = bannerBands(g.sdk, {1536, 2048});
    EXPECT_EQ(bands.top, 0);
    EXPECT_EQ(bands.bottom, 240); // 50/320 of the new width
    g.game->resize({1080, 2400});
    g.frames(2);
    EXPECT_TRUE(g.bannerUp(AdSdk::BannerPosition::Top));
    Vec2 menu = Scene::screenCentre(*g.game->panels().Menu_icon, g.mapping());
    EXPECT_GT(menu.y, bannerBands(g.sdk, {1080, 2400}).top);
}

} // namespace
} // namespace terminus

namespace terminus {
namespace {

// Back (Escape in the window) while a full-screen advert is up belongs to the advert: nothing during its
// countdown, its close after; the menu behind it, where the hint it pays for waits, stays open.
TEST(Layout, BackDuringAFullScreenAdvertClosesItAfterItsCountdownAndKeepsTheGameBehind) {
    LaidOut g({1080, 1920});
    g.sdk.setClosesByItself(false);
    AdvertOverlay overlay(g.sdk);
    PanelManager& pm = g.game->panels();
    pm.PanelMove_expand_2(155); // the menu
    ASSERT_TRUE(pm.BlackPanel_menu->activeSelf());
    g.frames(3); // the interstitial has loaded
    ASSERT_FALSE(g.game->engine().operations().call("AdMobInterstitial.ShowInterstitialAd", std::nullopt));
    ASSERT_TRUE(overlay.coversGame());
    const double now = g.game->engine().clock().time;
    overlay.update(now);
    EXPECT_TRUE(overlay.back(now + 1));
    EXPECT_TRUE(overlay.coversGame()) << "closed before its countdown";
    EXPECT_TRUE(overlay.back(now + AdvertOverlay::kInterstitialSeconds + 0.1));
    EXPECT_FALSE(overlay.coversGame());
    EXPECT_TRUE(pm.BlackPanel_menu->activeSelf()) << "the back reached the game behind the advert";
    // With no advert up, back is the game's again.
    EXPECT_FALSE(overlay.back(now + 10));
}

} // namespace
} // namespace terminus
