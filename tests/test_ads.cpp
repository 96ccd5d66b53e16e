/*
 * Checks the simulated advert SDK by itself, then the parser of the advert settings, then the
 * advert controllers inside a started game. The SDK records its calls and the log its entries;
 * takeCalls and take hand these over and empty them, so a check sees what happened since the last
 * take. Loads answer in a later frame, which is why the tests make a request, run updates or
 * frames, and then look. In the game tests boot builds a game on a fresh SDK, start begins it and
 * drops the first records, and calls and lines read what follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "ads/ad_settings.hpp"
#include "ads/admob.hpp"
#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus {
namespace {

using Lines = std::vector<std::string>;

// "info: Loading banner ad.": the level matters as much as the text.
Lines levelled(const std::vector<LogEntry>& entries) {
    // Entries keep their order, so comparing the result with a whole list also checks the sequence
    // in which the lines were written.
    Lines out;
    for (const auto& e : entries) out.push_back(std::string(logLevelName(e.level)) + ": " + e.text);
    return out;
}

// --- The simulated SDK ----------------------------------------------------------------------------------

struct Loaded {
    // Both adverts are empty until a load has answered, and they hold the latest answer.
    std::optional<AdSdk::InterstitialAd> interstitial;
    std::optional<AdSdk::RewardedAd> rewarded;
    // Grows with each error instead of holding the last one, so a failed interstitial and a failed
    // rewarded load together leave two entries.
    Lines errors;
};

// The callback refers to the caller's record and does not copy it, so that record must still exist
// when an update delivers the answer.
AdSdk::InterstitialLoadCallback keepInterstitial(Loaded& into) {
    return [&into](std::optional<AdSdk::InterstitialAd> ad, std::optional<AdSdk::AdError> error) {
        // Assigned even when the answer is empty, so a failed load does not leave an earlier
        // advert in the record.
        into.interstitial = ad;
        if (error) into.errors.push_back(error->message);
    };
}

// Works on the same record as keepInterstitial and under the same lifetime rule; errors of both
// formats go into one list in the order they arrive.
AdSdk::RewardedLoadCallback keepRewarded(Loaded& into) {
    return [&into](std::optional<AdSdk::RewardedAd> ad, std::optional<AdSdk::AdError> error) {
        into.rewarded = ad;
        if (error) into.errors.push_back(error->message);
    };
}

// Takes one advert through load, show, close and destroy, and asks at each stage whether it can be
// shown. Closing and destroying are separate steps: after the close the SDK still knows the
// advert, after the destroy it does not.
TEST(SimulatedAdSdk, AShownAdvertCanNoLongerBeShownAndClosesInTheNextFrame) {
    AdSdk sdk;
    Loaded got;
    sdk.interstitialLoad("unit", {}, keepInterstitial(got));
    EXPECT_FALSE(got.interstitial) << "a load answers in a later frame";
    sdk.update();
    ASSERT_TRUE(got.interstitial);
    // A copy of the handle is enough for the later calls, since the advert is identified by its
    // id.
    AdSdk::InterstitialAd ad = *got.interstitial;
    EXPECT_TRUE(sdk.canShowAd(ad));
    EXPECT_EQ(sdk.onScreen(), nullptr);

    sdk.interstitialShow(ad);
    ASSERT_NE(sdk.onScreen(), nullptr);
    EXPECT_EQ(sdk.onScreen()->id, ad.id);
    EXPECT_FALSE(sdk.canShowAd(ad));
    // With the default settings one update after the show closes the advert.
    sdk.update();
    EXPECT_EQ(sdk.onScreen(), nullptr);
    EXPECT_FALSE(sdk.canShowAd(ad)) << "closing does not make it showable again";

    sdk.interstitialDestroy(ad);
    // The handle in this test still exists, but looking its id up finds nothing and its response
    // text is empty.
    EXPECT_EQ(sdk.find(ad.id), nullptr);
    EXPECT_EQ(sdk.responseInfo(ad), "");
    // Requests are recorded in order; updates, lookups and the questions whether an advert can be
    // shown leave no entry.
    EXPECT_EQ(sdk.takeCalls(), (Lines{"interstitial.load", "interstitial.show", "interstitial.destroy"}));
}

TEST(SimulatedAdSdk, TheRewardComesWhenTheRewardedAdvertCloses) {
    AdSdk sdk;
    sdk.setClosesByItself(false); // as a front end does, where the player closes the advert
    Loaded got;
    sdk.rewardedLoad("unit", {}, keepRewarded(got));
    sdk.update();
    ASSERT_TRUE(got.rewarded);
    std::vector<AdSdk::Reward> rewards;
    sdk.rewardedShow(*got.rewarded, [&](const AdSdk::Reward& r) { rewards.push_back(r); });
    // One update would close an advert that closes by itself, so five of them show that it now
    // waits for closeFullScreen.
    for (int i = 0; i < 5; ++i) sdk.update();
    ASSERT_NE(sdk.onScreen(), nullptr) << "stays until the player closes it";
    EXPECT_TRUE(rewards.empty());
    sdk.closeFullScreen();
    EXPECT_EQ(sdk.onScreen(), nullptr);
    // Asserted and not merely expected, because the next lines index the first element.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].type, "Reward");
    EXPECT_EQ(rewards[0].amount, 1.0);

    // Destroyed while on screen: it leaves the screen and reports nothing.
    sdk.rewardedLoad("unit", {}, keepRewarded(got));
    // The answer replaces the handle of the advert shown before, so the show and the destroy below
    // concern the second one.
    sdk.update();
    sdk.rewardedShow(*got.rewarded, [&](const AdSdk::Reward& r) { rewards.push_back(r); });
    sdk.rewardedDestroy(*got.rewarded);
    EXPECT_EQ(sdk.onScreen(), nullptr);
    // Nothing is on screen any more. The count stays at 1, from the first advert, so the reward
    // callback of the destroyed one has not run.
    sdk.closeFullScreen();
    EXPECT_EQ(rewards.size(), 1u);
}

// Sends the same three loads under each mode: Ok brings adverts, Fail brings errors, Never brings
// neither.
TEST(SimulatedAdSdk, LoadsAnswerByTheModeInForceWhenTheyAreDue) {
    struct Case {
        AdSdk::Mode mode;
        bool advert, error, bannerFilled;
    } cases[] = {
        {AdSdk::Mode::Ok, true, false, true},
        {AdSdk::Mode::Fail, false, true, false},
        {AdSdk::Mode::Never, false, false, false},
    };
    // A new SDK and record for each mode keep the calls and pending loads of one case out of the
    // next.
    for (const auto& c : cases) {
        AdSdk sdk;
        Loaded got;
        // A banner load takes no callback, so its outcome is read from the loaded flag in the
        // SDK's own entry.
        AdSdk::BannerView view = sdk.bannerCreate("unit", {320, 50}, AdSdk::BannerPosition::Bottom);
        sdk.bannerLoad(view, {});
        sdk.interstitialLoad("unit", {}, keepInterstitial(got));
        sdk.rewardedLoad("unit", {}, keepRewarded(got));
        // Changed after the loads were requested and still decisive, which shows that the mode is
        // read when the answer falls due.
        sdk.setMode(c.mode);
        // A load needs one update, so after three an empty result under Never means that no answer
        // came, not that the test looked too early.
        for (int i = 0; i < 3; ++i) sdk.update();
        int mode = int(c.mode);
        EXPECT_EQ(got.interstitial.has_value(), c.advert) << mode;
        EXPECT_EQ(got.rewarded.has_value(), c.advert) << mode;
        // Fail leaves two messages, one for each full-screen load; the banner's failure shows in
        // its flag alone.
        EXPECT_EQ(got.errors, c.error ? (Lines{"No fill.", "No fill."}) : Lines{}) << mode;
        // The view stays known to the SDK even when its load failed or was not answered.
        ASSERT_NE(sdk.find(view.id), nullptr);
        EXPECT_EQ(sdk.find(view.id)->loaded, c.bannerFilled) << mode;
        // The calls are recorded when they are made, so the list is the same in the three modes.
        EXPECT_EQ(sdk.takeCalls(), (Lines{"banner.bottom.create", "banner.bottom.load", "interstitial.load",
                                          "rewarded.load"}));
    }
}

// The expected heights fit a banner of 50 by 320 scaled to the width and cut to a whole number:
// 1080 gives 168.75, so 168, and 1536 gives 240. A width of 1920 would give 300, but 15 % of a
// height of 1080 is 162. A width of 200 would give 31 and is raised to 50.
TEST(SimulatedAdSdk, AnAnchoredAdaptiveBannerSpansTheScreenWidth) {
    struct Case {
        ScreenSize screen;
        int width;
        AdSdk::AdSize size;
    } cases[] = {
        {{1080, 1920}, AdSdk::kFullWidth, {1080, 168}},
        {{1536, 2048}, AdSdk::kFullWidth, {1536, 240}},
        {{1920, 1080}, AdSdk::kFullWidth, {1920, 162}}, // landscape: held to 15 % of the height
        {{1080, 1920}, 200, {200, 50}},                 // never thinner than 50
    };
    for (const auto& c : cases) {
        AdSdk sdk;
        // The screen has to be set first, because both the full width and the limit on the height
        // come from it.
        sdk.setScreen(c.screen);
        AdSdk::AdSize got = sdk.anchoredAdaptiveBannerSize(c.width);
        EXPECT_EQ(got, c.size) << c.screen.width << "x" << c.screen.height << " width " << c.width << ": "
                               << got.width << "x" << got.height;
    }
}

// --- The advert settings ----------------------------------------------------------------------------------

TEST(AdSettings, ReadKeyValueLinesAndRejectAnythingElseWithoutQuotingValues) {
    // Mixes a comment, both kinds of line end, an empty line, spaces around a key and its value,
    // and a last line without an end. None of these may change what is read or cause a message.
    const std::string good = "# comment\r\n\n banner_top = T-1 \r\nbanner_bottom=B-2\ninterstitial=I-3\n"
                             "rewarded=R-4";
    RecordingLog log;
    auto ids = parseAdUnitIds(good, "ads.txt", log);
    // Asserted because the checks below look inside the optional.
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->bannerTop, "T-1");
    EXPECT_EQ(ids->bannerBottom, "B-2");
    EXPECT_EQ(ids->interstitial, "I-3");
    EXPECT_EQ(ids->rewarded, "R-4");
    EXPECT_TRUE(log.entries.empty());

    const std::string rest = "banner_bottom=B\ninterstitial=I\nrewarded=R\n";
    // An empty or spaced value is reported once, because its key was recognised. A line whose key
    // could not be recognised gives two errors: one for the line and one for the key that is then
    // missing.
    struct Case {
        std::string text;
        Lines errors;
    } cases[] = {
        {"banner_top=SECRET\n" + rest + "banner_top=SECRET2\n",
         {"ads.txt:5: \"banner_top\" again (first on line 1)"}},
        {"SECRET\n" + rest, {"ads.txt:1: expected KEY=VALUE", "ads.txt: no \"banner_top\""}},
        {"banner-top=SECRET\n" + rest,
         {"ads.txt:1: unknown key \"banner-top\" (expected banner_top, banner_bottom, interstitial or "
          "rewarded)",
          "ads.txt: no \"banner_top\""}},
        {"banner_top=\n" + rest, {"ads.txt:1: \"banner_top\" needs one identifier without spaces"}},
        {"banner_top=SECRET more\n" + rest,
         {"ads.txt:1: \"banner_top\" needs one identifier without spaces"}},
        {"",
         {"ads.txt: no \"banner_top\"", "ads.txt: no \"banner_bottom\"", "ads.txt: no \"interstitial\"",
          "ads.txt: no \"rewarded\""}},
    };
    for (const auto& c : cases) {
        // Empties the log of the case before, since the checks read the entries without taking
        // them.
        log.take();
        EXPECT_FALSE(parseAdUnitIds(c.text, "ads.txt", log)) << c.text;
        Lines want;
        for (const auto& e : c.errors) want.push_back("error: " + e);
        // The consequence is logged once, after the specific errors, however many of those there
        // are.
        want.push_back("error: ads.txt: the game runs without adverts");
        Lines got = levelled(log.entries);
        EXPECT_EQ(got, want) << c.text;
        // The bad values contain this word, so a message that repeated one would be found, even
        // for the line without an equals sign.
        for (const auto& line : got) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

TEST(AdSettings, TheShippedFileHoldsFourDistinctPlaceholderUnits) {
    PosixFileSystem files;
    RecordingLog log;
    auto ids = loadAdUnitIds(files, defaultAssetsDirectory() + "/ads.txt", log);
    // Prints the first logged reason on failure, and guards against a log that is empty.
    ASSERT_TRUE(ids) << (log.entries.empty() ? "" : log.entries[0].text);
    Lines all = {ids->bannerTop, ids->bannerBottom, ids->interstitial, ids->rewarded};
    // Sorting brings equal identifiers next to each other, which std::unique needs; getting the
    // end back means that it dropped nothing.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end()) << "each format has its own unit";
    // An identifier without this word in the shipped file fails here.
    for (const auto& id : all) EXPECT_NE(id.find("test"), std::string::npos) << id << " is a test unit";
}

// --- The controllers in a started game
// ----------------------------------------------------------------------

// The shipped files, except the advert settings when a test gives its own (or takes them away).
class SettingsFiles : public PosixFileSystem {
public:
    // When set, it is given out in place of the shipped file; when not, the shipped file is read.
    std::optional<std::string> adsText;
    // Looked at before adsText, so a case may set both and the file still counts as missing.
    bool adsMissing = false;

    // Steps in for one file, recognised by the end of its path; other paths go to the real file
    // system.
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        if (path.ends_with("/ads.txt")) {
            // The text reappears inside the logged settings error, so the missing-file test
            // compares this wording.
            if (adsMissing) return FileResult::failure("cannot open " + path + ": No such file or directory");
            if (adsText) {
                out = *adsText;
                return FileResult::success();
            }
        }
        return PosixFileSystem::readFile(path, out, limit);
    }
};

// The calls of the frame in which the SDK becomes ready, in order. A banner takes two, because its
// view must be created before it can load. The initialize call is not among them, since it comes
// from the start itself.
const Lines kStartUpCalls = {"interstitial.load",    "banner.top.create",  "banner.top.load",
                             "banner.bottom.create", "banner.bottom.load", "rewarded.load"};
// One line for each entry of kStartUpCalls, in the same order. Both banners write the same words,
// so it takes the calls to tell top from bottom.
const Lines kStartUpLoadLog = {"info: Loading the interstitial ad.", "info: Creating banner view",
                               "info: Loading banner ad.",           "info: Creating banner view",
                               "info: Loading banner ad.",           "info: Loading the rewarded ad."};

// A game on the shipped content and a fresh data folder, with the simulated SDK.
struct AdGame : ::testing::Test {
    std::filesystem::path dir;
    SettingsFiles files;
    RecordingLog log;
    Random random;
    // Owned here while services holds a bare pointer, so replacing the SDK also means handing over
    // the new address, as boot does.
    std::unique_ptr<AdSdk> sdk = std::make_unique<AdSdk>();
    Services services;
    std::unique_ptr<Game> game;

    // Fills the services but builds no game, so a test can still change the settings text or take
    // the SDK away before it calls boot or startLoaded.
    AdGame() {
        dir =
            std::filesystem::temp_directory_path() /
            ("terminus-ads-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.ads = sdk.get();
        services.dataDirectory = dir.string();
    }
    ~AdGame() override {
        // The game goes before its folder, and before the SDK, log and files it was given pointers
        // to.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // Builds the game on a fresh SDK, as a new run of the app has; nothing has started yet.
    void boot(ScreenSize screen = {}) {
        // Reset before the SDK is replaced, so the old game does not hold a pointer to one already
        // destroyed.
        game.reset();
        // A test that set the pointer to null keeps it that way; the spare SDK stays in place and
        // can show that nobody called it.
        if (services.ads) {
            sdk = std::make_unique<AdSdk>();
            services.ads = sdk.get();
        }
        relaunch(screen);
    }
    // A new game on the SDK of the last one, which may still have answers for it.
    void relaunch(ScreenSize screen = {}) {
        // The last game must be gone before its folder is removed, and the folder before the new
        // game is built, so that no saved state is carried over.
        game.reset();
        std::filesystem::remove_all(dir);
        // Goes in before the constructor, because the game is built from the services.
        services.screen = screen;
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
    }
    // Drops what the start itself recorded, the initialize call among it. Tests that look at the
    // start call game->start() instead.
    void start() {
        game->start();
        log.take();
        sdk->takeCalls();
    }
    // Started, the SDK ready and every load answered; the record and the log start empty from here.
    void startLoaded(ScreenSize screen = {}) {
        boot(screen);
        start();
        // The first frame brings the SDK's readiness and the loads, the second brings their
        // answers.
        frames(2);
        // Called for its side effect, as is the next line: taking the record empties it.
        calls();
        lines();
    }
    // The game's own frame also advances the SDK, so these tests have no need to update it
    // themselves.
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    Lines calls() { return sdk->takeCalls(); }
    Lines lines() { return levelled(log.take()); }
    // Runs an operation by its name. An error text that comes back is turned into a test failure
    // here, so callers have nothing to check.
    void call(const std::string& operation, std::optional<int> argument = std::nullopt) {
        if (auto e = game->engine().operations().call(operation, argument)) ADD_FAILURE() << *e;
    }
    // Counts the adverts the SDK still holds, loaded or not. The position matters for banners
    // alone; for the other formats the default is ignored.
    int live(AdSdk::Format format, AdSdk::BannerPosition position = AdSdk::BannerPosition::Top) {
        int n = 0;
        for (const auto& a : sdk->adverts())
            n += a.format == format && (format != AdSdk::Format::Banner || a.position == position);
        return n;
    }
};

// Separates the three stages of the start: initialize with the start, the loads in the first
// frame, their answers in the second.
TEST_F(AdGame, TheSdkStartsWithTheGameAndItsReadinessLoadsEveryFormatInOrder) {
    boot();
    game->start();
    EXPECT_EQ(calls(), Lines{"initialize"});
    EXPECT_EQ(lines(), Lines{}) << "nothing loads before the SDK says it is ready";

    frames(1);
    EXPECT_EQ(calls(), kStartUpCalls);
    // The aspect check comes after the loads. 1920 / 1080 is 1.7777778 and lies above 1.74, so no
    // line about a destroyed banner follows.
    Lines want = kStartUpLoadLog;
    want.push_back("info: Current Aspect Ratio (Height / Width): 1.7777778");
    want.push_back("info: Aspect Ratio Threshold: 1.74");
    EXPECT_EQ(lines(), want);

    frames(1);
    // Asserted because the expected lines are built from the response texts of these two adverts.
    ASSERT_TRUE(game->interstitial()._interstitialAd);
    ASSERT_TRUE(game->reward()._rewardedAd);
    EXPECT_EQ(lines(), (Lines{"info: Interstitial ad loaded with response : " +
                                  sdk->responseInfo(*game->interstitial()._interstitialAd),
                              "info: Rewarded ad loaded with response : " +
                                  sdk->responseInfo(*game->reward()._rewardedAd)}));
    EXPECT_EQ(live(AdSdk::Format::Banner, AdSdk::BannerPosition::Top), 1);
    EXPECT_EQ(live(AdSdk::Format::Banner, AdSdk::BannerPosition::Bottom), 1);
    for (const auto& a : sdk->adverts()) {
        EXPECT_TRUE(a.loaded) << a.id;
        if (a.format == AdSdk::Format::Banner) {
            EXPECT_EQ(a.size, (AdSdk::AdSize{1080, 168})) << "full width";
        }
    }

    // 600 frames are ten seconds of game time, so a reload on a timer of that length or shorter
    // would show up in the calls.
    frames(600);
    EXPECT_EQ(calls(), Lines{}) << "the SDK starts once, and nothing reloads by itself";
    EXPECT_EQ(lines(), Lines{});
}

TEST_F(AdGame, EachFormatAsksForItsOwnUnitAndNoUnitIsEverLogged) {
    // Four different units with a common beginning, so one search for that beginning finds any of
    // them in the log.
    files.adsText =
        "banner_top=unit-top\nbanner_bottom=unit-bottom\ninterstitial=unit-inter\nrewarded=unit-reward\n";
    startLoaded();
    call("AdMobInterstitial.ShowInterstitialAd");
    call("AdMobReward.ShowRewardedAd");
    frames(2);
    std::map<std::string, std::string> unitOf;
    // Adverts that were shown and have closed stay in the SDK's list until they are destroyed, so
    // the two full-screen formats are still found here.
    for (const auto& a : sdk->adverts()) {
        std::string what = a.format == AdSdk::Format::Interstitial    ? "interstitial"
                           : a.format == AdSdk::Format::Rewarded      ? "rewarded"
                           : a.position == AdSdk::BannerPosition::Top ? "top"
                                                                      : "bottom";
        unitOf[what] = a.adUnitId;
    }
    EXPECT_EQ(unitOf, (std::map<std::string, std::string>{{"bottom", "unit-bottom"},
                                                          {"interstitial", "unit-inter"},
                                                          {"rewarded", "unit-reward"},
                                                          {"top", "unit-top"}}));
    EXPECT_EQ(game->bannerTop()._adUnitId, "unit-top");
    EXPECT_EQ(game->bannerBottom()._adUnitId, "unit-bottom");
    EXPECT_EQ(game->interstitial()._adUnitId, "unit-inter");
    EXPECT_EQ(game->reward()._adUnitId, "unit-reward");

    // The whole run's log, from the start-up on.
    boot();
    start();
    frames(2);
    call("AdMobInterstitial.ShowInterstitialAd");
    call("AdMobReward.ShowRewardedAd");
    frames(2);
    Lines all = lines();
    // Six lines for the loads, two for the aspect ratio and two for the loaded adverts make ten;
    // more than ten means that a show was logged as well, and that the search below has something
    // to look through.
    EXPECT_GT(all.size(), 10u);
    for (const auto& line : all) EXPECT_EQ(line.find("unit-"), std::string::npos) << line;
}

TEST_F(AdGame, MissingOrBadSettingsLeaveTheGameWithoutAdvertsAndSayWhy) {
    // A missing file is reported in one line that holds reason and consequence; a file that was
    // read but rejected gives them in separate lines.
    struct Case {
        bool missing;
        std::string text;
        Lines log;
    } cases[] = {
        {true,
         "",
         {"error: advert settings: cannot open " + defaultAssetsDirectory() +
          "/ads.txt: No such file or directory; the game runs without adverts"}},
        {false,
         "banner_top=a\nbanner_bottom=b\ninterstitial=c\n",
         {"error: " + defaultAssetsDirectory() + "/ads.txt: no \"rewarded\"",
          "error: " + defaultAssetsDirectory() + "/ads.txt: the game runs without adverts"}},
    };
    for (const auto& c : cases) {
        // Set before boot, since the settings are read while the game is built: the error is in
        // the log before the start.
        files.adsMissing = c.missing;
        files.adsText = c.text;
        boot();
        // Bad advert settings do not count among the game's errors, which boot would have reported
        // as failures.
        EXPECT_TRUE(game->ok());
        EXPECT_EQ(lines(), c.log);
        game->start();
        frames(3);
        // The operations exist without settings too. An error from one would fail inside call, so
        // they have to return normally and do nothing.
        for (const char* op : {"AdMobInterstitial.LoadInterstitialAd", "AdMobInterstitial.ShowInterstitialAd",
                               "AdMobReward.LoadRewardedAd", "AdMobReward.ShowRewardedAd",
                               "AdMobBanner_Top.LoadAd", "AdMobBanner_Bottom.CreateBannerView"})
            call(op);
        // With adverts, this flag and the close after it would load an interstitial.
        game->items().isShowInterstitial = true;
        game->panels().PanelMove_expand_2(158);
        frames(3);
        EXPECT_EQ(calls(), Lines{}) << "the SDK is never touched";
        EXPECT_EQ(lines(), Lines{});
    }
}

TEST_F(AdGame, WithoutAnSdkTheAdvertsDoNothing) {
    // Boot respects the null pointer and leaves the unused SDK in place, which is how the last
    // check can show that it was not called.
    services.ads = nullptr;
    boot();
    start();
    frames(3);
    for (const char* op :
         {"AdMobInterstitial.LoadInterstitialAd", "AdMobInterstitial.ShowInterstitialAd",
          "AdMobReward.LoadRewardedAd", "AdMobReward.ShowRewardedAd", "AdMobBanner_Top.LoadAd",
          "AdMobBanner_Bottom.LoadAd", "AdMobBanner_Top.DestroyBannerView"})
        call(op);
    frames(3);
    // Even asking for an interstitial is silent here, whereas after a failed load the same
    // operation logs that none is ready.
    EXPECT_EQ(lines(), Lines{});
    EXPECT_FALSE(game->bannerTop()._bannerView);
    EXPECT_FALSE(game->interstitial()._interstitialAd);
    EXPECT_EQ(calls(), Lines{});
}

TEST_F(AdGame, TheTopBannerGoesOnScreensLessTallThanTheThreshold) {
    // The ratio is height over width, and the banner stays at or above the threshold: 2048 / 1536
    // is 1.3333334 and loses it at 1.74, 1740 / 1000 just keeps it, 1739 / 1000 does not. The two
    // texts are the numbers as the log prints them.
    struct Case {
        ScreenSize screen;
        float threshold;
        const char* ratio;
        const char* thresholdText;
        bool keeps;
    } cases[] = {
        {{1080, 1920}, 1.74f, "1.7777778", "1.74", true},
        {{1536, 2048}, 1.74f, "1.3333334", "1.74", false},
        {{1000, 1740}, 1.74f, "1.74", "1.74", true}, // exactly at the threshold
        {{1000, 1739}, 1.74f, "1.739", "1.74", false},
        {{1080, 1920}, 1.8f, "1.7777778", "1.8", false}, // the threshold is a scene setting
    };
    for (const auto& c : cases) {
        std::string at = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        boot(c.screen);
        // Set once boot has built the controller and before the first frame, in which the check
        // runs.
        game->bannerVisibility().aspectRatioThreshold = c.threshold;
        start();
        frames(1);
        // The top banner is created and loaded even where it cannot stay. The check follows the
        // loads, so the destroy call and its line come last.
        Lines wantCalls = kStartUpCalls;
        Lines wantLog = kStartUpLoadLog;
        wantLog.push_back(std::string("info: Current Aspect Ratio (Height / Width): ") + c.ratio);
        wantLog.push_back(std::string("info: Aspect Ratio Threshold: ") + c.thresholdText);
        if (!c.keeps) {
            wantCalls.push_back("banner.top.destroy");
            wantLog.push_back("info: Destroying banner view.");
        }
        EXPECT_EQ(calls(), wantCalls) << at;
        EXPECT_EQ(lines(), wantLog) << at;
        EXPECT_EQ(game->bannerTop()._bannerView.has_value(), c.keeps) << at;
        EXPECT_EQ(live(AdSdk::Format::Banner, AdSdk::BannerPosition::Top), c.keeps ? 1 : 0) << at;
        EXPECT_TRUE(game->bannerBottom()._bannerView) << at << ": the bottom banner always stays";
        EXPECT_EQ(live(AdSdk::Format::Banner, AdSdk::BannerPosition::Bottom), 1) << at;
        frames(120);
        EXPECT_EQ(calls(), Lines{}) << at << ": a banner taken away is never made again";
    }
}

TEST_F(AdGame, WithoutTheTopBannerObjectTheCheckOnlyWarns) {
    // A screen on which the top banner would go if the object were assigned, so its survival is
    // due to the missing object.
    boot({1536, 2048});
    game->bannerVisibility().topBannerObject = nullptr;
    start();
    frames(1);
    EXPECT_EQ(calls(), kStartUpCalls);
    // The warning stands in place of the two lines about the ratio: the check ends before it
    // compares anything.
    Lines want = kStartUpLoadLog;
    want.push_back("warning: Top Banner Object is not assigned in BannerVisibilityController.");
    EXPECT_EQ(lines(), want);
    EXPECT_TRUE(game->bannerTop()._bannerView);
}

TEST_F(AdGame, TheTopBannerObjectIsTheStripWhereTheBannerSits) {
    boot();
    SceneObject* strip = game->bannerVisibility().topBannerObject;
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->name(), "TopBannerArea");
    // The controller's field can also be reached by its path, and both ways must lead to the same
    // object.
    EXPECT_EQ(game->resolve("BannerVisibilityController.topBannerObject"), strip);
    EXPECT_FALSE(strip->hasImage()) << "it must not cover the game";
    EXPECT_FALSE(strip->hasCollider()) << "nor catch its taps";
}

TEST_F(AdGame, LoadingABannerAgainReusesItsViewAndCreatingAgainReplacesIt) {
    startLoaded();
    // Kept as a copy, to compare with the view the controller holds after the second load.
    AdSdk::BannerView view = *game->bannerTop()._bannerView;
    call("AdMobBanner_Top.LoadAd");
    EXPECT_EQ(calls(), Lines{"banner.top.load"});
    EXPECT_EQ(lines(), Lines{"info: Loading banner ad."});
    EXPECT_EQ(*game->bannerTop()._bannerView, view);

    call("AdMobBanner_Bottom.CreateBannerView");
    // The old view is destroyed before the new one is made, so two banners do not share the place.
    // The log has the creating line first, because it is written before the old view is cleared.
    EXPECT_EQ(calls(), (Lines{"banner.bottom.destroy", "banner.bottom.create"}));
    EXPECT_EQ(lines(), (Lines{"info: Creating banner view", "info: Destroying banner view."}));
    EXPECT_EQ(live(AdSdk::Format::Banner, AdSdk::BannerPosition::Bottom), 1);

    call("AdMobBanner_Top.DestroyBannerView");
    call("AdMobBanner_Top.DestroyBannerView");
    EXPECT_EQ(calls(), Lines{"banner.top.destroy"}) << "a second destroy finds nothing to do";
    EXPECT_EQ(lines(), Lines{"info: Destroying banner view."});
}

TEST_F(AdGame, FailedOrUnansweredLoadsLeaveNothingToShowAndAreNotRetried) {
    struct Case {
        AdSdk::Mode mode;
        Lines log;
    } cases[] = {
        {AdSdk::Mode::Fail,
         {"error: interstitial ad failed to load an ad with error : No fill.",
          "error: Rewarded ad failed to load an ad with error : No fill."}},
        {AdSdk::Mode::Never, {}},
    };
    for (const auto& c : cases) {
        boot();
        start();
        // Set after the start and before the first frame: the loads go out in that frame and are
        // answered in the next, already under this mode.
        sdk->setMode(c.mode);
        // Sends the loads. Their calls and lines are dropped, so what the log shows afterwards
        // comes from the answers.
        frames(1);
        calls();
        lines();
        frames(300);
        EXPECT_EQ(lines(), c.log);
        EXPECT_EQ(calls(), Lines{}) << "no retry";
        EXPECT_FALSE(game->interstitial()._interstitialAd);
        EXPECT_FALSE(game->reward()._rewardedAd);
        for (const auto& a : sdk->adverts()) EXPECT_FALSE(a.loaded) << "banner " << a.id << " stays empty";

        call("AdMobInterstitial.ShowInterstitialAd");
        EXPECT_EQ(lines(), Lines{"error: Interstitial ad is not ready yet."});
        call("AdMobReward.ShowRewardedAd");
        EXPECT_EQ(lines(), Lines{}) << "a rewarded advert that is not there is silently nothing";
        EXPECT_EQ(calls(), Lines{}) << "nothing is shown";

        // The next reload point, with the SDK well again, brings one.
        sdk->setMode(AdSdk::Mode::Ok);
        // Sets by hand what a draw would set; closing the panel then loads a new interstitial.
        game->items().isShowInterstitial = true;
        game->panels().PanelMove_expand_2(158);
        frames(1);
        EXPECT_TRUE(game->interstitial()._interstitialAd);
    }
}

// Walks through show, close, a refused second show, a close without a draw and a close with one,
// for each of the three operations. The shown advert stays held until the reload, which destroys
// it first.
TEST_F(AdGame, AShownInterstitialIsDestroyedAndReloadedAtEachReloadPoint) {
    struct Case {
        const char* operation;
        int argument;
    } cases[] = {
        {"PanelManager.PanelMove_expand_2", 158},          // closing the memo pad
        {"PanelManager.PanelMove_expand_2", 169},          // closing a hint or an answer
        {"ItemController.PanelMove_item_batubutton_2", 0}, // closing an item's zoom panel
    };
    for (const auto& c : cases) {
        std::string where = std::string(c.operation) + " " + std::to_string(c.argument);
        // A new game and SDK for each operation, so no advert or flag is left from the one before.
        startLoaded();
        AdSdk::InterstitialAd first = *game->interstitial()._interstitialAd;
        call("AdMobInterstitial.ShowInterstitialAd");
        EXPECT_EQ(calls(), Lines{"interstitial.show"}) << where;
        EXPECT_EQ(lines(), Lines{"info: Showing interstitial ad."}) << where;
        ASSERT_NE(sdk->onScreen(), nullptr) << where;
        EXPECT_EQ(sdk->onScreen()->id, first.id) << where;
        // Closes the advert, but the controller keeps the handle. It can no longer be shown, so
        // the next attempt logs an error and does not reach the SDK.
        frames(1);
        EXPECT_EQ(sdk->onScreen(), nullptr) << where;

        call("AdMobInterstitial.ShowInterstitialAd");
        EXPECT_EQ(lines(), Lines{"error: Interstitial ad is not ready yet."}) << where << ": shown once only";
        EXPECT_EQ(calls(), Lines{}) << where;

        call(c.operation, c.argument);
        EXPECT_EQ(calls(), Lines{}) << where << ": without a draw the reload point loads nothing";

        // Stands in for a draw that asked for an interstitial. The close uses it up, so a further
        // close would not load again.
        game->items().isShowInterstitial = true;
        call(c.operation, c.argument);
        EXPECT_FALSE(game->items().isShowInterstitial) << where;
        EXPECT_EQ(calls(), (Lines{"interstitial.destroy", "interstitial.load"})) << where;
        EXPECT_EQ(sdk->find(first.id), nullptr) << where;
        // The old advert is gone and the new one answers a frame later, so in between there is
        // nothing to show.
        EXPECT_FALSE(game->interstitial()._interstitialAd) << where;
        frames(1);
        ASSERT_TRUE(game->interstitial()._interstitialAd) << where;
        EXPECT_NE(game->interstitial()._interstitialAd->id, first.id) << where;
        lines();
        call("AdMobInterstitial.ShowInterstitialAd");
        EXPECT_EQ(calls(), Lines{"interstitial.show"}) << where;
    }
}

TEST_F(AdGame, ALoadOverAnotherStillOutKeepsOneInterstitialOwned) {
    startLoaded();
    call("AdMobInterstitial.LoadInterstitialAd");
    // The first call destroyed the advert held and sent a load. This one finds none held and just
    // sends another, so two are out at once; both answer in the next frame.
    call("AdMobInterstitial.LoadInterstitialAd");
    EXPECT_EQ(calls(), (Lines{"interstitial.destroy", "interstitial.load", "interstitial.load"}));
    frames(1);
    EXPECT_EQ(calls(), Lines{"interstitial.destroy"}) << "the first answer makes way for the second";
    EXPECT_EQ(live(AdSdk::Format::Interstitial), 1);
    ASSERT_TRUE(game->interstitial()._interstitialAd);
    EXPECT_NE(sdk->find(game->interstitial()._interstitialAd->id), nullptr);
}

TEST_F(AdGame, TheRewardedAdvertShowsOncePerLoadAndReportsTheReward) {
    boot();
    start();
    call("AdMobReward.ShowRewardedAd");
    EXPECT_EQ(calls(), Lines{}) << "before the first load has answered: nothing";
    EXPECT_EQ(lines(), Lines{});
    frames(2);
    calls();
    lines();

    call("AdMobReward.ShowRewardedAd");
    EXPECT_EQ(calls(), Lines{"rewarded.show"});
    EXPECT_EQ(lines(), Lines{}) << "the show itself writes no line";
    // The reward is reported when the advert closes, one frame after the show.
    frames(1);
    EXPECT_EQ(lines(), Lines{"info: Rewarded ad rewarded the user. Type: Reward, amount: 1."});
    call("AdMobReward.ShowRewardedAd");
    EXPECT_EQ(calls(), Lines{}) << "a shown advert cannot be shown again";
    frames(60);
    EXPECT_EQ(calls(), Lines{}) << "no reload on close";

    // Closing the answer reloads it when the answer asked for it.
    game->panels().isShowReward = true;
    // The flag set above does for the rewarded advert what isShowInterstitial does for the
    // interstitial: the close reads it, clears it and reloads.
    game->panels().PanelMove_expand_2(169);
    EXPECT_FALSE(game->panels().isShowReward);
    EXPECT_EQ(calls(), (Lines{"rewarded.destroy", "rewarded.load"}));
    EXPECT_EQ(lines(), Lines{"info: Loading the rewarded ad."});
    frames(1);
    ASSERT_TRUE(game->reward()._rewardedAd);
    lines();

    // A held advert, never shown, still goes before the next load.
    AdSdk::RewardedAd held = *game->reward()._rewardedAd;
    call("AdMobReward.LoadRewardedAd");
    EXPECT_EQ(calls(), (Lines{"rewarded.destroy", "rewarded.load"}));
    EXPECT_EQ(sdk->find(held.id), nullptr);
    EXPECT_FALSE(game->reward()._rewardedAd);
}

// Leaves two answers open when the first game goes, the SDK's readiness and a rewarded load.
// Neither may reach the destroyed game nor make the new one load twice.
TEST_F(AdGame, AnswersForAGameThatIsGoneAreDropped) {
    boot();
    game->start(); // the SDK's readiness is still to come
    call("AdMobReward.LoadRewardedAd");
    // Not boot, which would replace the SDK and lose the open answers along with it.
    relaunch();
    start();
    frames(2);
    EXPECT_EQ(calls(), kStartUpCalls) << "only the living game loads";
    Lines got = lines();
    // The first game's own loading line was dropped when the second one started, so the one
    // counted here belongs to the new game.
    EXPECT_EQ(std::count(got.begin(), got.end(), "info: Loading the rewarded ad."), 1);
    EXPECT_TRUE(game->reward()._rewardedAd);
}

} // namespace
} // namespace terminus
