#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/admob.hpp"
#include "game/game.hpp"
#include "hints/hint_tables.hpp"
#include "hints/hint_words.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/zoom_tables.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using namespace hint_tables;
using Lines = std::vector<std::string>;

std::string stepName(int step) {
    char name[16];
    std::snprintf(name, sizeof name, "step %03d", step);
    return name;
}
std::string viewName(View v) {
    return "(" + std::to_string(int(v.x)) + ", " + std::to_string(int(v.y)) + ")";
}

// The three displays, as the columns of the step table and the zoom buttons that open them.
struct Kind {
    const char* name;
    Shown Step::*column;
    int expandNum;
};
constexpr Kind kKinds[] = {
    {"first hint", &Step::hint1, 164},
    {"second hint", &Step::hint2, 165},
    {"answer", &Step::answer, 168},
};

// Meets one requirement through its save key, so that every name the chain gives is a key of the save.
void meet(GameData& d, Requirement r) {
    const std::string key = r.family == Family::GreenSealed ? "isGreenSealed" : requirementName(r);
    const SaveField* field = findSaveField(key);
    ASSERT_NE(field, nullptr) << key;
    ASSERT_TRUE(fieldFromText(d, *field, "true")) << key;
}

// A record whose first `count` requirements are met and no others.
GameData metUpTo(int count) {
    GameData d;
    for (int i = 0; i < count; ++i) meet(d, kChain[size_t(i)]);
    return d;
}

bool isMystery(int step) {
    return step < kLastStep && kChain[size_t(step)].family == Family::Clear;
}
bool isPickup(int step) {
    return step < kLastStep && kChain[size_t(step)].family == Family::Got;
}

// --- The tables ------------------------------------------------------------------------------------------

TEST(HintTables, TheStepTableHasOneRowPerStepInOrder) {
    ASSERT_EQ(kChain.size(), 67u);
    ASSERT_EQ(kStepTable.size(), 68u);
    for (size_t i = 0; i < kStepTable.size(); ++i) EXPECT_EQ(kStepTable[i].step, int(i)) << "row " << i;
}

TEST(HintTables, TheChainNamesEachFlagOnceAndTheMysteriesAndPickupsInTheirOrder) {
    std::map<std::string, int> seen;
    std::vector<int> mysteries, pickups;
    for (size_t i = 0; i < kChain.size(); ++i) {
        const Requirement r = kChain[i];
        const std::string name = requirementName(r);
        EXPECT_TRUE(seen.emplace(name, int(i)).second)
            << stepName(int(i)) << ": " << name << " is already " << stepName(seen[name]);
        if (r.family == Family::Clear) mysteries.push_back(r.number);
        if (r.family == Family::Got) pickups.push_back(r.number);
    }
    // Each mystery opens the way to the next; the items come to hand in their numbered order.
    std::vector<int> want(18);
    for (int n = 0; n < 18; ++n) want[size_t(n)] = n;
    EXPECT_EQ(mysteries, want);
    want.resize(ItemController::kObtainable);
    for (int n = 0; n < ItemController::kObtainable; ++n) want[size_t(n)] = n;
    EXPECT_EQ(pickups, want);
    for (const char* single : {"isKyukeiKey", "is500yen", "isGreenSealed or isGreenSealed_Comp"})
        EXPECT_EQ(seen.count(single), 1u) << single;
}

// The panel families: the first hint is general but for four steps, the second hint particular to each
// mystery and to four item steps, the answer particular to each step but for one panel two steps share.
TEST(HintTables, EachStepShowsThePanelOfItsFamily) {
    const std::map<int, int> firstHintOwn = {{30, 63}, {31, 45}, {45, 88}, {63, 63}};
    const std::set<int> secondHintOwn = {30, 31, 45, 63};
    for (const Step& s : kStepTable) {
        SCOPED_TRACE(stepName(s.step));
        auto own = firstHintOwn.find(s.step);
        const int firstHint = own != firstHintOwn.end() ? own->second : isMystery(s.step) ? 15 : 18;
        EXPECT_EQ(s.hint1.panel, firstHint);
        const bool secondOwn = isMystery(s.step) || secondHintOwn.count(s.step);
        const bool secondGeneral = s.hint2.panel == 19 || s.hint2.panel == 26;
        EXPECT_NE(secondOwn, secondGeneral) << "Slider" << s.hint2.panel;
        if (!secondOwn) {
            EXPECT_EQ(s.hint2.panel, isPickup(s.step) ? 19 : 26);
        }
        // An item step is about one place: all three show it.
        if (!isMystery(s.step)) {
            EXPECT_TRUE(s.hint1.view == s.hint2.view && s.hint2.view == s.answer.view);
        }
    }
}

TEST(HintTables, AParticularPanelBelongsToOneStepAndOneKindOnly) {
    const std::set<int> general = {15, 18, 19, 26};
    const std::map<int, std::set<int>> shared = {{63, {30, 63}}, {57, {25, 57}}};
    std::map<int, std::set<std::pair<int, std::string>>> uses;
    for (const Step& s : kStepTable)
        for (const Kind& k : kKinds) uses[(s.*k.column).panel].insert({s.step, k.name});
    for (const auto& [panel, where] : uses) {
        if (general.count(panel)) continue;
        std::set<int> steps;
        std::set<std::string> kinds;
        for (const auto& [step, kind] : where) {
            steps.insert(step);
            kinds.insert(kind);
        }
        EXPECT_EQ(kinds.size(), 1u) << "Slider" << panel;
        auto s = shared.find(panel);
        if (s != shared.end())
            EXPECT_EQ(steps, s->second) << "Slider" << panel;
        else
            EXPECT_EQ(steps.size(), 1u) << "Slider" << panel;
    }
    for (const Step& s : kStepTable)
        EXPECT_FALSE(general.count(s.answer.panel)) << stepName(s.step) << ": Slider" << s.answer.panel;
}

// --- The words ------------------------------------------------------------------------------------------

// The places of the station a player walks through, as the first hints name them.
constexpr std::string_view kPlaces[] = {"platform 1",       "the concourse",      "the rest room",
                                        "the back passage", "the station office", "platform 2",
                                        "platform 3",       "the green train",    "the last platform"};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(HintWords, EveryHintFitsItsPanelInWholeWords) {
    for (int step = 0; step < kSteps; ++step)
        for (auto [heading, words] : {std::pair{"First hint:", kWords[size_t(step)].first},
                                      std::pair{"Second hint:", kWords[size_t(step)].second}}) {
            SCOPED_TRACE(stepName(step) + ", " + heading);
            ASSERT_FALSE(words.empty());
            const std::string text = hintText(heading, words);
            std::vector<std::string> lines;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            EXPECT_LE(lines.size(), kMaxLines) << text;
            EXPECT_EQ(lines.front(), heading);
            std::string rejoined;
            for (size_t i = 1; i < lines.size(); ++i) {
                EXPECT_LE(lines[i].size(), kLineChars) << lines[i];
                EXPECT_FALSE(lines[i].empty());
                rejoined += (i > 1 ? " " : "") + lines[i];
            }
            // Broken only at spaces: nothing lost, no word cut.
            EXPECT_EQ(rejoined, words);
            for (char c : words) EXPECT_TRUE(c >= ' ' && c <= '~') << "only what every font draws";
        }
}

TEST(HintWords, EveryFirstHintNamesAPlace) {
    for (int step = 0; step < kSteps; ++step) {
        const std::string first = lower(kWords[size_t(step)].first);
        EXPECT_TRUE(
            std::ranges::any_of(kPlaces, [&](std::string_view p) { return first.find(p) != first.npos; }))
            << stepName(step) << ": " << first;
    }
}

// Two steps may share words only when they are about the same place and the same kind of task.
TEST(HintWords, NoTwoStepsShareWordsUnlessPlaceAndTaskAgree) {
    auto family = [](int step) { return step < kLastStep ? int(kChain[size_t(step)].family) : -1; };
    for (int a = 0; a < kSteps; ++a)
        for (int b = a + 1; b < kSteps; ++b) {
            const bool same = kStepTable[size_t(a)].hint1.view == kStepTable[size_t(b)].hint1.view &&
                              family(a) == family(b);
            if (same) continue;
            EXPECT_NE(kWords[size_t(a)].first, kWords[size_t(b)].first) << stepName(a) << ", " << stepName(b);
            EXPECT_NE(kWords[size_t(a)].second, kWords[size_t(b)].second)
                << stepName(a) << ", " << stepName(b);
        }
}

// --- Finding the step ------------------------------------------------------------------------------------

TEST(CurrentStep, IsTheFirstRequirementNotMet) {
    EXPECT_EQ(currentStep(GameData{}), 0);
    for (int step = 0; step <= kLastStep; ++step) {
        SCOPED_TRACE(stepName(step));
        // Everything before it met, nothing after.
        EXPECT_EQ(currentStep(metUpTo(step)), step);
        if (step == kLastStep) continue;
        // Everything but it met: what comes later does not count while it is missing.
        GameData d = metUpTo(kLastStep);
        GameData before = d;
        switch (kChain[size_t(step)].family) {
        case Family::Clear: d.isClear_m[kChain[size_t(step)].number] = false; break;
        case Family::Got: d.getImage[kChain[size_t(step)].number] = false; break;
        case Family::Used: d.AfterUseImage[kChain[size_t(step)].number] = false; break;
        case Family::KyukeiKey: d.isKyukeiKey = false; break;
        case Family::Yen500: d.is500yen = false; break;
        case Family::GreenSealed: d.isGreenSealed = d.isGreenSealed_Comp = false; break;
        }
        EXPECT_NE(d, before) << "the step's own flag was not cleared";
        EXPECT_EQ(currentStep(d), step);
    }
}

TEST(CurrentStep, TheGreenTrainCountsSealedOrOpened) {
    GameData d = metUpTo(45);
    EXPECT_EQ(currentStep(d), 45);
    d.isGreenSealed = true;
    EXPECT_EQ(currentStep(d), 46);
    d.isGreenSealed = false;
    d.isGreenSealed_Comp = true;
    EXPECT_EQ(currentStep(d), 46);
    // The key of the sealed train is not part of the chain.
    d.isGreenSealed_Comp = false;
    d.isGreenSealed_Key = true;
    EXPECT_EQ(currentStep(d), 45);
}

TEST(CurrentStep, TheEndOfTheChainWaitsForTheLastItem) {
    GameData d = metUpTo(kLastStep);
    EXPECT_EQ(currentStep(d), 67);
    d.getImage[25] = false;
    EXPECT_EQ(currentStep(d), 66);
}

// --- In the game -----------------------------------------------------------------------------------------

// A started game on the shipped content, a fresh data folder and the simulated advert SDK with every
// advert loaded, standing on the first view.
struct HintGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AdSdk sdk;
    Services services;
    std::unique_ptr<Game> game;
    static constexpr View kStanding = {-1700, -1700};

    HintGame() {
        dir = std::filesystem::temp_directory_path() /
              ("terminus-hints-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.ads = &sdk;
        services.dataDirectory = dir.string();
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        frames(2);
        pm().SetView(kStanding.x, kStanding.y);
        pm().SetArrows();
        pm().AllUI_true();
        sdk.takeCalls();
    }
    ~HintGame() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    void press(int expandNum) { pm().PanelMove_expand_2(expandNum); }
    View view() { return {pm().cameraXpos, pm().cameraYpos}; }
    View remembered() { return {data().before_cameraXpos, data().before_cameraYpos}; }
    SceneObject* panel(int n) { return pm().Slider[size_t(n)]; }
    // The close, and a frame for the reloads to answer.
    Lines close() {
        press(169);
        Lines calls = sdk.takeCalls();
        frames(1);
        return calls;
    }
    std::vector<int> panelsIn() {
        std::vector<int> in;
        for (int n = 0; n < 119; ++n)
            if (panel(n) && panel(n)->localPosition() != Vec3{-2000, 0, 0}) in.push_back(n);
        return in;
    }
};

TEST_F(HintGame, EveryPanelAndViewOfTheTableIsInTheContent) {
    std::set<std::pair<float, float>> views;
    for (SceneObject* o : game->engine().scene().objects())
        if (o->viewPicture()) views.insert({o->viewPicture()->x, o->viewPicture()->y});
    std::set<int> used;
    for (const Step& s : kStepTable)
        for (const Kind& k : kKinds) {
            const Shown& shown = s.*k.column;
            SCOPED_TRACE(stepName(s.step) + ", " + k.name);
            used.insert(shown.panel);
            EXPECT_TRUE(views.count({shown.view.x, shown.view.y})) << viewName(shown.view) << " is no view";
            ASSERT_NE(panel(shown.panel), nullptr) << "Slider" << shown.panel;
            EXPECT_EQ(panel(shown.panel)->localPosition(), (Vec3{-2000, 0, 0})) << "not parked at rest";
        }
    // What the close parks is exactly what the table shows, so no panel can be left on screen.
    std::set<int> parked;
    for (int n = zoom_tables::kFirstHintPanel; n <= zoom_tables::kLastHintPanel; ++n)
        if (panel(n) &&
            !std::count(std::begin(zoom_tables::kMenuPages), std::end(zoom_tables::kMenuPages), n))
            parked.insert(n);
    EXPECT_EQ(used, parked);
}

// A mystery's second hint is shown over a view that holds one of that mystery's clues (a clue on a
// monitor board or an album photo counts for the view it is part of); an item step's stays at the place
// of the item, which the table test above holds.
TEST_F(HintGame, EveryMysterysSecondHintShowsOneOfItsClues) {
    std::map<int, std::set<std::pair<float, float>>> clueViews;
    for (SceneObject* o : game->engine().scene().objects()) {
        int mystery = -1;
        if (std::sscanf(o->name().c_str(), "Clue_M%d_", &mystery) != 1) continue;
        for (SceneObject* up = o; up; up = up->parent())
            if (up->viewPicture()) {
                clueViews[mystery].insert({up->viewPicture()->x, up->viewPicture()->y});
                break;
            }
    }
    for (const Step& s : kStepTable) {
        if (!isMystery(s.step)) continue;
        const int mystery = kChain[size_t(s.step)].number;
        EXPECT_TRUE(clueViews[mystery].count({s.hint2.view.x, s.hint2.view.y}))
            << stepName(s.step) << " (M" << mystery << "): " << viewName(s.hint2.view)
            << " shows no clue of it";
    }
}

// The general panels show the words of the step they are opened for.
TEST_F(HintGame, AGeneralPanelShowsItsStepsWords) {
    for (int step : {1, 3, 4, 67}) {
        *game->store().data = metUpTo(step);
        press(164);
        EXPECT_EQ(panel(18)->text(), hintText("First hint:", kWords[size_t(step)].first)) << stepName(step);
        close();
        press(165);
        EXPECT_EQ(panel(kStepTable[size_t(step)].hint2.panel)->text(),
                  hintText("Second hint:", kWords[size_t(step)].second))
            << stepName(step);
        close();
    }
}

// Each step's three displays: the view, the panel at (0, -270), the chrome gone behind the shade, the
// adverts asked for; and the close brings the player back with nothing left on screen.
TEST_F(HintGame, EveryStepShowsItsRowAndTheCloseReturns) {
    for (const Step& s : kStepTable) {
        *game->store().data = metUpTo(s.step);
        data().before_cameraXpos = kStanding.x;
        data().before_cameraYpos = kStanding.y;
        for (const Kind& k : kKinds) {
            SCOPED_TRACE(stepName(s.step) + ", " + k.name);
            const Shown& shown = s.*k.column;
            press(k.expandNum);
            EXPECT_EQ(view(), shown.view) << viewName(view());
            EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{shown.view.x, shown.view.y, 0}));
            EXPECT_EQ(pm().slider_goXpos, 0);
            EXPECT_EQ(pm().slider_goYpos, -270);
            EXPECT_EQ(panelsIn(), (std::vector<int>{0, shown.panel}));
            EXPECT_EQ(panel(shown.panel)->localPosition(), (Vec3{0, -270, 0}));
            EXPECT_TRUE(pm().SkelBlackPanel_zero->activeSelf());
            for (SceneObject* o : {pm().left_arrow, pm().right_arrow, pm().back_arrow, pm().Menu_icon,
                                   pm().ItemBoxes, pm().BlackPanel_menu})
                EXPECT_FALSE(o->activeSelf()) << o->name();
            EXPECT_EQ(remembered(), kStanding) << "a hint's view is never remembered";
            EXPECT_EQ(sdk.takeCalls(), Lines{k.expandNum == 168 ? "rewarded.show" : "interstitial.show"});
            const Lines reloaded = close();
            EXPECT_EQ(reloaded, (k.expandNum == 168 ? Lines{"rewarded.destroy", "rewarded.load"}
                                                    : Lines{"interstitial.destroy", "interstitial.load"}));
            EXPECT_EQ(view(), kStanding);
            EXPECT_EQ(panelsIn(), std::vector<int>{0});
            EXPECT_FALSE(pm().SkelBlackPanel_zero->activeSelf());
            EXPECT_TRUE(pm().Menu_icon->activeSelf());
        }
        // Only this step's answer has been paid for.
        for (int n = 0; n < kSteps; ++n)
            EXPECT_EQ(data().isRewardCheck[n], n == s.step)
                << stepName(s.step) << ": isRewardCheck" << stepName(n).substr(5);
    }
}

TEST_F(HintGame, TheAnswerFlagIsSavedAtOnceEvenWithNoAdvertReady) {
    sdk.setMode(AdSdk::Mode::Never);
    press(168);
    press(169);
    frames(1);
    EXPECT_EQ(sdk.takeCalls(), (Lines{"rewarded.show", "rewarded.destroy", "rewarded.load"}))
        << "the shown advert is replaced";
    // The new load never answers: the next step's answer finds no advert and is shown all the same.
    data().isClear_m[0] = true;
    press(168);
    EXPECT_EQ(sdk.takeCalls(), Lines{});
    EXPECT_EQ(panel(20)->localPosition(), (Vec3{0, -270, 0}));
    EXPECT_TRUE(pm().isShowReward);
    game->store().Load();
    EXPECT_TRUE(data().isRewardCheck[0]);
    EXPECT_TRUE(data().isRewardCheck[1]);
    EXPECT_TRUE(data().isClear_m[0]) << "the record was saved whole";
    // Still free after the load from the file.
    press(169);
    sdk.takeCalls();
    press(168);
    EXPECT_EQ(sdk.takeCalls(), Lines{});
    EXPECT_FALSE(pm().isShowReward);
}

TEST_F(HintGame, HintsChangeNothingInTheRecord) {
    auto saved = [this] {
        std::ifstream in(dir / "player.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = saved();
    const GameData record = data();
    for (int expandNum : {164, 165}) {
        press(expandNum);
        close();
    }
    EXPECT_EQ(data(), record);
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(pm().isShowReward);
}

// With both flags set, the close reloads the interstitial only and keeps the rewarded advert's request
// for the next close.
TEST_F(HintGame, TheCloseReloadsTheInterstitialFirst) {
    struct Case {
        bool interstitial, reward;
        Lines calls;
        bool rewardAfter;
    } cases[] = {
        {false, false, {}, false},
        {true, false, {"interstitial.destroy", "interstitial.load"}, false},
        {false, true, {"rewarded.destroy", "rewarded.load"}, false},
        {true, true, {"interstitial.destroy", "interstitial.load"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("interstitial ") + (c.interstitial ? "asked" : "not asked") + ", reward " +
                     (c.reward ? "asked" : "not asked"));
        game->items().isShowInterstitial = c.interstitial;
        pm().isShowReward = c.reward;
        EXPECT_EQ(close(), c.calls);
        EXPECT_FALSE(game->items().isShowInterstitial);
        EXPECT_EQ(pm().isShowReward, c.rewardAfter);
        pm().isShowReward = false;
    }
}

TEST_F(HintGame, ANewGameAsksForTheRewardedAdvertAgain) {
    press(168);
    EXPECT_EQ(sdk.takeCalls(), Lines{"rewarded.show"});
    close();
    press(168);
    EXPECT_EQ(sdk.takeCalls(), Lines{});
    close();
    press(153); // confirm the new game
    ASSERT_FALSE(data().isRewardCheck[0]) << "a new game clears the reward flags";
    frames(300);
    press(168);
    EXPECT_EQ(sdk.takeCalls(), Lines{"rewarded.show"});
    EXPECT_TRUE(data().isRewardCheck[0]);
}

} // namespace
} // namespace terminus
