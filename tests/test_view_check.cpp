// The checks of what a player meets in a drawn view: hot spots a finger finds, words that fit their boxes
// and read, and no developer's words in the world; each on a small scene of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/view_check.hpp"
#include "platform/scene.hpp"

namespace terminus {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// How a test object looks: its tap, its words and their size, its scale.
struct Look {
    // Every field has a default that means plain: no tap, no words, size 40, scale 1. The helpers
    // below still spell out all four values, in this order.
    std::optional<Binding> binding;
    std::optional<std::string> text;
    float font = 40;
    float scale = 1;
};

// The fixture lays a small tree of Canvas, World and two views, and the helpers hang objects on it
// by their parent's name. A parent must therefore be added before its children. The checks read
// the same scene, so a test lays its objects first and asks for the errors afterwards.
class ViewCheck : public ::testing::Test {
protected:
    ViewCheck() {
        add("Canvas", "", {1080, 1920});
        add("World", "Canvas", {});
        // A drawn view, and one without its drawing.
        add("Drawn", "World", {1080, 1300}, {}, "platform", Vec2{-1700, -1700});
        // Flat has a view position like Drawn and differs in its empty art. Spots and words put on
        // it are the counterexamples that the checks must pass over.
        add("Flat", "World", {1080, 1300}, {}, "", Vec2{-1700, -99900});
    }

    // A refused object throws instead of failing an assertion: the constructor calls this, and
    // googletest's fatal assertions work only in functions that return void. It also means that
    // the returned reference is good whenever there is one.
    SceneObject& add(const std::string& name, const std::string& parent, Vec2 size,
                     Look look = Look{std::nullopt, std::nullopt, 40, 1}, std::string art = "",
                     std::optional<Vec2> view = std::nullopt, Vec3 at = {}) {
        ObjectDef d;
        d.name = name;
        d.parent = parent;
        d.size = size;
        d.local = at;
        d.scale = look.scale;
        d.art = std::move(art);
        d.view = view;
        d.text = look.text;
        d.fontSize = look.font;
        d.binding = look.binding;
        // An object takes taps exactly when it has a binding, so words and plain holders never
        // count as hot spots here.
        d.collider = look.binding.has_value();
        d.origin = "t.scene:1";
        std::string error;
        SceneObject* o = scene->add(d, error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }
    // Spots share one operation unless a test names another. Overlaps are judged between different
    // actions, so a test of overlaps has to pass its own operations.
    SceneObject& spot(const std::string& name, const std::string& parent, Vec2 size, Vec3 at,
                      const std::string& operation = "PanelManager.PanelMove_expand_1") {
        return add(name, parent, size, Look{Binding{operation, std::nullopt}, std::nullopt, 40, 1}, "",
                   std::nullopt, at);
    }
    SceneObject& words(const std::string& name, const std::string& parent, Vec2 size, const std::string& text,
                       float font) {
        return add(name, parent, size, Look{std::nullopt, text, font, 1});
    }

    // Each call starts with an empty list, so a test can run the check again with other arguments
    // on the same scene. The defaults excuse no spot and give no rule about what shows together.
    std::vector<std::string> hotSpotErrors(std::span<const view_check::SmallHotSpot> small = {},
                                           view_check::Together together = {}) {
        std::vector<std::string> errors;
        view_check::checkHotSpots(*scene, small, together, errors);
        return errors;
    }

    // The fonts are read once for the whole run, the signage font before the fallback. One that
    // can't be read is left out, so an empty list means that nothing can be measured and the text
    // tests skip themselves.
    static const std::vector<font_coverage::Metrics>& fonts() {
        static const std::vector<font_coverage::Metrics> f = [] {
            std::vector<font_coverage::Metrics> out;
            for (const char* path : {font_coverage::kSignageFont, font_coverage::kFallbackFont}) {
                font_coverage::Metrics m = font_coverage::Metrics::fromFile(path);
                if (m.ok()) out.push_back(std::move(m));
            }
            return out;
        }();
        return f;
    }
    std::vector<std::string> textErrors() {
        std::vector<std::string> errors;
        view_check::checkTexts(*scene, fonts(), {}, errors);
        return errors;
    }

    // Held by pointer so that a test can put a fresh scene in its place. The initializer runs
    // before the constructor's body, which already adds objects to it.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(ViewCheck, HotSpotsUnderAFingerAreReportedInDrawnViewsUnlessExcused) {
    spot("Wide", "Drawn", {300, 200}, {});
    spot("Thin", "Drawn", {300, 100}, {0, 400, 0});
    spot("Narrow", "Drawn", {110, 300}, {400, 0, 0});
    spot("Excused", "Drawn", {100, 100}, {-400, 0, 0});
    spot("Elsewhere", "Flat", {90, 90}, {});
    // A spot on a scaled parent is as large as it shows.
    add("Half", "Drawn", {400, 400}, Look{std::nullopt, std::nullopt, 40, 0.5f}, "", std::nullopt,
        {0, -400, 0});
    spot("Shrunk", "Half", {200, 200}, {});
    // Excused is 100x100 and would be reported without this entry, which names the object and
    // gives the reason.
    const view_check::SmallHotSpot small[] = {{"Excused", "bounded by its neighbours"}};
    const auto errors = hotSpotErrors(small);
    // Thin is short only in height and Narrow only in width, so one short side is enough. Shrunk
    // is 200x200 under a parent of scale 0.5 and is reported as 100x100. The errors come in the
    // order the spots were added.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("Thin: a hot spot of 300x100"));
    EXPECT_THAT(errors[1], HasSubstr("Narrow: a hot spot of 110x300"));
    EXPECT_THAT(errors[2], HasSubstr("Shrunk: a hot spot of 100x100"));
}

TEST_F(ViewCheck, OverlappingHotSpotsOfDifferentActionsAreErrorsUnlessNeverShownTogether) {
    spot("Door", "Drawn", {300, 300}, {0, 0, 0}, "ItemController.Use_Item001");
    spot("Seat", "Drawn", {300, 300}, {200, 0, 0}, "PanelManager.PanelMove_expand_1");
    spot("Touching", "Drawn", {300, 300}, {-300, 0, 0}, "PanelManager.PanelMove_expand_1");
    spot("SameAction", "Drawn", {300, 300}, {0, 100, 0}, "ItemController.Use_Item001");
    // Door spans -150 to 150 across and Seat 50 to 350, so they overlap. Touching ends at -150,
    // where Door begins, and a shared edge is no overlap. SameAction lies over Door too, but with
    // the same operation, so only its overlap with Seat counts.
    const auto errors = hotSpotErrors();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("Seat: overlaps Door"));
    EXPECT_THAT(errors[1], HasSubstr("SameAction: overlaps Seat"));
    // Two states of one thing never show together: no tap can meet both.
    EXPECT_THAT(hotSpotErrors({}, [](const SceneObject*, const SceneObject*) { return false; }), IsEmpty());
}

TEST_F(ViewCheck, TextsAreMeasuredWithTheFontInTheirBoxes) {
    if (fonts().empty()) GTEST_SKIP() << "no font of the game here";
    // The same words come back with another box, so that the box alone decides: "Step down" takes
    // two lines at size 40, too many for a height of 60 and fitting in 100.
    struct Case {
        const char* text;
        float width, height, font;
        const char* error; // a part of the one error, or null
    } cases[] = {
        {"Strawberry", 400, 100, 40, nullptr},
        {"Strawberry", 150, 200, 40, "the word \"Strawberry\" is wider than its box"},
        {"Brown roof", 120, 200, 40, "the word \"Brown\" is wider than its box"},
        // Wrapped at the space, two lines in a box of one.
        {"Step down", 150, 60, 40, "takes 2 lines"},
        {"Step down", 150, 100, 40, nullptr},
        // The game's own breaks count, trailing ones too.
        {"The box is locked\n\n", 300, 100, 30, "takes 3 lines"},
        {"The box is locked\n\n", 300, 170, 30, nullptr},
        // A box of no width does not wrap.
        {"A long title that runs on", 0, 0, 40, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh scene for every row, or the texts of earlier rows would be measured again and
        // their errors counted here.
        scene = std::make_unique<Scene>();
        add("Canvas", "", {1080, 1920});
        words("T" + std::to_string(n++), "Canvas", {c.width, c.height}, c.text, c.font);
        const auto errors = textErrors();
        if (!c.error) {
            EXPECT_THAT(errors, IsEmpty()) << c.text;
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.text << ": " << ::testing::PrintToString(errors);
            EXPECT_THAT(errors[0], HasSubstr(c.error)) << c.text;
        }
    }
}

TEST_F(ViewCheck, WorldTextInADrawnViewIsTallEnoughToRead) {
    if (fonts().empty()) GTEST_SKIP() << "no font of the game here";
    words("Note", "Drawn", {700, 200}, "Seven", 32);
    words("Small", "Drawn", {700, 200}, "Seven", 26);
    // The same size as Small, but in the view without a drawing, so it must not be reported.
    words("Undrawn", "Flat", {700, 200}, "Seven", 26);
    // A scaled sign shows its words smaller.
    add("Board", "Drawn", {800, 200}, Look{std::nullopt, std::nullopt, 40, 0.5f});
    // Size 40 under a scale of 0.5 shows as 20, and the error gives the size as shown.
    words("Sign", "Board", {700, 200}, "Seven", 40);
    const auto errors = textErrors();
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], HasSubstr("Small: words of size 26"));
    EXPECT_THAT(errors[1], HasSubstr("Sign: words of size 20"));
}

TEST_F(ViewCheck, DeveloperWordsAreToldFromTheStationsOwn) {
    // Near pairs mark the border: "Box" and "Door" alone are a developer's, "Boxes of tea" and
    // "Doors" are not, and a number after a word condemns "Lamp 1" but not "Platform 1".
    struct Case {
        const char* text;
        bool developer;
    } cases[] = {
        {"Lamp 1", true},
        {"Button\n3", true},
        {"Look closer", true},
        {"Box", true},
        {"Door", true},
        {"Put the tea here", true},
        {"Fit the lever\nhandle here", true},
        {"M4 clue", true},
        {"Departures", false},
        {"Platform 1", false},
        {"No entry: staff only", false},
        {"\n\n\nCircle", false},
        {"Boxes of tea, 3 for 500 yen", false},
        {"Mind the gap", false},
        // What a train's door panel says of its buttons, not a stand-in's name.
        {"Doors", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!view_check::developerWords(c.text).empty(), c.developer) << c.text;

    // The same words stand in both views, and only the ones in the drawn view may be reported,
    // with that view's position.
    words("Label", "Drawn", {300, 100}, "Lamp 1", 40);
    words("Far", "Flat", {300, 100}, "Lamp 1", 40);
    std::vector<std::string> errors;
    view_check::checkWords(*scene, errors);
    ASSERT_THAT(errors, ElementsAre(HasSubstr("Label: \"Lamp 1\" in the drawn view (-1700, -1700)")));
}

} // namespace
} // namespace terminus
