// The check of the drawings: the SVG subset that both front ends draw alike, and the drawings against the
// scene that shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "game/art_check.hpp"
#include "platform/scene.hpp"

using namespace terminus;
using art_check::checkSvg;

namespace {

std::string svg(const std::string& body, const std::string& root = R"(viewBox="0 0 100 50")") {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">\n" + body + "\n</svg>\n";
}

// Declares the id "lamp" inside defs and in user space, with plain numbers running down the
// default 50-high viewBox. Where it stands matters: put before the shapes it passes, put after a
// rect that uses it the same text is an error.
const std::string kGradient =
    R"svg(<defs><linearGradient id="lamp" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="50">
<stop offset="0" stop-color="#f0b040"/><stop offset="1" stop-color="#1a2238" stop-opacity="0"/></linearGradient></defs>)svg";

// One broken text and the single complaint it must raise. The label goes into the failure output,
// and the "no viewBox" label is also compared in the loop, so renaming that one changes the test.
struct BrokenDrawing {
    const char* what;
    std::string text;
    // Matched anywhere in the problem, so the rest of the wording may change without touching the
    // table.
    const char* message; // a part of the one problem reported
    // Counted from 1 in the whole text. An unclosed tag is reported where the text ends: two lines
    // that both end in a newline give 3.
    int line;
};

} // namespace

// The accepted side of the rules that the table below breaks: an XML declaration and a comment
// before the root, a gradient declared ahead of its use, a group with nothing but a transform, and
// opacity on the path itself, since a group may not carry it.
TEST(ArtCheck, ADrawingInTheSubsetPasses) {
    auto r = checkSvg("<?xml version=\"1.0\"?>\n<!-- the lamp -->\n" +
                          svg(kGradient + R"svg(<rect x="0" y="0" width="100" height="50" fill="#1a2238"/>
<g transform="translate(10 5)"><circle cx="10" cy="10" r="5" fill="url(#lamp)" stroke="#0d1220" stroke-width="3" stroke-linejoin="round"/>
<path d="M0 0 L10 10" stroke="#fff" stroke-dasharray="4 2" fill="none" opacity="0.5"/></g>
<polygon points="0,0 5,5 0,5" fill="#abc" fill-opacity="0.4"/>)svg"),
                      "lamp.svg");
    for (const auto& p : r.problems) ADD_FAILURE() << p;
    // The size comes from the viewBox "0 0 100 50", as the root has no width or height attribute.
    EXPECT_EQ(r.width, 100);
    EXPECT_EQ(r.height, 50);
}

// Each text is run alone and must give exactly one problem, so the checker may neither miss the
// fault nor pile up further complaints about it. A new case needs a text with a single fault in
// it.
TEST(ArtCheck, EachWayOutOfTheSubsetIsReportedWithItsLine) {
    const BrokenDrawing cases[] = {
        {"malformed: never closed", "<svg viewBox=\"0 0 1 1\">\n<rect x=\"0\"/>\n", "never closed", 3},
        {"malformed: crossed tags", svg("<g><rect x=\"0\"/></defs></g>"), "</defs> closes <g>", 2},
        {"malformed: unquoted", svg("<rect x=0/>"), "not quoted", 2},
        {"malformed: attribute twice", svg("<rect x=\"0\" x=\"1\"/>"), "twice", 2},
        {"malformed: not XML at all", "a drawing", "no <svg> element", 1},
        {"malformed: after the end", svg("") + "<rect/>", "after the closing", 4},
        {"text", svg("<text x=\"0\">Platform 1</text>"), "<text> is not in the subset", 2},
        {"words in a group", svg("<g>Platform 1</g>"), "text in <g>", 2},
        {"use", svg("<use href=\"#a\"/>"), "<use> is not in the subset", 2},
        {"symbol", svg("<symbol/>"), "<symbol> is not in the subset", 2},
        {"image", svg("<image href=\"x.png\"/>"), "<image> is not in the subset", 2},
        {"style sheet", svg("<style>rect{fill:red}</style>"), "<style> is not in the subset", 2},
        {"filter", svg("<defs><filter id=\"f\"/></defs>"), "<filter> is not in the subset", 2},
        {"mask", svg("<mask id=\"m\"/>"), "<mask> is not in the subset", 2},
        {"clip path", svg("<clipPath id=\"c\"/>"), "<clipPath> is not in the subset", 2},
        {"clip on a shape", svg("<rect clip-path=\"url(#c)\"/>"), "attribute clip-path on <rect>", 2},
        {"filter on a shape", svg("<rect filter=\"url(#f)\"/>"), "attribute filter on <rect>", 2},
        {"group opacity", svg("<g opacity=\"0.5\"><rect/></g>"), "a group takes only a transform", 2},
        {"paint on a group", svg("<g fill=\"#fff\"><rect/></g>"), "a group takes only a transform", 2},
        {"CSS in an attribute", svg("<rect style=\"fill:#fff\"/>"), "CSS is not in the subset", 2},
        {"a class", svg("<rect class=\"lamp\"/>"), "CSS is not in the subset", 2},
        {"a named colour", svg("<rect fill=\"red\"/>"), "is not none, #rgb, #rrggbb", 2},
        {"a gradient used before it is declared", svg("<rect fill=\"url(#lamp)\"/>\n" + kGradient),
         "uses gradient \"lamp\" before it is declared", 2},
        {"a gradient never declared", svg("<rect stroke=\"url(#glow)\"/>"), "\"glow\" before it is declared",
         2},
        {"bounding-box units",
         svg("<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
             "stop-color=\"#fff\"/></linearGradient></defs>"),
         "without gradientUnits=\"userSpaceOnUse\"", 2},
        {"percentages",
         svg("<defs><radialGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" cx=\"50%\" cy=\"10\" "
             "r=\"5\"/></defs>"),
         "plain numbers", 2},
        {"a gradient outside defs",
         svg("<linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"1\" "
             "y2=\"0\"/>"),
         "outside <defs>", 2},
        {"a named stop colour",
         svg("<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\"><stop stop-color=\"gold\"/>"
             "</linearGradient></defs>"),
         "stop-color \"gold\"", 2},
        {"no viewBox", svg("<rect/>", "width=\"100\" height=\"50\""), "attribute width on <svg>", 1},
        {"a viewBox off the origin", svg("<rect/>", "viewBox=\"10 0 100 50\""), "viewBox=\"0 0 W H\"", 1},
        {"a DOCTYPE", "<!DOCTYPE svg>\n" + svg("<rect/>"), "DOCTYPE", 1},
        {"a nested svg", svg("<svg viewBox=\"0 0 1 1\"/>"), "inside the drawing", 2},
    };
    for (const BrokenDrawing& c : cases) {
        auto r = checkSvg(c.text, "x.svg");
        // A missing viewBox is told twice: as an attribute too many and as a viewBox missing.
        if (std::string(c.what) == "no viewBox") {
            ASSERT_GE(r.problems.size(), 1u) << c.what;
            // Keeps the first problem only, so the attribute complaint has to be reported ahead of
            // the missing viewBox for the checks below to match.
            r.problems.resize(1);
        }
        // Stops the test unless there is one problem, because the next lines index it. The message
        // tests for an empty list itself, since it is also built when nothing was reported.
        ASSERT_EQ(r.problems.size(), 1u) << c.what << ":\n"
                                         << (r.problems.empty() ? "" : r.problems[0] + "\n") << c.text;
        const std::string& p = r.problems[0];
        EXPECT_NE(p.find(c.message), std::string::npos) << c.what << ": " << p;
        EXPECT_EQ(p.rfind("x.svg:" + std::to_string(c.line) + ": ", 0), 0u) << c.what << ": " << p;
    }
}

// --- The drawings against the scene

namespace {

// Builds a small scene in memory and a folder of drawings on disk, then runs the check over both.
// A test writes its files and adds its objects, parents before children, calls errors() once all
// is in place, and only then looks at the notes.
class DrawingsOfAScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // Tests within one process share the path, so it is emptied before and after each of them.
        dir_ = std::filesystem::temp_directory_path() / ("terminus-art-check-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        add("Canvas", "", {1080, 1920});
        add("World", "Canvas", {});
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void file(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before errors() reads the folder.
        std::ofstream(dir_ / (name + ".svg")) << text;
    }

    // Throws on a refused object because a function that returns a reference cannot use
    // ASSERT_TRUE; the exception fails the test. The reference lets a caller chain setColor().
    // Giving a view position makes the object a view, and a definition that needs a collider or a
    // text goes to scene_.add directly.
    SceneObject& add(const std::string& name, const std::string& parent, Vec2 size, std::string art = "",
                     std::optional<Vec2> view = std::nullopt) {
        ObjectDef d;
        d.name = name;
        d.parent = parent;
        d.size = size;
        d.art = std::move(art);
        d.view = view;
        d.origin = "t.scene:1";
        std::string error;
        SceneObject* o = scene_.add(d, error);
        if (!o) throw std::runtime_error(error);
        return *o;
    }

    // Returns the errors and leaves the notes in the member, cleared first so that they belong to
    // this run alone. Reading notes before this call finds them empty.
    std::vector<std::string> errors() {
        std::vector<std::string> errors;
        notes.clear();
        art_check::checkDrawings(scene_, dir_.string(), errors, notes, kOwed);
        return errors;
    }

    // Made-up views that wait for parts drawn elsewhere, so that the tests keep such views though the
    // game has none.
    static constexpr art_check::ViewKey kOwed[] = {{-90000, -5100}, {-91000, -3400}};

    // Needs no clearing, unlike the folder: the framework makes a new fixture object for each
    // test.
    Scene scene_;
    std::vector<std::string> notes;
    std::filesystem::path dir_;
};

// The smallest drawing with a given viewBox. Its content is a token, as these tests depend only on
// the proportions w to h.
std::string rect(int w, int h) {
    return "<svg viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
           "\"><rect width=\"1\" height=\"1\" fill=\"#000\"/></svg>";
}

} // namespace

TEST_F(DrawingsOfAScene, AFullyDrawnViewPasses) {
    file("platform", rect(1080, 1300));
    file("bench", rect(200, 100));
    SceneObject& view = add("View", "World", {1080, 1300}, "platform", Vec2{-1700, -1700});
    // Twice the size of its 200x100 drawing but of the same 2 to 1 shape, so it passes:
    // proportions are compared, not sizes.
    add("Bench", view.name(), {400, 200}, "bench");
    ObjectDef spot; // an invisible hot spot
    spot.name = "Spot";
    spot.parent = "View";
    spot.size = {100, 100};
    // A collider with neither drawing nor colour shows nothing, so no picture is asked of it. The
    // same spot given a visible colour is an error in a later test.
    spot.collider = true;
    std::string error;
    ASSERT_TRUE(scene_.add(spot, error)) << error;
    for (const auto& e : errors()) ADD_FAILURE() << e;
}

TEST_F(DrawingsOfAScene, ADrawnViewStillOwedPartsNotesThemAndAWholeOneFails) {
    file("note", rect(1080, 1300));
    file("platform", rect(1080, 1300));
    // (-90000, -5100) stands for a view drawn but still on the list: its flat camera mark waits for its
    // drawing.
    SceneObject& owed = add("Owed", "World", {1080, 1300}, "note", Vec2{-90000, -5100});
    // A colour with alpha 1 and no drawing makes a flat picture. The view above it is listed in
    // kOwed, which turns the complaint into a note.
    add("Mark", owed.name(), {130, 130}).setColor({0.2f, 0.2f, 0.25f, 1});
    // The same flat mark in a view off the list is an error.
    SceneObject& whole = add("Whole", "World", {1080, 1300}, "platform", Vec2{-1700, -1700});
    add("Stray", whole.name(), {130, 130}).setColor({0.2f, 0.2f, 0.25f, 1});
    const std::vector<std::string> got = errors();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("Stray: a picture in the drawn view (-1700, -1700) has no drawing"),
              std::string::npos)
        << got[0];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Mark: a picture in the drawn view (-90000, -5100) has no drawing"),
              std::string::npos)
        << notes[0];
}

TEST_F(DrawingsOfAScene, MissingUnusedMisshapenAndFlatPicturesAreErrors) {
    file("platform", rect(1080, 1300));
    file("square", rect(100, 100));
    // No object names this file as its drawing. The object called Forgotten further down has no
    // drawing at all, and a matching name does not count as use.
    file("forgotten", rect(10, 10));
    SceneObject& view = add("View", "World", {1080, 1300}, "platform", Vec2{-1700, -1700});
    // Names a drawing that is not written to the folder.
    add("Lamp", view.name(), {100, 100}, "lamp");
    // 200 to 100 is 2 to 1, while the square drawing is 1 to 1.
    add("Wide", view.name(), {200, 100}, "square");
    add("Flat", view.name(), {100, 100}).setColor({1, 0, 0, 1});
    add("Unseen", view.name(), {100, 100}).setColor({1, 0, 0, 0}); // fully faded out: nothing to draw
    ObjectDef spot;
    spot.name = "Spot";
    spot.parent = "View";
    spot.size = {100, 100};
    // Alpha 0.55 makes the hot spot visible, and with no drawing it would show as a plain
    // rectangle.
    spot.color = Color{0.55f, 0.8f, 1, 0.55f};
    spot.collider = true;
    std::string error;
    ASSERT_TRUE(scene_.add(spot, error)) << error;
    // Two views without a drawing: this position is in kOwed and gives a note, the next one is not
    // and gives an error.
    add("Owed", "World", {1080, 1300}, "", Vec2{-90000, -5100});
    add("Forgotten", "World", {1080, 1300}, "", Vec2{-99000, -3400});
    const std::vector<std::string> got = errors();
    const char* expected[] = {
        "Lamp: its drawing assets/art/lamp.svg is missing",
        "Wide: its rectangle is 200x100 but the viewBox of assets/art/square.svg is 100x100",
        "assets/art/forgotten.svg: no object shows this drawing",
        "Flat: a picture in the drawn view (-1700, -1700) has no drawing",
        "Spot: a hot spot in the drawn view (-1700, -1700) shows as a rectangle",
        "Forgotten: view (-99000, -3400) has no drawing: every view of the station is drawn",
    };
    // The count and the search below work together: six errors in all and each expected one found,
    // in whatever order, leaves no room for an extra. EXPECT lets the loop go on to name what is
    // missing when the count is off.
    EXPECT_EQ(got.size(), std::size(expected));
    for (const char* e : expected)
        EXPECT_TRUE(
            std::ranges::any_of(got, [&](const std::string& g) { return g.find(e) != std::string::npos; }))
            << "missing: " << e;
    // A view that waits for parts drawn elsewhere is only a note; any other view without its drawing is an
    // error, wherever it lies.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("(-90000, -5100) is still to draw"), std::string::npos) << notes[0];
}

TEST_F(DrawingsOfAScene, AViewStillOnTheListMayWaitForPartsDrawnElsewhere) {
    // (-91000, -3400) stands for a puzzle's close-up: its background is drawn before its wheels are. While it
    // is on the list, the flat wheel is a note; the same wheel in a view off the list is an error.
    file("lock", rect(1080, 1300));
    SceneObject& owed = add("Lock", "World", {1080, 1300}, "lock", Vec2{-91000, -3400});
    add("Wheel", owed.name(), {160, 200}).setColor({1, 1, 1, 1});
    // Shows the same file as the owed view, so the two differ only in position and the list alone
    // decides between note and error.
    SceneObject& done = add("Done", "World", {1080, 1300}, "lock", Vec2{-1700, -1700});
    add("Stray", done.name(), {160, 200}).setColor({1, 1, 1, 1});
    const std::vector<std::string> got = errors();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NE(got[0].find("Stray: a picture in the drawn view (-1700, -1700) has no drawing"),
              std::string::npos)
        << got[0];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Wheel: a picture in the drawn view (-91000, -3400) has no drawing"),
              std::string::npos)
        << notes[0];
}

// A photo of a drawn view opens as the place, not as a grey square; one of a view still to draw waits.
TEST_F(DrawingsOfAScene, APhotoOfADrawnViewHasItsPictureAndThumbnail) {
    file("platform", rect(1080, 1300));
    file("mark", rect(130, 130));
    add("View", "World", {1080, 1300}, "platform", Vec2{-1700, -1700});
    add("Owed", "World", {1080, 1300}, "platform", Vec2{-90000, -5100});
    // The number at the end ties a camera to its panel, picture, thumbnail and clue. Photos 000
    // and 001 are taken in the drawn view, 002 in the one still owed.
    add("ScShot_camera000", "View", {130, 130}, "mark");
    add("ScShot_camera001", "View", {130, 130}, "mark");
    add("ScShot_camera002", "Owed", {130, 130}, "mark");
    add("ScShot_panel000", "Canvas", {1000, 1000});
    // 831x1000 is the 1080x1300 view scaled to whole units: 1080/1300 is 0.8308 against 0.831. The
    // thumbnail's 116/140 is 0.8286 and also passes, so the comparison of shapes allows for
    // rounding.
    add("ScShot_picture000", "ScShot_panel000", {831, 1000}, "platform");
    add("ScShot_small000", "Canvas", {210, 140});
    add("ScShot_thumb000", "ScShot_small000", {116, 140}, "platform");
    add("ScShot_panel001", "Canvas", {1000, 1000});
    // Photo 001 gets a picture but no thumbnail and no clue, which makes the two errors expected
    // below.
    add("ScShot_picture001", "ScShot_panel001", {831, 1000}, "platform");
    // The view's clue: photo 0 carries its words, photo 1 does not.
    ObjectDef clue;
    clue.name = "Clue_M0_note";
    clue.parent = "View";
    clue.size = {700, 200};
    clue.text = "7 - 1 - 20 - 5";
    clue.origin = "t.scene:1";
    std::string error;
    ASSERT_TRUE(scene_.add(clue, error)) << error;
    // The same definition is added again under the photo's picture; only name and parent change,
    // so the words stay identical to the clue in the view.
    clue.name = "ScShot_clue000";
    clue.parent = "ScShot_picture000";
    ASSERT_TRUE(scene_.add(clue, error)) << error;
    const auto e = errors();
    // Exactly two, both on photo 001, which also shows that photo 000 is complete. The checks
    // below index by position, so they rely on the thumbnail being reported before the words.
    ASSERT_EQ(e.size(), 2u) << ::testing::PrintToString(e);
    EXPECT_NE(e[1].find("ScShot_camera001: photo 001 lacks the words of Clue_M0_note"), std::string::npos)
        << e[1];
    EXPECT_NE(
        e[0].find(
            "ScShot_camera001: photo 001 is of the drawn view (-1700, -1700) but has no ScShot_thumb001"),
        std::string::npos)
        << e[0];
    // Photo 002 has neither picture nor thumbnail, but its view is in kOwed, so its two complaints
    // arrive as notes and not among the errors.
    EXPECT_EQ(
        std::ranges::count_if(notes, [](const std::string& n) { return n.find("photo 002") != n.npos; }), 2);
}
