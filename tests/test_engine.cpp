/*
 * Drives the engine and its parts by hand with fixed time steps, so delays, fades and video
 * playback are checked against counted frames without waiting for real time. Tests that need the
 * whole engine share a fixture that builds a new one for each test; coroutines, tweens and delayed
 * calls are queued first, and stepping the engine then moves them on. Other tests build a random
 * generator, ad service, video player, scene parser or tween set directly. Ordering is checked
 * through lists of strings that callbacks and coroutines append to and that the test compares at
 * the end.
 */
#include <gtest/gtest.h>

#include "platform/content.hpp"
#include "platform/engine.hpp"

namespace terminus {
namespace {

struct EngineFixture : ::testing::Test {
    // Declared before the engine so that it is destroyed after it; services holds a bare pointer
    // to this log.
    RecordingLog log;
    Services services;
    std::unique_ptr<Engine> engine;

    EngineFixture() {
        // The log has to be in place before the engine is constructed from services.
        services.log = &log;
        engine = std::make_unique<Engine>(services);
    }

    // Defaults give an unscaled 100 by 100 object without a collider, which hit tests pass over.
    // An empty parent makes a root; otherwise the parent is given by name, and the tests add it
    // first.
    SceneObject* add(std::string name, std::string parent, Vec3 at = {}, Vec2 size = {100, 100},
                     bool hit = false, float scale = 1) {
        ObjectDef s;
        s.name = std::move(name);
        s.parent = std::move(parent);
        s.local = at;
        s.size = size;
        s.collider = hit;
        s.scale = scale;
        std::string err;
        SceneObject* o = engine->scene().add(s, err);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed add is
        // reported with its error text and the test carries on.
        EXPECT_TRUE(o) << err;
        return o;
    }
};

// The mark is taken by value because the coroutine still needs it after suspending. The list is a
// reference, so it must outlive the sequence.
Task waitThenMark(float seconds, std::vector<std::string>& marks, std::string mark) {
    marks.push_back(mark + ":start");
    co_await WaitSeconds{seconds};
    marks.push_back(mark + ":end");
}

TEST_F(EngineFixture, StartedSequenceRunsToItsFirstWaitAtOnce) {
    std::vector<std::string> marks;
    engine->sequencer().start(waitThenMark(0.5f, marks, "a"), "a");
    EXPECT_EQ(marks, std::vector<std::string>{"a:start"});
    EXPECT_EQ(engine->sequencer().runningNames(), std::vector<std::string>{"a"});
}

TEST_F(EngineFixture, WaitResumesInTheFirstFrameAtOrAfterItsTime) {
    // At 60 fps, 0.5 s is exactly 30 frames; at 7 fps the first frame past 0.5 s is the 4th (0.571 s).
    struct Case {
        // A wait takes the frame count rounded up: at 7 fps three frames reach 0.429 s and the
        // fourth 0.571 s. A zero wait still suspends until the next frame, hence 1.
        float fps, seconds;
        int framesToResume;
    } cases[] = {{60, 0.5f, 30}, {7, 0.5f, 4}, {60, 0.7f, 42}, {60, 0.0f, 1}, {30, 1.0f, 30}};
    for (const auto& c : cases) {
        RecordingLog caseLog;
        Services s;
        s.log = &caseLog;
        Engine e(s);
        std::vector<std::string> marks;
        e.sequencer().start(waitThenMark(c.seconds, marks, "w"), "w");
        int frames = 0;
        // The cap turns a wait that never resumes into a failed count instead of an endless loop.
        while (marks.size() < 2 && frames < 1000) {
            e.step(1.0f / c.fps);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToResume) << c.fps << " fps, wait " << c.seconds;
    }
}

TEST_F(EngineFixture, FrameOrderIsClockCallbacksTweensSequencesCalls) {
    std::vector<std::string> order;
    SceneObject* img = add("img", "");
    img->setColor({1, 1, 1, 1});
    engine->onFrame([&] { order.push_back("callback@" + std::to_string(engine->clock().frame)); });
    engine->routines().addCall("Later", [&] { order.push_back("call"); });
    // The fade lasts one frame, so it ends in the tween phase of the single step below and the
    // sequence waiting on it resumes within that same step.
    TweenId fade = engine->tweens().fadeAlpha(*img, 0, 1.0f / 60);
    // The lambda is kept in a variable because the coroutine reaches its captures through the
    // lambda object, which must still exist when the sequence resumes.
    auto seq = [&]() -> Task {
        co_await WaitTween{fade};
        order.push_back("sequence sees alpha " + std::to_string(int(img->color().a)));
    };
    engine->sequencer().start(seq(), "seq");
    // A zero delay does not run the call here: "call" would then come first in the list instead of
    // last.
    engine->sequencer().invoke("Later", 0);
    engine->step(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"callback@1", "sequence sees alpha 0", "call"}));
}

TEST_F(EngineFixture, FadeReachesItsTargetExactlyAtItsEnd) {
    SceneObject* img = add("img", "");
    img->setColor({0.2f, 0.4f, 0.6f, 1});
    engine->tweens().fadeAlpha(*img, 0.25f, 0.5f);
    for (int i = 0; i < 29; ++i) engine->step(1.0f / 60);
    EXPECT_GT(img->color().a, 0.25f); // still under way
    EXPECT_LT(img->color().a, 1.0f);
    engine->step(1.0f / 60);
    // Compared exactly, so the last frame has to land on the target itself and not on an
    // interpolated value close to it.
    EXPECT_EQ(img->color().a, 0.25f);
    EXPECT_EQ(img->color().r, 0.2f); // a fade leaves the colour alone
    EXPECT_EQ(engine->tweens().running(), 0u);
}

TEST_F(EngineFixture, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    std::vector<std::string> marks;
    auto parent = [&]() -> Task {
        co_await waitThenMark(0.1f, marks, "child");
        marks.push_back("parent:after");
    };
    engine->sequencer().start(parent(), "parent");
    // The child's 0.1 s takes 6 frames; the other 4 leave room for the parent to finish.
    for (int i = 0; i < 10; ++i) engine->step(1.0f / 60);
    EXPECT_EQ(marks, (std::vector<std::string>{"child:start", "child:end", "parent:after"}));
    EXPECT_EQ(engine->sequencer().running(), 0u);
}

TEST_F(EngineFixture, UnknownSequenceOrCallNameIsLoggedAsAnError) {
    EXPECT_FALSE(engine->sequencer().start("NoSuchSequence"));
    engine->sequencer().invoke("NoSuchMethod", 0.3f);
    // 20 frames outlast the 0.3 s delay (18 frames), so the error for the unknown call is in the
    // log whether it is written at the request or when the call falls due.
    for (int i = 0; i < 20; ++i) engine->step(1.0f / 60);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].level, LogLevel::Error);
    EXPECT_NE(log.entries[0].text.find("NoSuchSequence"), std::string::npos);
    EXPECT_NE(log.entries[1].text.find("NoSuchMethod"), std::string::npos);
}

TEST_F(EngineFixture, DelayedCallRunsAfterItsDelayOnly) {
    int calls = 0;
    engine->routines().addCall("DoubleTapReset", [&] { ++calls; });
    engine->sequencer().invoke("DoubleTapReset", 0.3f);
    // 17 frames make 0.283 s, still short of the delay.
    for (int i = 0; i < 17; ++i) engine->step(1.0f / 60);
    EXPECT_EQ(calls, 0);
    engine->step(1.0f / 60); // 18 frames = 0.3 s
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineFixture, InactiveObjectsAndObjectsUnderInactiveParentsTakeNoTaps) {
    SceneObject* canvas = add("Canvas", "", {}, {}, false, kWorldPerCanvasUnit);
    SceneObject* below = add("below", "Canvas", {0, 0, 0}, {800, 800}, true);
    // The panel has no collider, so it never takes the tap itself; it is there to switch the
    // button off through its parent.
    SceneObject* panel = add("panel", "Canvas", {0, 0, 0}, {400, 400});
    SceneObject* button = add("button", "panel", {0, 0, 0}, {200, 200}, true);
    (void)canvas;
    ScreenMapping screen({1080, 1920});
    // The middle of the screen maps to the canvas origin, where the button and the object below it
    // are both centred.
    Vec2 centre{540, 960};
    EXPECT_EQ(engine->scene().hitTest(centre, screen), button); // later in tree order is on top
    panel->setActive(false);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(engine->scene().hitTest(centre, screen), below);
    below->setActive(false);
    EXPECT_EQ(engine->scene().hitTest(centre, screen), nullptr);
}

TEST_F(EngineFixture, WorldAndLocalPositionsAgreeThroughAScaledParent) {
    add("Canvas", "", {}, {}, false, kWorldPerCanvasUnit);
    SceneObject* panel = add("panel", "Canvas", {0, -40, 0});
    EXPECT_FLOAT_EQ(panel->worldPosition().y, -0.6f);
    panel->setWorldPosition({0, -0.6f, 0});
    EXPECT_NEAR(panel->localPosition().y, -40.0f, 1e-4);
    add("child", "panel", {10, 0, 0}, {}, false, 2);
    SceneObject* grandchild = add("grandchild", "child", {5, 0, 0});
    // The child's scale of 2 applies to the grandchild's offset but not to the child's own: 10 + 2
    // * 5 = 20 canvas units, or 0.3 in world units.
    EXPECT_FLOAT_EQ(grandchild->worldPosition().x, (10 + 2 * 5) * kWorldPerCanvasUnit);
    grandchild->setWorldPosition({0, 0, 0});
    // The child stands at world x 0.15, so (0 - 0.15) / (0.015 * 2) = -5.
    EXPECT_NEAR(grandchild->localPosition().x, -5.0f, 1e-4);
    EXPECT_NEAR(grandchild->localPosition().y, 20.0f, 1e-4); // (0 - (-0.6)) / (0.015 * 2)
}

TEST_F(EngineFixture, ScreenMappingFitsTheCanvasAndKeepsTapsOnTheirObjects) {
    add("Canvas", "", {}, {}, false, kWorldPerCanvasUnit);
    // Centred at (440, 860) and 200 wide and high, it touches the right and top edges of a 1080 by
    // 1920 canvas, so a mapping that cropped the canvas would show up here.
    SceneObject* corner = add("corner", "Canvas", {440, 860, 0}, {200, 200}, true);
    for (ScreenSize size :
         {ScreenSize{1080, 1920}, ScreenSize{540, 960}, ScreenSize{1536, 2048}, ScreenSize{720, 1600}}) {
        ScreenMapping m(size);
        Vec2 c = Scene::screenCentre(*corner, m);
        EXPECT_EQ(engine->scene().hitTest(c, m), corner) << size.width << "x" << size.height;
        Vec2 back = m.screenToCanvas(c);
        EXPECT_NEAR(back.x, 440, 1e-2);
        EXPECT_NEAR(back.y, 860, 1e-2);
    }
    ScreenMapping full({1080, 1920});
    // Canvas coordinates start at the centre with y upwards, screen ones at the top left with y
    // downwards: x = 540 + 440 = 980, y = 960 - 860 = 100.
    EXPECT_NEAR(Scene::screenCentre(*corner, full).x, 980, 1e-3);
    EXPECT_NEAR(Scene::screenCentre(*corner, full).y, 100, 1e-3);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    int counts[3] = {};
    for (int i = 0; i < 3000; ++i) {
        int v = a.range(0, 3);
        ASSERT_EQ(v, b.range(0, 3));
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        ++counts[v];
    }
    // An even spread gives about 1000 of each value. The seed is fixed, so the counts do not vary
    // between runs.
    for (int c : counts) EXPECT_GT(c, 800);
    // The upper bound is excluded, so (5, 5) and (7, 3) hold no value; both return the lower
    // bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(7, 3), 7);
}

TEST(AdSdk, AnswersInALaterFrameWithTheModeOfThatMoment) {
    AdSdk ads;
    std::vector<std::string> answers;
    auto record = [&](bool ok, const std::string& e) { answers.push_back(ok ? "ok" : "fail:" + e); };
    ads.interstitialLoad(record);
    EXPECT_TRUE(answers.empty());
    // Set after the request but before the update, and it decides the answer: the mode is read
    // when the request is answered, not when it is made.
    ads.setMode(AdSdk::Mode::Fail);
    ads.update();
    ads.setMode(AdSdk::Mode::Never);
    ads.rewardedLoad(record);
    ads.update();
    // The rewarded request was used up by the update in Never mode, so going back to Ok does not
    // bring a late answer.
    ads.setMode(AdSdk::Mode::Ok);
    ads.update();
    EXPECT_EQ(answers, (std::vector<std::string>{"fail:No fill."}));
    EXPECT_EQ(ads.takeCalls(), (std::vector<std::string>{"interstitial.load", "rewarded.load"}));
}

TEST(VideoPlayer, PlaysInSimulatedTimeAndStopsAtTheEnd) {
    VideoPlayer v(2.0);
    v.play();
    v.advance(1.5);
    EXPECT_DOUBLE_EQ(v.time(), 1.5);
    // 1.5 + 1.0 would pass the 2.0 s length, so the time stops at 2.0 and playback ends.
    v.advance(1.0);
    EXPECT_DOUBLE_EQ(v.time(), 2.0);
    EXPECT_FALSE(v.isPlaying());
    v.setTime(-3);
    EXPECT_DOUBLE_EQ(v.time(), 0);
}

} // namespace
} // namespace terminus

namespace terminus {
namespace {

TEST(SceneText, QuotedTextKeepsSpacesEscapesAndEmptiness) {
    std::vector<std::string> errors;
    auto defs = parseSceneText("A parent=Canvas text=\"Platform 1 \\\"west\\\"\\nend\" hit\n"
                               "B parent=Canvas text=\"\" on=PanelManager.PanelMove_expand_2(155)\n",
                               "t.scene", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(*defs[0].text, "Platform 1 \"west\"\nend");
    EXPECT_TRUE(defs[0].collider);
    // An empty quoted text counts as a text that was given, so the field can be dereferenced and
    // holds an empty string.
    EXPECT_EQ(*defs[1].text, "");
    EXPECT_EQ(defs[1].binding, (Binding{"PanelManager.PanelMove_expand_2", 155}));
}

} // namespace
} // namespace terminus

namespace terminus {
namespace {

// 1/60 has no exact float value, so summed frame times can fall just short of the duration, and a
// plain comparison would then cost an extra frame.
TEST(Tweens, LongFadesEndOnTheirLastFrameDespiteFloatFrameTimes) {
    for (float seconds : {1.0f, 2.0f, 3.0f, 0.4f, 0.2f}) {
        Scene scene;
        ObjectDef def;
        def.name = "img";
        def.color = Color{0, 0, 0, 0};
        std::string err;
        SceneObject* img = scene.add(def, err);
        Tweens tweens;
        TweenId id = tweens.fadeAlpha(*img, 1, seconds);
        int frames = 0;
        while (!tweens.isDone(id) && frames < 1000) {
            tweens.update(1.0f / 60);
            ++frames;
        }
        // Adding 0.5 rounds to the nearest frame, so a product a hair below a whole number is not
        // cut down by one; 0.4 s gives 24.
        EXPECT_EQ(frames, int(seconds * 60 + 0.5f)) << seconds << " s";
        EXPECT_EQ(img->color().a, 1.0f);
    }
}

} // namespace
} // namespace terminus
