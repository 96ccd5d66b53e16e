#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/content_check.hpp"
#include "game/game.hpp"

// The content checker on small breakages of a copy of the shipped content. Each test compares with the
// untouched copy, so that it sees exactly the errors its breakage adds, whatever the shipped content says
// today; lines are replaced in place or added at a file's end, so that no other line number moves.
namespace terminus {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

struct Result {
    int status = 0;
    std::string out;
    std::vector<std::string> errors; // without the closing count
};

Result check(const fs::path& assets) {
    std::ostringstream out, err;
    Result r;
    r.status = checkContent(assets.string(), out, err);
    r.out = out.str();
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find("error(s) in the scene content") == std::string::npos) r.errors.push_back(line);
    return r;
}

class ContentCheck : public ::testing::Test {
protected:
    fs::path dir;

    ContentCheck() {
        dir = fs::temp_directory_path() /
              ("terminus-check-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::copy(defaultAssetsDirectory(), dir, fs::copy_options::recursive);
    }
    ~ContentCheck() override { fs::remove_all(dir); }

    // What the shipped content already reports, checked once.
    static const Result& baseline() {
        static const Result r = [] {
            // Named after the test: CTest runs the tests side by side.
            const fs::path d = fs::temp_directory_path() /
                               ("terminus-check-baseline-" +
                                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            fs::remove_all(d);
            fs::copy(defaultAssetsDirectory(), d, fs::copy_options::recursive);
            Result b = check(d);
            fs::remove_all(d);
            return b;
        }();
        return r;
    }

    std::vector<std::string> read(const std::string& file) {
        std::ifstream in(dir / "scene" / file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void write(const std::string& file, const std::vector<std::string>& lines) {
        std::ofstream out(dir / "scene" / file);
        for (const auto& l : lines) out << l << "\n";
    }
    // Replaces the line that declares `name`; an empty `line` leaves a comment in its place.
    void replace(const std::string& file, const std::string& name, const std::string& line) {
        auto lines = read(file);
        auto it =
            std::ranges::find_if(lines, [&](const std::string& l) { return l.starts_with(name + " "); });
        ASSERT_NE(it, lines.end()) << file << " declares no " << name;
        *it = line.empty() ? "# " + name + " taken out" : line;
        write(file, lines);
    }
    // Rewrites one attribute of the line that declares `name`: "parent=View_m3000_m3400".
    void change(const std::string& file, const std::string& name, const std::string& attribute) {
        auto lines = read(file);
        auto it =
            std::ranges::find_if(lines, [&](const std::string& l) { return l.starts_with(name + " "); });
        ASSERT_NE(it, lines.end()) << file << " declares no " << name;
        const std::string key = attribute.substr(0, attribute.find('=') + 1);
        const size_t at = it->find(" " + key);
        ASSERT_NE(at, std::string::npos) << name << " has no " << key;
        const size_t end = it->find(' ', at + 1);
        *it = it->substr(0, at + 1) + attribute + (end == std::string::npos ? "" : it->substr(end));
        write(file, lines);
    }
    void append(const std::string& file, const std::string& line) {
        auto lines = read(file);
        lines.push_back(line);
        write(file, lines);
    }

    // The errors the breakage added to those of the shipped content.
    std::vector<std::string> added() {
        Result r = check(dir);
        EXPECT_EQ(r.status, 1) << "a broken copy must fail the check";
        std::vector<std::string> fresh;
        for (const auto& e : r.errors)
            if (std::ranges::find(baseline().errors, e) == baseline().errors.end()) fresh.push_back(e);
        return fresh;
    }
};

TEST_F(ContentCheck, AnUnknownBindingStopsAtTheLoadWithItsFileAndLine) {
    change("zoom_buttons.scene", "Expand000", "on=PanelManager.No_Such_Operation");
    Result r = check(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.errors, ElementsAre(AllOf(HasSubstr("assets/scene/zoom_buttons.scene:"),
                                            HasSubstr("Expand000: binding to unknown operation"))));
}

// Ten million characters in a label once passed the check and then overflowed the stack in drawing.
TEST_F(ContentCheck, AnOverLongLabelStopsAtTheLoadWithItsFileAndObject) {
    auto labelled = [](std::size_t bytes) { return "text=\"" + std::string(bytes, 'x') + "\""; };
    change("overlays.scene", "Slider0", labelled(kMaxLabelBytes + 1));
    Result r = check(dir);
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.errors.empty());
    EXPECT_THAT(r.errors.front(), AllOf(HasSubstr("assets/scene/overlays.scene:"),
                                        HasSubstr("Slider0: text= of 4097 bytes, longer than the "
                                                  "4096 a label may have")));

    // Up to the limit a label loads; then it is only a word too wide for its box.
    change("overlays.scene", "Slider0", labelled(kMaxLabelBytes));
    EXPECT_THAT(added(), ElementsAre(AllOf(HasSubstr("Slider0: \"xxx"), HasSubstr("...\": the word"),
                                           HasSubstr("is wider than its box"))));
}

TEST_F(ContentCheck, AFieldWithoutItsObjectIsNamed) {
    replace("chrome.scene", "Menu_text", "");
    Result r = check(dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.errors,
                ElementsAre(HasSubstr("PanelManager.Menu_text: no scene object named \"Menu_text\"")));
}

TEST_F(ContentCheck, AViewOfTheTablesNeedsItsPicture) {
    // The close-up's picture moves off to a place no table names, with its zoom button on it.
    change("views.scene", "View_m3000_m1700", "view=-3000,1700");
    // What the drawing check says of the moved picture's parts is not what this is about.
    std::vector<std::string> errors = added();
    std::erase_if(errors,
                  [](const std::string& e) { return e.find("in the drawn view") != std::string::npos; });
    EXPECT_THAT(errors,
                ElementsAre(HasSubstr("(-3000, -1700), reached by [the first standing view] (-1700, -1700) "
                                      "Expand000 (-3000, -1700), has no picture"),
                            HasSubstr("View_m4300_m1700: view (-4300, -1700) (kBack from (-4300, -1700)) is "
                                      "reached by no arrow"),
                            HasSubstr("Expand001: stands in (-3000, 1700), which no walk")));
}

TEST_F(ContentCheck, AViewHasOnePicture) {
    append("views.scene", "View_twice parent=World view=-1700,-1700 size=1080,1300 art=platform1_standing");
    EXPECT_THAT(added(),
                ElementsAre(AllOf(HasSubstr("assets/scene/views.scene:"),
                                  HasSubstr("View_twice: a second picture for view (-1700, -1700)"))));
}

TEST_F(ContentCheck, AViewNoWalkLeadsToIsNamedWithItsPicture) {
    // Without its zoom button, nothing leads to M1's lamps.
    replace("zoom_buttons.scene", "Expand009", "");
    EXPECT_THAT(added(), ElementsAre(AllOf(HasSubstr("assets/scene/views.scene:"),
                                           HasSubstr("View_m9500_m3400: view (-9500, -3400)"),
                                           HasSubstr("is reached by no arrow, zoom button or fade"))));
}

TEST_F(ContentCheck, AZoomButtonUnderAnotherColliderCannotBeTapped) {
    append("zoom_buttons.scene", "Poster parent=View_m1700_m1700 at=-80,-197 size=300,200 hit");
    EXPECT_THAT(added(),
                ElementsAre(HasSubstr("Expand000: zoom button: with (-1700, -1700) shown, a tap at its "
                                      "centre hits Poster"),
                            HasSubstr("Expand000: lies wholly under Poster")));
}

TEST_F(ContentCheck, AColliderTaggedBlockerCoversOnPurpose) {
    // A lid over M0's first wheel button; the puzzle's buttons are not tap-tested, only covered.
    append("puzzles.scene", "Lid parent=View_m5600_m3400 at=-300,420 size=300,300 hit");
    EXPECT_THAT(added(), ElementsAre(HasSubstr("M0_Up0: lies wholly under Lid")));
    replace("puzzles.scene", "Lid", "Lid parent=View_m5600_m3400 at=-300,420 size=300,300 tag=Blocker hit");
    EXPECT_THAT(check(dir).errors, ::testing::ContainerEq(baseline().errors));
}

TEST_F(ContentCheck, StatesThatNeverShowTogetherDoNotCover) {
    // The cabinet's two items lie on its states with and without the toy train, and the charged card on the
    // slot that takes the card: never on screen together.
    for (const auto& e : baseline().errors) {
        EXPECT_THAT(e, Not(HasSubstr("item_bool017")));
        EXPECT_THAT(e, Not(HasSubstr("item_bool025")));
    }
    // A collider of no state over the toy train's pickup does cover it.
    append("items.scene", "Shelf parent=View_m25100_m11900 at=0,-100 size=400,200 hit");
    EXPECT_THAT(added(),
                ElementsAre(HasSubstr("item_bool017: pickup of item 017: with (-25100, -11900) shown, "
                                      "a tap at its centre hits Shelf"),
                            HasSubstr("item_bool018: pickup of item 018: with (-25100, -11900) shown, "
                                      "a tap at its centre hits Shelf"),
                            HasSubstr("item_bool017: lies wholly under Shelf"),
                            HasSubstr("item_bool018: lies wholly under Shelf")));
}

TEST_F(ContentCheck, AZoomButtonStandsWhereAPlayerCanStand) {
    change("zoom_buttons.scene", "Expand002", "parent=View_m6900_m3400");
    EXPECT_THAT(added(),
                ::testing::Contains(HasSubstr("Expand002: stands in (-6900, -3400), which no walk from "
                                              "(-1700, -1700) reaches")));
}

TEST_F(ContentCheck, AZoomButtonOutsideEveryViewAndPanel) {
    append("zoom_buttons.scene",
           "Expand007 parent=World at=4000,4000 size=200,200 on=PanelManager.PanelMove_expand_1");
    append("zoom_buttons.scene",
           "Expand180 parent=View_m1700_m1700 at=-300,-400 size=200,200 on=PanelManager.PanelMove_expand_1");
    EXPECT_THAT(added(),
                ElementsAre(HasSubstr("Expand180: case 180 does nothing (the cases end at 174)"),
                            HasSubstr("Expand007: stands in no view and on no item or photo panel")));
}

TEST_F(ContentCheck, AFadeButtonStandsInTheViewItsFadeLeaves) {
    change("zoom_buttons.scene", "Expand016", "parent=View_m3000_m1700");
    EXPECT_THAT(added(),
                ::testing::Contains(HasSubstr("Expand016: stands in (-3000, -1700) but its fade starts "
                                              "from (-5600, -1700)")));
}

TEST_F(ContentCheck, APickupLiesWhereTheHintsSendThePlayer) {
    change("items.scene", "item_bool003", "parent=View_m3000_m3400");
    // In a drawn view it may also lie over another hot spot there.
    EXPECT_THAT(added(), ::testing::Contains(
                             HasSubstr("item_bool003: pickup of item 003 stands in (-3000, -3400), but "
                                       "the hints of step 009 show (-13400, -3400)")));
}

TEST_F(ContentCheck, EveryItemHasItsPickup) {
    // The pickup is the drawing of the item lying there, so that drawing is left unshown with it.
    replace("items.scene", "item_bool009", "");
    EXPECT_THAT(added(), ElementsAre(HasSubstr("step 027 (getImage009): no item_bool009 in the content"),
                                     HasSubstr("item_scissors_lying.svg: no object shows this drawing")));
}

TEST_F(ContentCheck, AUseSpotStandsWhereTheHintsSendThePlayer) {
    change("items.scene", "UseSpot_Item013", "parent=View_m9500_m13600");
    EXPECT_THAT(added(), ::testing::Contains(
                             HasSubstr("UseSpot_Item013: use spot of ItemController.Use_Item013 stands in "
                                       "(-9500, -13600), but the hints of step 035 show (-9500, -15300)")));
    replace("items.scene", "UseSpot_Item013", "");
    EXPECT_THAT(added(), ElementsAre(HasSubstr("step 035: no hot spot runs ItemController.Use_Item013")));
}

TEST_F(ContentCheck, TapTargetsTakeAFinger) {
    change("items.scene", "item_L_arrow_tap", "size=100,80");
    EXPECT_THAT(added(),
                ElementsAre(HasSubstr("item_L_arrow_tap: tap target of 100x80, smaller than 88x88")));
}

// An item's panel: its name clear of its picture and whole in its box, the enlarged detail clear of the
// name; and no words anywhere too small for a phone.
TEST_F(ContentCheck, ItemPanelsShowTheirWholeNameAndWordsStayReadable) {
    struct Case {
        const char* name;
        const char* line;
        const char* error;
    } cases[] = {
        {"item_panel000_name",
         R"(item_panel000_name parent=item_panel000 at=0,250 size=500,160 text="Juice" font=64)",
         "item_panel000_name: overlaps the picture item_panel000_art"},
        {"item_panel054_name",
         R"(item_panel054_name parent=item_panel054 at=0,345 size=500,80 text="Magnifying glass" font=64)",
         "item_panel054_name: \"Magnifying glass\" takes 2 lines"},
        {"item_panel001_name",
         R"(item_panel001_name parent=item_panel001 at=0,440 size=500,160 text="Lunch" font=64)",
         "item_panel001_name: sticks out of its panel"},
        {"expansionItem004_2",
         R"(expansionItem004_2 parent=item_panel004 at=0,150 size=600,340 art=item_key_detail off)",
         "expansionItem004_2: covers the name item_panel004_name"},
        {"image003_art",
         R"(image003_art parent=image003 at=0,0 size=76,76 art=item_lever_handle text="Lever\nhandle" font=18)",
         "image003_art: words of size 18"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fs::remove_all(dir);
        fs::copy(defaultAssetsDirectory(), dir, fs::copy_options::recursive);
        replace("items.scene", k.name, k.line);
        EXPECT_THAT(added(), ElementsAre(HasSubstr(k.error)));
    }
}

TEST_F(ContentCheck, TheCheckWritesNothingToDisk) {
    const auto before =
        std::distance(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator());
    check(dir);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir), fs::recursive_directory_iterator()),
              before);
    EXPECT_FALSE(fs::exists("/nonexistent"));
}

} // namespace
} // namespace terminus
