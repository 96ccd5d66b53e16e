/*
 * Drives the export and import of the save through the menu's second page of a running game, with
 * a recorder standing in for the front end's file work. Buttons are tapped at their place on
 * screen, so one that is missing or hidden fails a test just as a wrong result does. Game state
 * goes through the store into player.txt, which the tests read back or let a second boot load. The
 * game's answers to the player are read from the save notice, which is closed between rounds.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/save_notice.hpp"
#include "game/save_transfer.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened gives an empty string and no failure.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The menu's second page with the front end's file work recorded.
struct SaveTransferTest : testing::GameFixture {
    // The services are given only its address, so the same recorder gathers the requests of each
    // game a test boots.
    RecordingSaveFiles saveFiles;

    SaveTransferTest() {
        services.saveFiles = &saveFiles;
        boot();
    }
    // Opens the menu and its second page as the player does, then taps `button` where it is on screen.
    void tapOnMoreOptions(const std::string& button) {
        // The frames after the first two taps let each page come in before centre() looks for the
        // next button on it. The last tap gets none, so a test sees what the tap itself did.
        game->tap(centre("Menu_icon"));
        frames(60);
        game->tap(centre("Menu_more_button"));
        frames(60);
        game->tap(centre(button));
    }
    // Looks the name up anew at each call. A missing or inactive object is reported without ending
    // the test, and a missing one gives Vec2{}, where the tap then lands.
    Vec2 centre(const std::string& name) {
        SceneObject* o = game->resolve(name);
        EXPECT_NE(o, nullptr) << name;
        EXPECT_TRUE(o && o->activeInHierarchy()) << name << " is not on the screen";
        return o ? Scene::screenCentre(*o, game->engine().screen()) : Vec2{};
    }
    // Empty when the notice is hidden and also when it has no text, so finding the expected words
    // proves that the notice is showing too.
    std::string notice() {
        SceneObject* n = game->saveNotice().Save_notice;
        SceneObject* words = game->saveNotice().Save_notice_text;
        return n->activeSelf() && words->text() ? *words->text() : "";
    }
    void startPlaying() {
        game->tap(centre("Start_button"));
        frames(240);
    }
};

TEST_F(SaveTransferTest, ExportHandsOverTheSaveFileAsTheGameWritesIt) {
    startPlaying();
    data().getImage[6] = true;
    // The file has to be written first, since the offered text is compared with what is on disk.
    game->store().Save();
    tapOnMoreOptions("Save_export_button");
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(saveFiles.offered.size(), 1u);
    EXPECT_EQ(saveFiles.offered[0], readText(dir / "player.txt"));
    EXPECT_EQ(saveFiles.asked, 0);
}

TEST_F(SaveTransferTest, ImportAsksForAFileAndAGoodOneIsTheGameAfterTheRestart) {
    startPlaying();
    tapOnMoreOptions("Save_import_button");
    // The tap only asks for a file. The text comes back through importSave, which the test calls
    // itself in the front end's place.
    EXPECT_EQ(saveFiles.asked, 1);
    EXPECT_TRUE(saveFiles.offered.empty());

    // Two flags this test never sets in the running game, so finding them after the boot shows
    // that they came from the imported text.
    GameData brought;
    brought.isClear_m[0] = true;
    brought.getImage[6] = true;
    std::string text;
    serializeGameData(brought, text);
    // An empty string means the text was accepted; a refusal returns its reason, as the next test
    // checks.
    EXPECT_EQ(game->importSave(text), "");
    boot();
    EXPECT_TRUE(data().isClear_m[0]);
    EXPECT_TRUE(data().getImage[6]);
    EXPECT_NE(readText(dir / "player.txt").find(R"("isClear_m0":true)"), std::string::npos);
}

TEST_F(SaveTransferTest, AFileThatIsNotASaveIsRefusedOnScreenAndTheGameGoesOn) {
    startPlaying();
    data().getImage[6] = true;
    game->store().Save();
    const std::string before = readText(dir / "player.txt");
    // In order: nothing at all, a record cut off inside a value, well-formed JSON that is a list
    // and not an object, and text that is no JSON.
    for (const char* text : {"", "{\"isClear_m0\":tr", "[1,2,3]", "<html>not a save</html>"}) {
        SCOPED_TRACE(text);
        std::string why = game->importSave(text);
        EXPECT_FALSE(why.empty());
        EXPECT_NE(notice().find("not a save the game can read"), std::string::npos) << notice();
        EXPECT_NE(notice().find("Your game is as it was."), std::string::npos) << notice();
        // Disk and memory are checked apart, as a refusal must neither rewrite player.txt nor
        // change the running game's data.
        EXPECT_EQ(readText(dir / "player.txt"), before);
        EXPECT_TRUE(data().getImage[6]);
        // Closed so that the next round cannot read this round's notice as its own.
        game->saveNotice().Close();
    }
}

TEST_F(SaveTransferTest, WithoutAFrontEndForFilesTheButtonsSaySo) {
    services.saveFiles = nullptr;
    boot();
    startPlaying();
    for (const char* button : {"Save_export_button", "Save_import_button"}) {
        SCOPED_TRACE(button);
        tapOnMoreOptions(button);
        EXPECT_EQ(notice(), "Saves cannot be moved to or from files here.");
        game->saveNotice().Close();
        // Goes back through both pages, because the next round starts by tapping Menu_icon and
        // centre() wants it on screen.
        game->tap(centre("More_back_button"));
        frames(60);
        game->tap(centre("Menu_close_button"));
        frames(60);
    }
}

// The notice answering Export the save lies clear of the page's own buttons, and its words and its
// "Tap to close" stay inside the board's cream line, 48 units in from its edge.
TEST_F(SaveTransferTest, TheNoticeLeavesThePageItAnswersInViewAndKeepsItsWordsInItsFrame) {
    services.saveFiles = nullptr;
    boot();
    startPlaying();
    tapOnMoreOptions("Save_export_button");
    const ScreenMapping& screen = game->engine().screen();
    struct Box {
        float left, top, right, bottom;
    };
    // Edges in screen pixels. The inset is given in canvas units and scaled: at 2 pixels to the
    // unit, 48 takes 96 pixels off each side.
    auto box = [&](const SceneObject& o, float inset = 0) {
        const Vec2 c = Scene::screenCentre(o, screen), z = Scene::screenSize(o, screen);
        const float in = inset * screen.pixelsPerCanvasUnit();
        return Box{c.x - z.x / 2 + in, c.y - z.y / 2 + in, c.x + z.x / 2 - in, c.y + z.y / 2 - in};
    };
    SceneObject* notice = game->saveNotice().Save_notice;
    ASSERT_TRUE(notice->activeInHierarchy());
    const Box board = box(*notice), inner = box(*notice, 48);
    for (const SceneObject* o : game->resolve("Slider104")->children()) {
        if (!o->activeSelf() || !o->binding()) continue;
        const Box b = box(*o);
        // Two boxes are apart when one ends before the other begins on either axis; edges that
        // just touch count as apart.
        EXPECT_TRUE(b.right <= board.left || b.left >= board.right || b.bottom <= board.top ||
                    b.top >= board.bottom)
            << o->name() << " lies under the notice";
    }
    for (const char* name : {"Save_notice_text", "Save_notice_close"}) {
        const Box b = box(*game->resolve(name));
        EXPECT_TRUE(b.left >= inner.left && b.right <= inner.right && b.top >= inner.top &&
                    b.bottom <= inner.bottom)
            << name << " crosses the board's frame";
    }
}

} // namespace
} // namespace terminus
