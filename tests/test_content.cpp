/*
 * Checks the shipped scene content first, then the parser and loader that read it. The content
 * checks share one game, built once and never started, and walk its scene to test names, view
 * pictures, positions, sizes and drawing order. The expected views come from a table written out
 * here, so a picture added to or dropped from the content shows up as a difference. Parser checks
 * feed short texts and compare errors and parsed objects, while loader checks write small scene
 * files into a temporary folder made for each test. The content checks must leave the shared scene
 * as they found it, because the next one reads the same objects.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "game/game.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content.hpp"
#include "platform/files.hpp"
#include "platform/registry.hpp"
#include "platform/scene.hpp"
#include "platform/wiring.hpp"

namespace terminus {
namespace {

// Overlay numbers that have no panel.
constexpr std::array<int, 5> kSliderGaps = {24, 29, 33, 98, 100};

// Every view the navigation uses, row by row as the world is laid out: a row either takes its first
// `count` grid columns or lists its columns.
struct ViewRow {
    float y;
    // Also given for rows that list their columns, where worldViews() compares it with the length
    // of the list.
    int count;
    std::vector<float> xs;
};

// Columns run left from -1700 in steps of 1300, so k = 3 gives -1700 - 3900 = -5600. The results
// are whole numbers that a float holds exactly, which lets views be compared and used as map keys
// without a tolerance.
float gridColumn(int k) {
    return -1700.0f - 1300.0f * float(k);
}

// Expands the table into one entry per view. The counts add up to 168, the total
// EachViewHasExactlyOnePicture expects, so a view added to a row must change that number too.
std::vector<Vec2> worldViews() {
    const ViewRow rows[] = {
        {2200, 1, {-1700}},
        {0, 1, {0}},
        {-1700, 10, {}},
        {-3400, 17, {}},
        {-5100, 21, {}},
        {-6800, 8, {}},
        {-8500, 9, {}},
        {-10200, 4, {}},
        {-11900, 25, {}},
        {-13600,
         12,
         {-1700, -3000, -4300, -5600, -6900, -8200, -9500, -12100, -13400, -14700, -16000, -17300}},
        {-15300, 17, {}},
        {-17000, 12, {}},
        {-18700, 13, {}},
        {-20400, 4, {}},
        {-22100, 3, {}},
        {-23800, 7, {}},
        {-25500, 4, {}},
    };
    std::vector<Vec2> views;
    for (const auto& row : rows) {
        // The row at -13600 lists its columns because it leaves out -10800, which is column 7 of
        // the grid. A count alone could not express that hole.
        std::vector<float> xs = row.xs;
        if (xs.empty())
            for (int k = 0; k < row.count; ++k) xs.push_back(gridColumn(k));
        // Catches a listed row whose count was not updated with its columns; for a grid row the
        // two agree by construction.
        EXPECT_EQ(int(xs.size()), row.count) << "row " << row.y;
        for (float x : xs) views.push_back({x, row.y});
    }
    return views;
}

std::string describe(Vec2 v) {
    return "(" + std::to_string(int(v.x)) + ", " + std::to_string(int(v.y)) + ")";
}

// Counts an object as its own descendant, since the walk starts at o itself. Callers that want to
// leave out the ancestor have to test for it, as the view check does with the world.
bool isDescendantOf(const SceneObject* o, const SceneObject* ancestor) {
    for (const SceneObject* p = o; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// The object's rectangle on screen, as left, top, right, bottom in pixels.
struct ScreenRect {
    float left, top, right, bottom;
};

// Built from centre and size, with y growing downwards: a 200 by 100 object centred at (540, 960)
// gives 440, 910, 640, 1010.
ScreenRect screenRect(const SceneObject& o, const ScreenMapping& mapping) {
    Vec2 c = Scene::screenCentre(o, mapping), s = Scene::screenSize(o, mapping);
    return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
}

bool onScreen(const SceneObject& o, const ScreenMapping& mapping) {
    ScreenRect r = screenRect(o, mapping);
    auto screen = mapping.screen();
    // The comparisons are strict, so a rectangle that only touches an edge, such as one whose
    // right side is exactly 0, counts as off screen. Neither the object's active flag nor its
    // colour is looked at.
    return r.right > 0 && r.left < float(screen.width) && r.bottom > 0 && r.top < float(screen.height);
}

// Size in canvas units, whatever the scales on the way up.
Vec2 canvasSize(const SceneObject& o) {
    // The Canvas itself has the scale kWorldPerCanvasUnit, so dividing by it leaves just the
    // scaling below the Canvas. A 200 wide object at half that scale comes out as 100.
    float k = o.worldScale() / kWorldPerCanvasUnit;
    return {o.size().x * k, o.size().y * k};
}

// The shipped content, loaded once for all the checks on it.
class ContentShipped : public ::testing::Test {
protected:
    // The services are function statics because the game is given pointers to them. They outlive
    // it, as the game is deleted in TearDownTestSuite and statics are destroyed only when the
    // program ends.
    static void SetUpTestSuite() {
        // A game that is built but not started: the content is loaded against every registered operation.
        static PosixFileSystem files;
        static RecordingLog log;
        static Random random;
        static Services services;
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.dataDirectory = "/nonexistent";
        game_ = new Game(services);
        // A copy taken right after construction, so LoadsWithoutErrors reports what the load
        // produced, whatever a later test does with the game.
        errors_ = new std::vector<std::string>(game_->errors());
        loaded_ = game_->ok();
    }
    static void TearDownTestSuite() {
        delete game_;
        delete errors_;
        game_ = nullptr;
        errors_ = nullptr;
    }

    static Scene& scene() { return game_->engine().scene(); }

    // Groups the objects that declare a view under that view's exact coordinates, in scene order.
    // A view with two pictures has a list of two, and one with none has no entry, so callers must
    // look up with find().
    static std::map<std::pair<float, float>, std::vector<SceneObject*>> picturesByView() {
        std::map<std::pair<float, float>, std::vector<SceneObject*>> byView;
        for (SceneObject* o : scene().objects())
            if (const auto& v = o->viewPicture()) byView[{v->x, v->y}].push_back(o);
        return byView;
    }

    static inline Game* game_ = nullptr;
    static inline std::vector<std::string>* errors_ = nullptr;
    static inline bool loaded_ = false;
};

TEST_F(ContentShipped, LoadsWithoutErrors) {
    EXPECT_TRUE(loaded_);
    // Each load error becomes a failure of its own, so one run lists them all instead of stopping
    // at the first.
    for (const auto& e : *errors_) ADD_FAILURE() << e;
    SceneObject* canvas = scene().find("Canvas");
    SceneObject* world = scene().find("World");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(canvas->parent(), nullptr);
    EXPECT_EQ(canvas->scale(), kWorldPerCanvasUnit);
    EXPECT_EQ(world->parent(), canvas);
    // The world has to rest at the origin, because showing a view means setting this position to
    // the view's coordinates.
    EXPECT_EQ(world->localPosition(), (Vec3{0, 0, 0}));
    for (SceneObject* o : scene().objects()) {
        EXPECT_TRUE(o == canvas || o->parent()) << o->name() << " at " << o->origin() << " is a second root";
    }
}

TEST_F(ContentShipped, EveryPanelManagerFieldFindsItsObject) {
    Wiring wiring(scene());
    // Holds the field names in manifest order only to find repeats further down; the views point
    // at string literals from the macro, so they stay valid.
    std::vector<std::string_view> singles;
    std::deque<SceneObject*> slots; // stays put as it grows, like the fields the wiring fills
    // The manifest, expanded into the wiring calls PanelManager makes.
#define PM_OBJECT(name)                                                                                      \
    singles.push_back(#name);                                                                                \
    wiring.object("PanelManager", #name, slots.emplace_back());
// Each family gets a local array named after it, which is how Slider_family can be counted below.
// The gap list goes to every family, not only to the sliders.
#define PM_FAMILY(name, count)                                                                               \
    std::array<SceneObject*, count> name##_family{};                                                         \
    wiring.family("PanelManager", #name, name##_family, #name, 0, kSliderGaps);
#include "navigation/panel_manager_fields.def"
#undef PM_OBJECT
#undef PM_FAMILY
    std::array<SceneObject*, 32> photos{};
    wiring.family("ItemController", "ScShotClickObjs", photos, "ScShot_panel", 3);

    for (const auto& e : wiring.errors()) ADD_FAILURE() << e;
    for (const auto& r : wiring.records()) {
        // A record without an object has no name to look up, so it is passed over here.
        if (!r.object) continue;
        std::string field =
            r.controller + "." + r.field + (r.index >= 0 ? "[" + std::to_string(r.index) + "]" : "");
        // A lookup by name returns the first match, so a second object with the same name could
        // silently take a field's place when the files are reordered.
        EXPECT_EQ(scene().findAll(r.object->name()).size(), 1u)
            << field << ": \"" << r.object->name() << "\" names more than one object";
    }
    std::set<std::string_view> unique(singles.begin(), singles.end());
    // The set drops repeats: with one name listed twice it is one smaller than the vector.
    EXPECT_EQ(unique.size(), singles.size()) << "a field is listed twice in the manifest";
    for (int gap : kSliderGaps)
        EXPECT_EQ(scene().find("Slider" + std::to_string(gap)), nullptr) << "Slider" << gap << " is not used";
    // The overlay family holds 114 panels; the wiring skipped exactly the gaps.
    EXPECT_EQ(Slider_family.size(), 119u);
    // Slots run from 0 to 118, and 119 less the 5 gaps leaves 114 panels. One more missing panel
    // would make 6 empty slots and fail here.
    EXPECT_EQ(std::count(Slider_family.begin(), Slider_family.end(), nullptr),
              std::ptrdiff_t(kSliderGaps.size()));
}

TEST_F(ContentShipped, EachViewHasExactlyOnePicture) {
    auto byView = picturesByView();
    std::set<std::pair<float, float>> expected;
    for (Vec2 v : worldViews()) {
        // insert() reports false in .second when the view is already in the set, which exposes a
        // repeated column in the table.
        EXPECT_TRUE(expected.insert({v.x, v.y}).second) << "view " << describe(v) << " listed twice";
        auto it = byView.find({v.x, v.y});
        // A view without an entry counts as 0 pictures, so the iterator is never read at the end
        // of the map.
        size_t n = it == byView.end() ? 0 : it->second.size();
        EXPECT_EQ(n, 1u) << "view " << describe(v) << " has " << n << " pictures";
    }
    EXPECT_EQ(expected.size(), 168u);
    // The reverse direction: the loop above finds views lacking a picture, this one finds pictures
    // whose coordinates are not in the table, such as a mistyped view=.
    for (const auto& [v, objects] : byView)
        if (!expected.count(v))
            for (SceneObject* o : objects)
                ADD_FAILURE() << o->name() << " at " << o->origin() << " is the picture of "
                              << describe({v.first, v.second}) << ", which is no view of the world";
}

TEST_F(ContentShipped, ShowingAViewCentresItsPictureAndNothingElseOfTheWorld) {
    const ScreenMapping mapping({1080, 1920});
    SceneObject* world = scene().find("World");
    ASSERT_NE(world, nullptr);
    auto byView = picturesByView();
    const auto& all = scene().objects();
    for (Vec2 v : worldViews()) {
        auto it = byView.find({v.x, v.y});
        if (it == byView.end() || it->second.empty()) continue; // reported by EachViewHasExactlyOnePicture
        const SceneObject* picture = it->second.front();
        // Showing a view is nothing more than moving the world to its coordinates, so the picture
        // has to sit where this offset brings it to the middle of the screen, (540, 960) for 1080
        // by 1920.
        world->setLocalPosition({v.x, v.y, 0});
        Vec2 c = Scene::screenCentre(*picture, mapping);
        EXPECT_NEAR(c.x, 540, 0.01) << "view " << describe(v) << ": " << picture->name();
        EXPECT_NEAR(c.y, 960, 0.01) << "view " << describe(v) << ": " << picture->name();
        // Objects outside the world, such as overlay panels, are not judged here. The picture is
        // skipped together with its contents because isDescendantOf() accepts the object itself.
        for (const SceneObject* o : all) {
            // Everything the world carries that is not part of this view stays off screen, shown or not.
            if (!isDescendantOf(o, world) || o == world || isDescendantOf(o, picture)) continue;
            EXPECT_FALSE(onScreen(*o, mapping))
                << "view " << describe(v) << ": " << o->name() << " (" << o->origin() << ") is on screen";
        }
    }
    // The scene is shared by the suite, so the world goes back to rest. The checks in the loop do
    // not return early on failure, so this line is reached even then.
    world->setLocalPosition({0, 0, 0});
}

TEST_F(ContentShipped, WhatAViewCarriesStaysInsideItsPicture) {
    const ScreenMapping mapping({1080, 1920});
    for (const SceneObject* o : scene().objects()) {
        // The climb starts at the parent, so a picture is not compared with itself, and it stops
        // at the nearest ancestor that declares a view. Objects that belong to no view end with
        // null and are skipped.
        const SceneObject* picture = o->parent();
        while (picture && !picture->viewPicture()) picture = picture->parent();
        if (!picture) continue;
        // Both rectangles are taken with the world in the same place, so its position does not
        // matter. The slack of a hundredth of a pixel absorbs float rounding when an object ends
        // exactly on its picture's edge.
        ScreenRect r = screenRect(*o, mapping), p = screenRect(*picture, mapping);
        const float slack = 0.01f;
        EXPECT_TRUE(r.left >= p.left - slack && r.right <= p.right + slack && r.top >= p.top - slack &&
                    r.bottom <= p.bottom + slack)
            << o->name() << " (" << o->origin() << ") reaches out of " << picture->name();
    }
}

TEST_F(ContentShipped, EveryTappableObjectIsBigEnoughForAFinger) {
    for (const SceneObject* o : scene().objects()) {
        if (!o->hasCollider()) continue;
        // Measured in canvas units, so the limit holds for any screen size and takes in scaled
        // parents. Exactly 88 passes, and hidden objects are measured as well.
        Vec2 s = canvasSize(*o);
        EXPECT_GE(s.x, 88.0f) << o->name() << " (" << o->origin() << ") is too narrow";
        EXPECT_GE(s.y, 88.0f) << o->name() << " (" << o->origin() << ") is too low";
    }
}

// Where a sequence fades an old state out, the new state shows through it only if it lies underneath.
TEST_F(ContentShipped, FadedStatesLieOverTheStateTheyReveal) {
    struct Fade {
        const char* sequence;
        const char* under;
        const char* over;
    };
    // A sequence with several stages appears as a chain. For ToyTrain, R1_158_3 lies under
    // R1_158_2, which lies under R1_158_1, so the file order must be 3, 2, 1.
    const Fade fades[] = {
        {"TrainA_Move1", "R1_16_2_1805", "R1_16_1_1800"},
        {"TrainA_Move1", "R1_1_2_b_trainA", "R1_1_1_a_trainA"},
        {"TrainA_Move1", "R1_2_4_b_trainA", "R1_2_3_a_trainA"},
        {"TrainA_Move1", "R1_45_2_b_trainA", "R1_45_1_a_trainA"},
        {"TrainA_Move2", "R1_41_2_1810", "R1_41_1_1805"},
        {"TrainA_Move2", "R1_13_2_c1_trainA", "R1_13_1_ab_trainA"},
        {"TrainA_Move2", "R1_13_3_c2_trainA", "R1_13_2_c1_trainA"},
        {"TrainA_Move2", "R1_1_3_c_trainA", "R1_1_2_b_trainA"},
        {"TrainA_Move2", "R1_2_5_c_trainA", "R1_2_4_b_trainA"},
        {"TrainA_Move2", "R1_45_3_c_trainA", "R1_45_2_b_trainA"},
        {"TrainE_Move1", "R1_68_2_trainEON", "R1_68_1_trainEOFF"},
        {"TrainE_Move1", "R1_67_2_trainEON", "R1_67_1_trainOFF"},
        {"TrainE_Move1", "R1_133_2_trainEON", "R1_133_1_trainOFF"},
        {"TrainEtoF_Move1", "R1_68_3_trainFON", "R1_68_1_trainEOFF"},
        {"TrainEtoF_Move1", "R1_67_3_trainFON", "R1_67_1_trainOFF"},
        {"TrainEtoF_Move1", "R1_133_3_trainFON", "R1_133_1_trainOFF"},
        {"Cor_Use_Item004_1", "R1_43_2_open1", "R1_43_1_b_key"},
        {"Cor_Use_Item004_1", "R1_43_3_open2", "R1_43_2_open1"},
        {"ToyTrain", "R1_158_2", "R1_158_1"},
        {"ToyTrain", "R1_158_3", "R1_158_2"},
    };
    const auto& order = scene().objects();
    auto position = [&](const SceneObject* o) {
        // An object's index in scene order stands for its drawing order: a lower index is drawn
        // earlier and so lies underneath.
        return std::find(order.begin(), order.end(), o) - order.begin();
    };
    for (const auto& f : fades) {
        const SceneObject* u = scene().find(f.under);
        const SceneObject* o = scene().find(f.over);
        if (!u || !o) {
            ADD_FAILURE() << f.sequence << ": " << f.under << " or " << f.over << " is missing";
            continue;
        }
        // The order within one picture decides what covers what, so both states must have the same
        // parent for the comparison of positions to mean anything.
        EXPECT_EQ(u->parent(), o->parent())
            << f.sequence << ": " << f.under << " and " << f.over << " belong to different pictures";
        EXPECT_LT(position(u), position(o))
            << f.sequence << ": " << f.under << " must be drawn under " << f.over;
    }
}

TEST_F(ContentShipped, PanelsAndChromeRestAsTheStartUpLeavesThem) {
    const ScreenMapping mapping({1080, 1920});
    // Starts at 1 because Slider0 is the menu page, which has its own rule below and is not
    // parked.
    for (int n = 1; n < 119; ++n) {
        if (std::find(kSliderGaps.begin(), kSliderGaps.end(), n) != kSliderGaps.end()) continue;
        std::string name = "Slider" + std::to_string(n);
        const SceneObject* o = scene().find(name);
        if (!o) continue; // reported by EveryPanelManagerFieldFindsItsObject
        EXPECT_EQ(o->parent(), scene().find("Canvas")) << name;
        EXPECT_EQ(o->localPosition(), (Vec3{-2000, 0, 0})) << name;
        EXPECT_FALSE(onScreen(*o, mapping)) << name << " shows while parked";
    }
    // The menu page is switched, not slid: closing the menu backdrop must take it along.
    if (const SceneObject* menuPage = scene().find("Slider0")) {
        EXPECT_EQ(menuPage->parent(), scene().find("BlackPanel_menu"));
    }
    for (int n = 0; n < 32; ++n) {
        std::string name = familyName("ScShot_panel", n, 3);
        const SceneObject* o = scene().find(name);
        if (!o) continue;
        EXPECT_EQ(o->localPosition(), (Vec3{-1500, 0, 0})) << name;
        EXPECT_FALSE(onScreen(*o, mapping)) << name << " shows while closed";
    }
    for (const char* name :
         {"left_arrow", "right_arrow", "back_arrow", "BlackPanel_zero", "SkelBlackPanel_zero",
          "BlackPanel_menu", "BlackPanel_shortCut", "BlackPanel_ScShotCut", "Paint_RawImage",
          "Continue_button", "R1_111_1_Red_Obj"}) {
        const SceneObject* o = scene().find(name);
        // Ends the whole test at the first missing name, because the next line reads the object.
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(o->activeSelf()) << name << " is shown at rest";
    }
    // Fades start from a clear black panel.
    if (const SceneObject* black = scene().find("BlackPanel_zero")) {
        EXPECT_TRUE(black->hasImage());
        // All four channels must be exactly 0, and the panel must cover the full canvas, or a fade
        // would start with a visible tint or leave a border uncovered.
        EXPECT_EQ(black->color(), (Color{0, 0, 0, 0}));
        EXPECT_EQ(canvasSize(*black).x, kCanvasWidth);
        EXPECT_EQ(canvasSize(*black).y, kCanvasHeight);
    }
}

// --- The parser, on small texts

struct ParseErrorCase {
    const char* what;
    const char* text;
    // Counted from 1, with blank lines and # lines included. In the "unknown flag" case the Lamp
    // stands after a blank line and a comment, hence 4.
    int line;
    const char* message;
    const char* skipped; // the object of the bad line, which must not come out
};

TEST(ContentParser, ReportsEachBadLineWithFileAndLine) {
    const ParseErrorCase cases[] = {
        {"bad attribute value", "Canvas scale=0.015\nLamp parent=Canvas size=10\n", 2,
         "Lamp: size= wants W,H", "Lamp"},
        {"unknown attribute", "Lamp parent=Canvas colour=1,0,0\n", 1, "unknown attribute \"colour\"", "Lamp"},
        {"unknown flag", "Canvas scale=0.015\n\n# a lamp\nLamp parent=Canvas hidden\n", 4,
         "unknown flag \"hidden\"", "Lamp"},
        {"unterminated quote", "Sign parent=Canvas text=\"Platform 1\nLamp parent=Canvas\n", 1,
         "unterminated quoted text", "Sign"},
        {"view= with at=",
         "Canvas scale=0.015\nWorld parent=Canvas\nPic parent=World view=-1700,-1700 at=0,0\n", 3,
         "view= sets the position", "Pic"},
        {"bad name", "Lamp/2 parent=Canvas\n", 1, "bad object name", "Lamp/2"},
        {"binding without operation", "Button parent=Canvas on=PanelManager\n", 1, "on= wants", "Button"},
        {"drawing name with a path", "Lamp parent=Canvas art=../lamp\n", 1, "art= wants", "Lamp"},
        {"unquoted quote elsewhere", "Lamp parent=Canvas tag=\"x y\"\n", 1, "only text= and label=", "Lamp"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        auto parsed = parseSceneText(c.text, "test.scene", errors);
        EXPECT_EQ(errors.size(), 1u) << c.what;
        if (errors.empty()) continue;
        std::string prefix = "test.scene:" + std::to_string(c.line) + ": ";
        EXPECT_EQ(errors[0].rfind(prefix, 0), 0u) << c.what << ": " << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << c.what << ": " << errors[0];
        for (const auto& s : parsed) EXPECT_NE(s.name, c.skipped) << c.what << ": the bad line came out";
    }
}

TEST(ContentParser, QuotedTextKeepsSpacesAndEscapes) {
    std::vector<std::string> errors;
    auto parsed =
        parseSceneText("Sign parent=Canvas text=\"Platform 1 \\\"west\\\"\\nend (-1700, -3400)\" font=30\n"
                       "Blank parent=Canvas text=\"\"\n",
                       "test.scene", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    ASSERT_EQ(parsed.size(), 2u);
    ASSERT_TRUE(parsed[0].text.has_value());
    // In the scene text the quotes and the line end are written as backslash pairs, and the parser
    // turns them into the real characters. The comma and brackets inside the quotes remain plain
    // text.
    EXPECT_EQ(*parsed[0].text, "Platform 1 \"west\"\nend (-1700, -3400)");
    EXPECT_EQ(parsed[0].fontSize, 30);
    ASSERT_TRUE(parsed[1].text.has_value()); // an empty label is still a label
    EXPECT_EQ(*parsed[1].text, "");
}

TEST(ContentParser, ADrawingIsAnImageAndALabelIsNotText) {
    Scene scene;
    std::vector<std::string> errors;
    auto parsed = parseSceneText("Canvas scale=0.015\n"
                                 "Lamp parent=Canvas art=platform_lamp label=\"lamp (-1700, -1700)\"\n"
                                 "Tinted parent=Canvas art=platform_lamp color=#ff000080\n",
                                 "test.scene", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    // Each add() gets a fresh string for its message, so after this loop the vector holds one
    // entry per object even on success, and its size no longer tells whether there were errors.
    for (const auto& d : parsed) ASSERT_TRUE(scene.add(d, errors.emplace_back())) << errors.back();
    const SceneObject* lamp = scene.find("Lamp");
    EXPECT_EQ(lamp->art(), "platform_lamp");
    EXPECT_FALSE(lamp->text().has_value());
    ASSERT_TRUE(lamp->label().has_value());
    EXPECT_EQ(*lamp->label(), "lamp (-1700, -1700)");
    // Without a colour the drawing shows as drawn; a colour multiplies it.
    EXPECT_TRUE(lamp->hasImage());
    EXPECT_EQ(lamp->color(), (Color{1, 1, 1, 1}));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_FLOAT_EQ(scene.find("Tinted")->color().a, 128 / 255.0f);
}

// --- The loader, on a folder of its own

class ContentLoader : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "terminus-content-XXXXXX").string();
        // mkdtemp() creates the folder and writes its unique name over the X's in place, so the
        // pattern must be a writable string and is read again afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a load reads it. Binary mode keeps line ends as given.
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    bool load(Scene& scene, std::vector<std::string>& errors) {
        PosixFileSystem files;
        // No operation is registered, so the scene files written in these tests carry no on=
        // bindings.
        Operations operations;
        return loadContent(files, dir_.string(), scene, operations, errors);
    }
    std::filesystem::path dir_;
};

TEST_F(ContentLoader, NamesTheFileAndLineOfAnUnknownParentAndAnUnmarkedDuplicate) {
    write("index.txt", "# two files\na.scene\nb.scene\n");
    write("a.scene",
          "Canvas scale=0.015\nWorld parent=Canvas\nDoor parent=Hall\nLamp parent=Canvas shared\n");
    write("b.scene", "# more\nWorld parent=Canvas\nLamp parent=World shared\n");
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(scene, errors));
    // Two errors and no more: the second Lamp is marked shared and adds none. The messages give
    // files under assets/scene/, not under the temporary folder.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("assets/scene/a.scene:3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("unknown parent \"Hall\""), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1].rfind("assets/scene/b.scene:2: ", 0), 0u) << errors[1];
    EXPECT_NE(errors[1].find("duplicate name \"World\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("assets/scene/a.scene:2"), std::string::npos)
        << "where the first one is: " << errors[1];
    // A name shared on purpose is no error, and finding it gives the first.
    EXPECT_EQ(scene.findAll("Lamp").size(), 2u);
    EXPECT_EQ(scene.find("Lamp")->parent(), scene.find("Canvas"));
    EXPECT_EQ(scene.find("Door"), nullptr);
}

// Loaded a piece at a time (the browser's start-up), the content is the same, each file a step of its own,
// and a missing index ends it at once with that one error.
TEST_F(ContentLoader, LoadedInStepsAFileAStepWithTheSameErrors) {
    write("index.txt", "a.scene\nb.scene\n");
    write("a.scene", "Canvas scale=0.015\nWorld parent=Canvas\n");
    write("b.scene", "Door parent=World\nDoor parent=World\n");
    PosixFileSystem files;
    Operations operations;
    Scene scene;
    std::vector<std::string> errors;
    // The namespace is needed, since the bare name inside this test means the fixture class.
    terminus::ContentLoader loader(files, dir_.string(), scene, operations, errors);
    // Starts at 1 because the call that returns true ends the loop without being counted: three
    // calls return false, the fourth true.
    int steps = 1;
    while (!loader.step()) ++steps;
    EXPECT_EQ(steps, 4) << "the index, two files, the checks of the whole";
    EXPECT_TRUE(loader.step()) << "done stays done";
    EXPECT_FALSE(loader.ok());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("duplicate name \"Door\""), std::string::npos) << errors[0];
    EXPECT_NE(scene.find("World"), nullptr);

    std::filesystem::remove(dir_ / "index.txt");
    // A new scene and error list, so nothing from the first load can hide what the missing index
    // causes.
    Scene empty;
    std::vector<std::string> none;
    terminus::ContentLoader without(files, dir_.string(), empty, operations, none);
    EXPECT_TRUE(without.step());
    EXPECT_EQ(none.size(), 1u) << "only that the index is missing";
}

// A second picture of a state (with=) is shown exactly while the state's own picture is, whoever switches
// it, and takes taps only then; it names a state declared before it, or the line is an error.
TEST_F(ContentLoader, APictureShownWithAStateFollowsItAndNamesOneDeclaredBefore) {
    write("index.txt", "a.scene\n");
    write("a.scene", "Canvas scale=0.015\nWorld parent=Canvas\nOpen parent=Canvas off\nFarOpen parent=Canvas "
                     "size=200,200 with=Open hit\n"
                     "Early parent=Canvas with=Later\nLater parent=Canvas\n");
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(scene, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("assets/scene/a.scene:5: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("with=Later names no object declared before"), std::string::npos) << errors[0];

    SceneObject& open = *scene.find("Open");
    SceneObject& far = *scene.find("FarOpen");
    const ScreenMapping screen({1080, 1920});
    // The canvas origin is the middle of the screen, and FarOpen, 200 by 200 with no position
    // given, covers it. The same tap point can therefore be tried with the state hidden and shown.
    const Vec2 centre = screen.canvasToScreen({0, 0});
    // FarOpen carries no off flag of its own, so it is hidden here purely because Open is.
    EXPECT_FALSE(far.activeSelf());
    EXPECT_EQ(scene.hitTest(centre, screen), nullptr);
    open.setActive(true);
    EXPECT_TRUE(far.activeInHierarchy());
    EXPECT_EQ(scene.hitTest(centre, screen), &far);
    // Its own flag still counts: switched off, it stays hidden with the state shown.
    far.setActive(false);
    EXPECT_FALSE(far.activeInHierarchy());
}

// A file the index names that is not a plain file (a FIFO would block the start for good) is an error
// that names it, as a missing one is.
TEST_F(ContentLoader, AFileThatIsNotARegularFileIsAnErrorNotAHang) {
    write("index.txt", "a.scene\npipe.scene\n");
    write("a.scene", "Canvas scale=0.015\n");
    // Nobody opens the pipe for writing, so a plain blocking open for reading would wait forever.
    // The load has to recognise the file type first.
    ASSERT_EQ(::mkfifo((dir_ / "pipe.scene").c_str(), 0644), 0);
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(scene, errors));
    ASSERT_FALSE(errors.empty());
    // Only the first message is checked, which leaves room for further errors that follow from the
    // unread file.
    EXPECT_NE(errors[0].find("pipe.scene is not a regular file"), std::string::npos) << errors[0];
}

} // namespace
} // namespace terminus
