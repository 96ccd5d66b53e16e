/*
 * Feeds presses, drags and releases into PointerInput and checks what the game makes of them, by
 * the sounds played or the value of a slider. Positions are computed from scene objects, so the
 * tests do not depend on fixed screen coordinates.
 */
#include <gtest/gtest.h>

#include "game/pointer.hpp"
#include "platform/draw_list.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

// The gestures both front ends hand to the game.
struct Pointer : testing::GameFixture {
    // Each of these three members refers to the one before it, so their order matters.
    AdSdk ads;
    AdvertOverlay overlay{ads};
    PointerInput pointer{*game, overlay};

    // The object is dereferenced unchecked, so the name must exist in the scene.
    Vec2 centre(const char* name) {
        return Scene::screenCentre(*game->engine().scene().find(name), game->engine().screen());
    }
};

TEST_F(Pointer, OnlyAStillPressTaps) {
    struct Case {
        const char* what;
        float moveBy;
        bool secondFinger;
        bool taps;
    } cases[] = {
        {"still", 0, false, true},
        {"within the slop", PointerInput::kTapSlop - 1, false, true},
        {"a drag", PointerInput::kTapSlop + 1, false, false},
        {"a second finger", 0, true, false},
    };
    for (const Case& c : cases) {
        boot();      // the title again, on an empty record
        frames(240); // the title's buttons are in
        // Built after the start above, so that it is bound to the game running now.
        PointerInput input{*game, overlay};
        const Vec2 start = centre("Start_button"), to{start.x + c.moveBy, start.y};
        input.press(start);
        // The finger does not move in this case, so only this call can prevent the tap.
        if (c.secondFinger) input.notATap();
        input.drag(to);
        input.release(to);
        EXPECT_EQ(audio.take(), c.taps ? std::vector<std::string>{"SE_033"} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(Pointer, APressOnASliderMovesItAndDoesNotTap) {
    game->panels().SetView(-8200, -1700);
    SceneObject& slider = *game->engine().scene().find("Video_slider");
    const Vec2 c = centre("Video_slider"), size = Scene::screenSize(slider, game->engine().screen());
    // A quarter of the width left of the centre is a quarter of the way along, hence 0.25.
    pointer.press({c.x - size.x / 4, c.y});
    EXPECT_NEAR(slider.slider()->value, 0.25f, 1e-3f);
    pointer.drag({c.x + size.x, c.y}); // past the end: held at the top
    EXPECT_EQ(slider.slider()->value, 1.0f);
    pointer.release({c.x + size.x, c.y});
    pointer.drag({c.x, c.y}); // nothing is held any more
    EXPECT_EQ(slider.slider()->value, 1.0f);
}

} // namespace
} // namespace terminus
