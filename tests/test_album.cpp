/*
 * Tests the photo album of a started game: its tables, its scene objects, taking, opening and
 * closing photos, and what solved mysteries change. The fixture starts the game with a simulated
 * advert SDK and recorded sounds, lets the first loads answer, goes to a view and empties the
 * records. A test then taps objects through the input path or calls the item controller directly,
 * and compares active flags, panel positions, sounds, advert calls and the save file. A photo
 * number indexes the controller's object lists and the taken flags in the game data alike.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ads/admob.hpp"
#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

constexpr int kPhotos = ItemController::kPhotos;

// Three digits with leading zeros, as the object names have them: 7 becomes 007.
std::string num3(int n) {
    return familyName("", n, 3);
}

// A started game on the shipped content, with the simulated advert SDK, standing in the first view.
struct Album : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    // One SDK serves the whole test, so taking its calls is what separates one step from the next.
    AdSdk ads;
    Services services;
    std::unique_ptr<Game> game;

    Album() {
        // The process id joins the test name, so two runs at the same time do not share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-album-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring its saved
        // state along.
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.ads = &ads;
        services.dataDirectory = dir.string();
        // The outputs write to this fixture's recorder, which has to outlive the game; the
        // destructor resets the game first.
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        // The SDK answers its start-up and the first loads in the frames that follow.
        frames(3);
        pm().AllUI_true();
        // The view comes before the arrows, here as in standAt, so that the arrows are set for the
        // new position.
        pm().SetView(-1700, -1700);
        pm().SetArrows();
        // Sounds and advert calls of the start are dropped, so a test compares its own alone.
        audio.take();
        ads.takeCalls();
    }
    ~Album() override {
        game.reset();
        std::filesystem::remove_all(dir);
    }

    ItemController& it() { return game->items(); }
    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    Scene& scene() { return game->engine().scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    // Reads the file from disk and not the data in memory, so it shows what was really saved. A
    // missing file gives an empty text.
    std::string saveText() {
        std::ifstream in(dir / "player.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The two tap targets of photo n: the hot spot in its view and the thumbnail's in the album.
    SceneObject* cameraSpot(int n) {
        // Both targets of a photo carry the same name, so the tag has to tell them apart.
        for (SceneObject* o : scene().findAll("ScShot_image" + num3(n)))
            if (o->tag() == "Sc_camera") return o;
        ADD_FAILURE() << "photo " << n << " has no camera hot spot";
        return nullptr;
    }
    // Takes the first object of that name without the camera tag; EveryPhotoHasItsObjects makes
    // sure that there are just two candidates.
    SceneObject* albumSpot(int n) {
        for (SceneObject* o : scene().findAll("ScShot_image" + num3(n)))
            if (o->tag() != "Sc_camera") return o;
        ADD_FAILURE() << "photo " << n << " has no thumbnail in the album";
        return nullptr;
    }
    SceneObject* panel(int n) { return it().ScShotClickObjs[size_t(n)]; }
    SceneObject* closeButton(int n) { return scene().find("ScShotbatu_button" + num3(n)); }

    // Climbs from the object itself to the nearest one that carries a view picture; null means
    // that none stands above it, as for something outside the views.
    static const SceneObject* viewPictureOf(const SceneObject* o) {
        for (; o; o = o->parent())
            if (o->viewPicture()) return o;
        return nullptr;
    }
    // Goes to the view whose picture holds the hot spot of photo n. A failed assertion leaves this
    // helper alone, and the calling test runs on.
    void standAt(int n) {
        const SceneObject* picture = viewPictureOf(cameraSpot(n));
        ASSERT_NE(picture, nullptr);
        pm().SetView(picture->viewPicture()->x, picture->viewPicture()->y);
        pm().SetArrows();
    }
    // A tap through the real input path at the object's centre; returns what it hit.
    SceneObject* tap(SceneObject* o) { return game->tap(Scene::screenCentre(*o, game->engine().screen())); }
    // The tap has to return the hot spot itself, which shows that nothing else takes a tap at its
    // centre.
    void takePhoto(int n) {
        standAt(n);
        EXPECT_EQ(tap(cameraSpot(n)), cameraSpot(n));
    }
    // Drops the sound of opening, so the next take holds what comes after it.
    void openAlbum() {
        pm().PanelMove_expand_2(5);
        audio.take();
    }
    // The photo must have been taken: its thumbnail hangs below an object that is inactive until
    // then.
    void openFromAlbum(int n) {
        openAlbum();
        EXPECT_EQ(tap(albumSpot(n)), albumSpot(n));
    }
    // Sets the flag directly, without a tap, a sound or a draw for an advert, and saves, so that a
    // later comparison of the save file starts from this state. The camera mark stays as it was.
    void photoTaken(int n) {
        data().isSc[n] = true;
        game->store().Save();
    }
    // Records each object's own flag, whatever its parents are set to, as a copy to compare with
    // later.
    std::vector<bool> activeFlags(std::span<SceneObject* const> objects) {
        std::vector<bool> flags;
        for (const SceneObject* o : objects) flags.push_back(o->activeSelf());
        return flags;
    }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// --- The tables, row by row

struct PhotoRange {
    // A run of photos with both ends included, and the one value they share.
    int first, last, value;
};

TEST(AlbumTables, EveryPhotoBelongsToItsMystery) {
    constexpr PhotoRange kRows[] = {
        {0, 0, 0},    {1, 1, 1},    {2, 2, 2},    {3, 3, 3},    {4, 6, 4},    {7, 7, 5},
        {8, 9, 6},    {10, 10, 7},  {11, 11, 8},  {12, 12, 9},  {13, 13, 10}, {14, 14, 11},
        {15, 18, 12}, {19, 23, 13}, {24, 27, 14}, {28, 29, 15}, {30, 30, 16}, {31, 31, 17},
    };
    // The first photo not covered yet. After the row 15 to 18 it is 19, where the next row has to
    // begin, so neither a gap nor an overlap passes; the check after the loop then requires the
    // last row to end at photo 31.
    int next = 0;
    for (const PhotoRange& row : kRows) {
        EXPECT_EQ(row.first, next) << "the rows leave out a photo";
        for (int n = row.first; n <= row.last; ++n)
            EXPECT_EQ(ItemController::kPhotoMystery[size_t(n)], row.value) << "photo " << n;
        next = row.last + 1;
    }
    EXPECT_EQ(next, kPhotos);
}

// The values are percentages, walked through in the same way as the mysteries. With 100, as for
// photos 0 to 14, a draw cannot fail to ask.
TEST(AlbumTables, EveryPhotoHasItsChanceOfAnInterstitial) {
    constexpr PhotoRange kRows[] = {
        {0, 14, 100}, {15, 18, 40}, {19, 23, 35}, {24, 27, 40}, {28, 29, 65}, {30, 31, 100},
    };
    int next = 0;
    for (const PhotoRange& row : kRows) {
        EXPECT_EQ(row.first, next) << "the rows leave out a photo";
        for (int n = row.first; n <= row.last; ++n)
            EXPECT_EQ(ItemController::kPhotoChance[size_t(n)], row.value) << "photo " << n;
        next = row.last + 1;
    }
    EXPECT_EQ(next, kPhotos);
}

// The prefix must match and be followed by exactly three digits below 032. So 031 gives 31, while
// 032, 31 and 0031 give -1, as does a number behind another prefix.
TEST(AlbumTables, OnlyNamesOfTheThirtyTwoPhotosCount) {
    struct Case {
        const char* name;
        const char* prefix;
        int photo;
    };
    constexpr Case kCases[] = {
        {"ScShot_image000", "ScShot_image", 0},
        {"ScShot_image031", "ScShot_image", 31},
        {"ScShot_image032", "ScShot_image", -1},
        {"ScShot_image068", "ScShot_image", -1},
        {"ScShot_image31", "ScShot_image", -1},
        {"ScShot_image0031", "ScShot_image", -1},
        {"ScShot_panel005", "ScShot_image", -1},
        {"ScShotbatu_button017", "ScShotbatu_button", 17},
        {"ScShotbatu_button032", "ScShotbatu_button", -1},
        {"itembatu_button005", "ScShotbatu_button", -1},
    };
    for (const Case& c : kCases) EXPECT_EQ(ItemController::photoNumber(c.name, c.prefix), c.photo) << c.name;
}

// --- Content

TEST_F(Album, EveryPhotoHasItsObjects) {
    const SceneObject* albumScreen = pm().BlackPanel_ScShotCut;
    for (int n = 0; n < kPhotos; ++n) {
        SCOPED_TRACE("photo " + std::to_string(n));
        const auto i = size_t(n);
        // The five lists share the index n. Asserted, because parents and flags of these objects
        // are used further down.
        for (SceneObject* o :
             {it().ScShotClickObjs[i], it().ScShotClickObjs_small[i], it().ScShotClickObjs_clear[i],
              it().ScShotClickObjs_camera[i], it().ScShotClickObjs_waku[i]})
            ASSERT_NE(o, nullptr);

        const auto spots = scene().findAll("ScShot_image" + num3(n));
        ASSERT_EQ(spots.size(), 2u) << "one hot spot in a view and one thumbnail in the album";
        SceneObject* camera = cameraSpot(n);
        SceneObject* thumb = albumSpot(n);
        ASSERT_TRUE(camera && thumb);
        // Hiding the mark hides its child too, so a photo whose mark has gone cannot be tapped in
        // the view.
        EXPECT_EQ(camera->parent(), it().ScShotClickObjs_camera[i]) << "the hot spot goes with its mark";
        EXPECT_NE(viewPictureOf(camera), nullptr) << "the camera hot spot stands in a view";
        EXPECT_EQ(thumb->parent(), it().ScShotClickObjs_small[i]) << "a photo not taken cannot be opened";
        EXPECT_EQ(thumb->parent()->parent(), albumScreen);
        for (SceneObject* spot : {camera, thumb}) {
            EXPECT_TRUE(spot->sharedName());
            EXPECT_TRUE(spot->hasCollider());
            ASSERT_TRUE(spot->binding());
            // Both targets carry the same operation and the same argument 7, so the binding does
            // not say which photo is meant; that has to come from the object that was hit.
            EXPECT_EQ(*spot->binding(), (Binding{"PanelManager.PanelMove_expand_2", 7}));
            EXPECT_GE(spot->size().x, 88);
            EXPECT_GE(spot->size().y, 88);
        }
        EXPECT_FALSE(it().ScShotClickObjs_clear[i]->hasCollider()) << "the overlay must not keep the tap";

        SceneObject* close = closeButton(n);
        ASSERT_NE(close, nullptr);
        // Being a child of its own panel, the button moves in and out together with the photo.
        EXPECT_EQ(close->parent(), panel(n));
        ASSERT_TRUE(close->binding());
        EXPECT_EQ(close->binding()->operation, "ItemController.PanelMove_ScShot_batubutton_1");
        EXPECT_GE(close->size().x, 88);
        EXPECT_GE(close->size().y, 88);
    }
}

// Photo 30 waits for M15; every other mark is offered by a fresh game.
TEST_F(Album, AFreshGameOffersEveryMarkButTheWiFiSignsAndShowsAnEmptyAlbum) {
    for (int n = 0; n < kPhotos; ++n) {
        const auto i = size_t(n);
        EXPECT_EQ(it().ScShotClickObjs_camera[i]->activeSelf(), n != 30) << "camera mark " << n;
        // A closed photo's panel waits at -1500; an open one stands at (0, -40).
        EXPECT_EQ(panel(n)->localPosition(), (Vec3{-1500, 0, 0})) << "photo panel " << n;
    }
    openAlbum();
    for (int n = 0; n < kPhotos; ++n) {
        const auto i = size_t(n);
        // The frames are checked together with their parents, since they must really show. For
        // thumbnails and overlays the own flag is enough, as an object switched off does not show.
        EXPECT_TRUE(it().ScShotClickObjs_waku[i]->activeInHierarchy()) << "frame " << n;
        EXPECT_FALSE(it().ScShotClickObjs_small[i]->activeSelf()) << "thumbnail " << n;
        EXPECT_FALSE(it().ScShotClickObjs_clear[i]->activeSelf()) << "overlay " << n;
    }
}

// Takes centres and full sizes. Boxes meet on an axis when twice the distance of the centres is
// less than the sum of the sizes, and they must do so on both. Two boxes 88 wide whose centres are
// 88 apart give 176 < 176, so touching edges do not count.
bool overlaps(Vec2 ca, Vec2 sa, Vec2 cb, Vec2 sb) {
    return std::fabs(ca.x - cb.x) * 2 < sa.x + sb.x && std::fabs(ca.y - cb.y) * 2 < sa.y + sb.y;
}

// Nothing else in the view may take the photo's tap, and the photo may take no other tap.
TEST_F(Album, CameraHotSpotsKeepClearOfEveryOtherTapTarget) {
    const ScreenMapping& m = game->engine().screen();
    for (int n = 0; n < kPhotos; ++n) {
        SCOPED_TRACE("photo " + std::to_string(n));
        SceneObject* spot = cameraSpot(n);
        ASSERT_NE(spot, nullptr);
        const SceneObject* view = viewPictureOf(spot);
        // Goes to the view before anything is measured, so the arrows and screen positions are
        // those the player has there.
        standAt(n);
        const Vec2 c = Scene::screenCentre(*spot, m), s = Scene::screenSize(*spot, m);
        const Vec2 pc = Scene::screenCentre(*view, m), ps = Scene::screenSize(*view, m);
        // Twice the distance of the centres plus the spot's own size may not exceed the picture's
        // size; touching the edge is allowed.
        EXPECT_TRUE(std::fabs(c.x - pc.x) * 2 + s.x <= ps.x && std::fabs(c.y - pc.y) * 2 + s.y <= ps.y)
            << "the hot spot lies inside its view's picture";
        for (SceneObject* arrow : {pm().left_arrow, pm().right_arrow, pm().back_arrow})
            EXPECT_FALSE(overlaps(c, s, Scene::screenCentre(*arrow, m), Scene::screenSize(*arrow, m)))
                << arrow->name();
        for (SceneObject* other : scene().objects()) {
            // Compares with colliders under the same picture. Their active state is not asked, so
            // an object hidden at this moment must keep clear as well.
            if (other == spot || !other->hasCollider() || viewPictureOf(other) != view) continue;
            EXPECT_FALSE(overlaps(c, s, Scene::screenCentre(*other, m), Scene::screenSize(*other, m)))
                << other->name() << " at " << other->origin();
        }
    }
}

// --- Taking and opening photos

TEST_F(Album, TakingPhotoZeroTheFirstTime) {
    takePhoto(0);
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_009"})) << "the shutter, and no SE_033";
    // Parsed back from the save file, which shows that the photo was saved and not just marked in
    // memory.
    GameData saved;
    ASSERT_TRUE(parseGameData(saveText(), saved).ok);
    EXPECT_TRUE(saved.isSc[0]);
    EXPECT_EQ(panel(0)->localPosition(), (Vec3{0, -40, 0}));
    // Opening and closing leave the panel's target here: 0 and -40 now, -1500 and 0 after a close.
    EXPECT_EQ(it().itemXpos, 0);
    EXPECT_EQ(it().itemYpos, -40);
    EXPECT_FALSE(it().ScShotClickObjs_camera[0]->activeSelf());
    // A chance of 100 always asks, and the loaded interstitial is shown.
    EXPECT_TRUE(it().isShowInterstitial);
    EXPECT_TRUE(contains(ads.takeCalls(), "interstitial.show"));
}

TEST_F(Album, APhotoAlreadyTakenOpensWithoutSoundSaveOrAdvert) {
    photoTaken(7);
    it().ScShotClickObjs_camera[7]->setActive(true); // offered again, as M13's cabinet may do
    standAt(7);
    // Read after the move to the view, so a difference later could come from the tap alone.
    const std::string before = saveText();
    EXPECT_EQ(tap(cameraSpot(7)), cameraSpot(7));
    EXPECT_TRUE(audio.take().empty());
    EXPECT_EQ(saveText(), before);
    EXPECT_FALSE(it().isShowInterstitial);
    EXPECT_FALSE(contains(ads.takeCalls(), "interstitial.show"));
    EXPECT_EQ(panel(7)->localPosition(), (Vec3{0, -40, 0}));
    // The mark goes away again even though the photo had been taken before.
    EXPECT_FALSE(it().ScShotClickObjs_camera[7]->activeSelf());
}

TEST_F(Album, OpeningPhotoSixteenFromTheAlbumPlaysSE033AndSavesNothing) {
    photoTaken(16);
    openAlbum();
    EXPECT_TRUE(it().ScShotClickObjs_small[16]->activeInHierarchy());
    const std::string before = saveText();
    // A copy, since data() returns a reference and the record would otherwise be compared with
    // itself.
    const GameData record = data();
    // Opens the album once more and drops that sound, so the one found next belongs to the tap on
    // the thumbnail.
    openFromAlbum(16);
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_033"}));
    EXPECT_EQ(saveText(), before);
    EXPECT_EQ(data(), record);
    EXPECT_FALSE(it().isShowInterstitial);
    EXPECT_EQ(panel(16)->localPosition(), (Vec3{0, -40, 0}));
    // The album behind the open photo shows none of its own pictures.
    for (int n = 0; n < kPhotos; ++n) {
        const auto i = size_t(n);
        EXPECT_FALSE(it().ScShotClickObjs_small[i]->activeSelf()) << n;
        EXPECT_FALSE(it().ScShotClickObjs_clear[i]->activeSelf()) << n;
        EXPECT_FALSE(it().ScShotClickObjs_waku[i]->activeSelf()) << n;
    }
}

TEST_F(Album, TheOverlayOfPhotoFiveWaitsForM4) {
    photoTaken(5);
    openAlbum();
    EXPECT_TRUE(it().ScShotClickObjs_small[5]->activeSelf());
    EXPECT_FALSE(it().ScShotClickObjs_clear[5]->activeSelf());
    EXPECT_FALSE(it().ScShotClickObjs_small[4]->activeSelf()) << "photo 4 is not taken";

    // Photos 4 to 6 belong to this mystery, but only 5 was taken, so it alone may get an overlay.
    data().isClear_m[4] = true;
    // The solved flag was written straight into the data, so the album is entered anew for its
    // pictures to follow.
    pm().PanelMove_expand_2(6);
    openAlbum();
    EXPECT_TRUE(it().ScShotClickObjs_small[5]->activeSelf());
    EXPECT_TRUE(it().ScShotClickObjs_clear[5]->activeSelf());
    EXPECT_FALSE(it().ScShotClickObjs_clear[4]->activeSelf()) << "a photo not taken shows no overlay";
    EXPECT_FALSE(it().ScShotClickObjs_clear[6]->activeSelf());
}

TEST_F(Album, ClosingAPhotoBringsBackTheFramesAndTheThumbnailsTaken) {
    // Photo 3 belongs to mystery 3 and photo 15 to mystery 12, both unsolved. Of the three photos
    // taken, 12 is therefore the one that shows an overlay.
    for (int n : {3, 12, 15}) photoTaken(n);
    data().isClear_m[9] = true; // photo 12's mystery
    openFromAlbum(3);
    audio.take();
    EXPECT_EQ(tap(closeButton(3)), closeButton(3));
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_006"}));
    EXPECT_EQ(panel(3)->localPosition(), (Vec3{-1500, 0, 0}));
    EXPECT_EQ(it().itemXpos, -1500);
    EXPECT_EQ(it().itemYpos, 0);
    for (int n = 0; n < kPhotos; ++n) {
        const auto i = size_t(n);
        const bool taken = n == 3 || n == 12 || n == 15;
        EXPECT_TRUE(it().ScShotClickObjs_waku[i]->activeSelf()) << "frame " << n;
        EXPECT_EQ(it().ScShotClickObjs_small[i]->activeSelf(), taken) << "thumbnail " << n;
        EXPECT_EQ(it().ScShotClickObjs_clear[i]->activeSelf(), n == 12) << "overlay " << n;
    }
    // The button that was hit is remembered; after a tap that hit nothing it is null.
    EXPECT_EQ(it().ClickScShot_batubutton, closeButton(3));
}

TEST_F(Album, ClosingAPhotoAfterAnInterstitialLoadsTheNextOne) {
    // Photo 0 has a chance of 100, so taking it is certain to set the flag checked next.
    takePhoto(0);
    ASSERT_TRUE(it().isShowInterstitial);
    // Gives the interstitial time to close before the close of the photo replaces it.
    frames(2);
    ads.takeCalls();
    tap(closeButton(0));
    EXPECT_FALSE(it().isShowInterstitial);
    EXPECT_TRUE(contains(ads.takeCalls(), "interstitial.load"));

    // Without a draw in between, the next close loads nothing.
    openFromAlbum(0);
    // Opening a photo already taken draws nothing, so the flag stays clear; what the opening
    // itself recorded is dropped here.
    ads.takeCalls();
    tap(closeButton(0));
    EXPECT_FALSE(contains(ads.takeCalls(), "interstitial.load"));
}

TEST_F(Album, PhotosOneAndThirtyStartTheirAnimations) {
    struct Case {
        int photo;
        // A pointer to the member, so both rows run through the same steps on different flags.
        bool PanelManager::*flag;
        const char* sequence;
    };
    const Case kCases[] = {
        {1, &PanelManager::isTrainLight_Cor2_Expand, "TrainLight_Cor2_Expand"},
        {30, &PanelManager::isTrainWiFi_Cor2_Expand, "TrainWifi_Cor2_Expand"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sequence);
        photoTaken(c.photo);
        openFromAlbum(c.photo);
        EXPECT_TRUE(pm().*c.flag);
        EXPECT_TRUE(game->engine().sequencer().isRunning(c.sequence));
        tap(closeButton(c.photo));
        // The running sequence finds out in the next frame that its panel has left, so the flag is
        // read after one.
        frames(1);
        EXPECT_FALSE(pm().*c.flag) << "the panel has left, and the check stops the loop";
        pm().PanelMove_expand_2(6);
    }
}

// The draw decides exactly at the photo's chance: a draw equal to it asks, one above it does not.
TEST_F(Album, EveryPhotoAsksForAnInterstitialWithItsOwnChance) {
    std::map<int, std::uint64_t> seedFor; // the first seed whose first draw from 1 to 100 is the key
    // Tries seeds until the hundred possible draws have one each; emplace keeps the first seed
    // found for a value. The upper end of range is not drawn, hence 101.
    for (std::uint64_t seed = 1; seedFor.size() < 100; ++seed) {
        Random probe(seed);
        seedFor.emplace(probe.range(1, 101), seed);
    }
    for (int n = 0; n < kPhotos; ++n) {
        const int chance = ItemController::kPhotoChance[size_t(n)];
        // Tests both sides of the limit. Photo 15 has a chance of 40, so a draw of 40 asks and 41
        // does not. For a chance of 100 the second value cannot be drawn and is skipped.
        for (int draw : {chance, chance + 1}) {
            if (draw > 100) continue;
            SCOPED_TRACE("photo " + std::to_string(n) + ", draw " + std::to_string(draw));
            // Opening a photo already taken draws nothing, so the flag is cleared before each
            // call; the answer of the last draw is cleared on the next line.
            data().isSc[n] = false;
            it().isShowInterstitial = false;
            // Seeded just before the call. Another draw in between would use up the number wanted
            // here.
            random.reseed(seedFor.at(draw));
            // A tap would have set this object; the step behind it is called directly here.
            it().ScShotClickObj = cameraSpot(n);
            it().OnActiveScShotImage(n);
            EXPECT_TRUE(data().isSc[n]);
            EXPECT_EQ(it().percent_Interstitial, draw);
            EXPECT_EQ(it().isShowInterstitial, draw <= chance);
        }
    }
}

TEST_F(Album, TapsThatHitNothingChangeNothing) {
    // A point far outside the screen, so the search for a hit object comes back empty.
    game->engine().setTapPosition({-10000, -10000});
    it().ScShot_Image();
    EXPECT_EQ(it().ScShotClickObj, nullptr);
    EXPECT_TRUE(audio.take().empty());
    for (int n = 0; n < kPhotos; ++n) EXPECT_EQ(panel(n)->localPosition(), (Vec3{-1500, 0, 0})) << n;
}

TEST_F(Album, ACloseTapThatHitsNothingStillBringsBackTheFrames) {
    photoTaken(2);
    openFromAlbum(2);
    audio.take();
    game->engine().setTapPosition({-10000, -10000});
    // Without a hit the close cannot tell which photo is meant. It still plays its sound and
    // restores the frames, but moves no panel.
    it().PanelMove_ScShot_batubutton_1();
    EXPECT_EQ(audio.take(), (std::vector<std::string>{"SE_006"}));
    for (SceneObject* frame : it().ScShotClickObjs_waku) EXPECT_TRUE(frame->activeSelf());
    EXPECT_EQ(it().ClickScShot_batubutton, nullptr);
    EXPECT_EQ(panel(2)->localPosition(), (Vec3{0, -40, 0})) << "the photo stays open";
}

TEST_F(Album, NumbersOutsideTheAlbumAreIgnored) {
    const GameData record = data();
    std::vector<bool> marks = activeFlags(it().ScShotClickObjs_camera);
    std::vector<bool> overlays = activeFlags(it().ScShotClickObjs_clear);
    // One below the first photo, one above the last, and one far above.
    for (int n : {-1, 32, 68}) {
        it().OnActiveScShotImage(n);
        it().Use_ScShot(n);
        it().PanelMove_ScShot_batubutton_2(n);
    }
    EXPECT_EQ(data(), record);
    EXPECT_EQ(activeFlags(it().ScShotClickObjs_camera), marks);
    EXPECT_EQ(activeFlags(it().ScShotClickObjs_clear), overlays);
    for (int n = 0; n < kPhotos; ++n) EXPECT_EQ(panel(n)->localPosition(), (Vec3{-1500, 0, 0})) << n;
}

TEST_F(Album, ScreenShotHintOffersEveryMarkAndHidesEveryOverlay) {
    for (int n = 0; n < kPhotos; ++n) {
        // Marks start on for even photos and off for odd ones, so neither leaving them nor
        // flipping them would pass.
        it().ScShotClickObjs_camera[size_t(n)]->setActive(n % 2 == 0);
        it().Use_ScShot(n);
    }
    it().ScreenShotHint();
    for (int n = 0; n < kPhotos; ++n) {
        EXPECT_TRUE(it().ScShotClickObjs_camera[size_t(n)]->activeSelf()) << n;
        EXPECT_FALSE(it().ScShotClickObjs_clear[size_t(n)]->activeSelf()) << n;
    }
}

TEST_F(Album, DelScShotForgetsEveryPhotoAndSaves) {
    // Each call saves, so the file holds the 32 photos as taken before they are deleted.
    for (int n = 0; n < kPhotos; ++n) photoTaken(n);
    it().Del_ScShot();
    GameData saved;
    // Read from the file: clearing the flags in memory without saving would fail here.
    ASSERT_TRUE(parseGameData(saveText(), saved).ok);
    for (int n = 0; n < kPhotos; ++n) EXPECT_FALSE(saved.isSc[n]) << n;
}

// --- The judges mark their photos; the text-wheel judges also take their marks away at once

TEST_F(Album, EveryJudgeMarksTheMysterysPhotosAndTheTextWheelsHideTheirMarks) {
    // A row lists the marks that must be gone as soon as the judge returns. An empty list does not
    // mean that the marks stay for good, since the clear sequence may take them later.
    struct Case {
        int mystery;
        std::vector<std::string> answer; // the wheels as a fresh game leaves them; empty: no wheels
        std::vector<int> marksHidden;
    };
    const std::vector<Case> kCases = {
        {0, {"A", "A", "A", "A"}, {0}},
        {2, {"0", "0", "0", "0"}, {}},
        {3, {}, {}},
        {4, {"0", "0", "0", "0"}, {}},
        {6, {"0", "0", "0", "0", "0"}, {}},
        {7, {"0", "0", "0"}, {10}},
        {8, {"0", "0", "0", "0", "0"}, {}},
        {9, {"0", "0", "0", "0"}, {}},
        {11, {"0", "0", "0", "0"}, {14}},
        {12, {"0", "0", "0", "0"}, {}},
        {13, {"0", "0", "0", "0"}, {}},
        {14, {"r", "r", "r", "r"}, {24, 25, 26, 27}},
        {15, {"0", "0", "0"}, {}},
        {17, {"0", "0", "0", "0"}, {}},
    };
    // Every prerequisite met, so only the wheels decide.
    for (int item : {2, 7, 12, 14}) data().AfterUseImage[item] = true;
    data().isGreenSealed_Comp = true;
    for (const Case& c : kCases) {
        SCOPED_TRACE("M" + std::to_string(c.mystery));
        if (!c.answer.empty()) {
            std::string error;
            // Makes the wheels' present position the answer, so the judge accepts it without a
            // wheel being turned.
            ASSERT_TRUE(game->puzzles().SetAnswer(c.mystery, c.answer, error)) << error;
        }
        // Earlier judges have changed both lists, so overlays are switched off and marks on before
        // each case.
        for (int n = 0; n < kPhotos; ++n) {
            it().ScShotClickObjs_clear[size_t(n)]->setActive(false);
            it().ScShotClickObjs_camera[size_t(n)]->setActive(true);
        }
        game->puzzles().ClearJudge(c.mystery);
        ASSERT_TRUE(data().isClear_m[c.mystery]);
        for (int n = 0; n < kPhotos; ++n) {
            // The mystery table gives the overlays to expect: for M14 these are photos 24 to 27,
            // whose marks also go at once. For M12 they are 15 to 18, whose marks are still there
            // at this moment.
            const bool own = ItemController::kPhotoMystery[size_t(n)] == c.mystery;
            const bool hidden =
                std::find(c.marksHidden.begin(), c.marksHidden.end(), n) != c.marksHidden.end();
            EXPECT_EQ(it().ScShotClickObjs_clear[size_t(n)]->activeSelf(), own) << "overlay " << n;
            EXPECT_EQ(it().ScShotClickObjs_camera[size_t(n)]->activeSelf(), !hidden) << "camera mark " << n;
        }
        // 90 frames are one and a half seconds.
        frames(90); // the clear sequence ends before the next judge
    }
}

// The clear flow takes the marks of a solved mystery away once its sequence has run.
TEST_F(Album, SolvingM4TakesItsThreeMarksAwayWhenTheClearSequenceRuns) {
    std::string error;
    ASSERT_TRUE(game->puzzles().SetAnswer(4, {"0", "0", "0", "0"}, error)) << error;
    game->puzzles().ClearJudge(4);
    // The judge has returned but the sequence has not run yet, so the three marks are still
    // offered.
    for (int n : {4, 5, 6}) EXPECT_TRUE(it().ScShotClickObjs_camera[size_t(n)]->activeSelf()) << n;
    // 65 frames are just over one second, enough for the sequence to reach the step that hides the
    // marks.
    frames(65);
    for (int n : {4, 5, 6}) EXPECT_FALSE(it().ScShotClickObjs_camera[size_t(n)]->activeSelf()) << n;
    // Photo 7 belongs to mystery 5, which is unsolved, so its mark must stay.
    EXPECT_TRUE(it().ScShotClickObjs_camera[7]->activeSelf());
}

} // namespace
} // namespace terminus
