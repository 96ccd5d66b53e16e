/*
 * Boots the whole game and checks what the panel manager shows and remembers from one frame to the
 * next. The tests set a view or move a photo directly, run a single frame and then read the flags
 * that the frame was to keep or clear. Others follow the remembered view, which lives in the saved
 * data apart from the view on screen, through a second boot and a return to it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

// A started game on the shipped content and a fresh data folder.
struct StartedGame : testing::GameFixture {
    // One step of a sixtieth of a second, enough for the checks that run in every frame.
    void frame() { game->frame(1.0f / 60); }
};

TEST_F(StartedGame, StartUpShowsTheTitleViewAndKeepsTheRememberedView) {
    EXPECT_EQ(pm().cameraXpos, 0);
    EXPECT_EQ(pm().cameraYpos, 0);
    EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(pm().ExpandQuantity, 175);
    for (SceneObject* o :
         {pm().left_arrow, pm().right_arrow, pm().back_arrow, pm().BlackPanel_menu, pm().Paint_RawImage,
          pm().BlackPanel_shortCut, pm().BlackPanel_ScShotCut, pm().BlackPanel_zero, pm().SkelBlackPanel_zero,
          pm().expansionItem002_2, pm().R1_111_1_Red_Obj, pm().R1_60_leftArrow, pm().Image010_leftArrow,
          pm().R1_78_1_500ON})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    for (SceneObject* o :
         {pm().R1_60_1_moniON, pm().R1_60_rightArrow, pm().Image010_1, pm().Image010_rightArrow})
        EXPECT_TRUE(o->activeSelf()) << o->name();
    // The remembered view survives the start-up: the title is never remembered, so that Continue finds
    // the view the player left the game on.
    EXPECT_TRUE(std::filesystem::exists(dir / "player.txt"));
    // The values are saved before the second boot, which has to leave them alone although the view
    // it shows is (0, 0) again.
    game->store().data->before_cameraXpos = -1700;
    game->store().data->before_cameraYpos = -3400;
    game->store().Save();
    boot();
    EXPECT_EQ(game->store().data->before_cameraXpos, -1700);
    EXPECT_EQ(game->store().data->before_cameraYpos, -3400);
    EXPECT_EQ(pm().cameraXpos, 0);
}

TEST_F(StartedGame, CallCameraPosReturnsToTheRememberedView) {
    // Nothing has been remembered yet, so this return leads to (0, 0).
    pm().Call_CameraPos();
    EXPECT_EQ(pm().cameraXpos, 0);
    EXPECT_EQ(pm().cameraYpos, 0);
    pm().SetView(-1700, -3400);
    pm().Insert_CameraPos();
    // This move comes after Insert_CameraPos and isn't remembered, so the return must go to
    // (-1700, -3400) and not here.
    pm().SetView(-3000, -3400);
    pm().Call_CameraPos();
    EXPECT_EQ(pm().cameraXpos, -1700);
    EXPECT_EQ(pm().cameraYpos, -3400);
    EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{-1700, -3400, 0}));
}

TEST_F(StartedGame, LeavingTheLightsViewClearsItsFlagInTheNextFrameOnly) {
    // Near 8200 neighbouring floats lie about 0.00098 apart, so -8200.001f is stored as roughly
    // -8200.00098, just inside the tolerance.
    struct Case {
        float x, y;
        bool kept;
    } cases[] = {
        {-8200, -3400, true},      {-8200.001f, -3400, true}, // within 0.001 (as near as a float gets)
        {-8200, -3399.999f, true}, {-8200.01f, -3400, false}, {-6900, -3400, false}, // one arrow step away
    };
    for (const auto& c : cases) {
        pm().SetView(c.x, c.y);
        // Set after the move, so that each row starts with the flag on and the frame alone decides
        // whether it stays.
        pm().isTrainLight_Cor2 = true;
        frame();
        EXPECT_EQ(pm().isTrainLight_Cor2, c.kept) << c.x << ", " << c.y;
    }
    pm().SetView(-17300, -18700);
    pm().isTrainWiFi_Cor2 = true;
    frame();
    EXPECT_TRUE(pm().isTrainWiFi_Cor2);
    pm().SetView(-17300, -17000);
    frame();
    EXPECT_FALSE(pm().isTrainWiFi_Cor2);
}

TEST_F(StartedGame, ClosingAnAnimatedPhotoClearsItsFlag) {
    SceneObject* lights = game->items().ScShotClickObjs[1];
    SceneObject* wifi = game->items().ScShotClickObjs[30];
    // Both photos are put at the open place first, where a frame must leave the flags on. Each is
    // then moved away by itself, to show that it clears its own flag and not the other's.
    lights->setLocalPosition({0, -40, 0});
    wifi->setLocalPosition({0, -40, 0});
    pm().isTrainLight_Cor2_Expand = pm().isTrainWiFi_Cor2_Expand = true;
    frame();
    EXPECT_TRUE(pm().isTrainLight_Cor2_Expand);
    EXPECT_TRUE(pm().isTrainWiFi_Cor2_Expand);
    lights->setLocalPosition({-1500, 0, 0});
    frame();
    EXPECT_FALSE(pm().isTrainLight_Cor2_Expand);
    EXPECT_TRUE(pm().isTrainWiFi_Cor2_Expand);
    wifi->setLocalPosition({-1500, 0, 0});
    frame();
    EXPECT_FALSE(pm().isTrainWiFi_Cor2_Expand);
}

} // namespace
} // namespace terminus
