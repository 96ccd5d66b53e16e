/*
 * Checks that a press on a link hands its configured address to the opener once, and that bad
 * settings are logged without losing the good ones. A settings text goes through LoadAddresses
 * into a URLManager, and recorders for the log and the opener show what came out. The first tests
 * use settings held in memory, later ones the shipped links.txt, a started game's title buttons
 * and a script. The recorders keep adding entries until they are emptied, so the tests clear them
 * between steps to tie an entry to the press that caused it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "automation/script.hpp"
#include "game/game.hpp"
#include "links/url_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// Files held in memory; the links only ever read.
class MemoryFiles : public FileSystem {
public:
    std::map<std::string, std::string> files;
    bool exists(const std::string& path) override { return files.count(path) != 0; }
    // The size argument is ignored. The failure text carries the path because the test for a file
    // that cannot be opened looks for it in the log.
    FileResult readFile(const std::string& path, std::string& out, std::size_t) override {
        auto it = files.find(path);
        if (it == files.end()) return FileResult::failure("cannot open " + path + ": No such file");
        out = it->second;
        return FileResult::success();
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        error = FileResult::failure("read-only: " + path);
        return nullptr;
    }
    FileResult rename(const std::string&, const std::string&) override {
        return FileResult::failure("read-only");
    }
    FileResult remove(const std::string&) override { return FileResult::failure("read-only"); }
    FileResult list(const std::string&, std::vector<std::string>&) override {
        return FileResult::failure("read-only");
    }
    FileResult syncDirectory(const std::string&) override { return FileResult::failure("read-only"); }
    FileResult makeDirectories(const std::string&) override { return FileResult::failure("read-only"); }
};

// The log and the opener are declared before the manager, since members are built in declaration
// order and the manager is constructed from both.
struct Links : ::testing::Test {
    MemoryFiles files;
    RecordingLog log;
    RecordingUrlOpener opener;
    URLManager links{&opener, log};

    // May be called repeatedly in one test: it overwrites the same entry and loads it into the
    // same manager.
    void load(const std::string& text) {
        files.files["links.txt"] = text;
        links.LoadAddresses(files, "links.txt");
    }
    // Empties the log as it reads, so a second call returns just what was logged since the first.
    // Entries of other levels are dropped along the way.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& e : log.take())
            if (e.level == LogLevel::Error) out.push_back(e.text);
        return out;
    }
    // Presses in key order, so the recorded addresses and errors can be compared by position.
    void clickAll() {
        links.Click_URL1();
        links.Click_URL2();
        links.Click_URL3();
        links.Click_URL4();
    }
};

TEST_F(Links, EachOperationOpensItsOwnAddressOncePerPress) {
    // The text mixes a comment, a blank line, a carriage return, spaces around key and value, and
    // keys out of order; none of these may reach an address or shift it to another link.
    load("# comment\n\nURL3=https://c.example.com/3\r\n  URL1 = https://a.example.com/1  \n"
         "URL4=https://d.example.com/4?l=ja\nURL2=http://b.example.com/2\n");
    EXPECT_TRUE(errors().empty());
    struct Case {
        void (URLManager::*click)();
        const char* address;
    } cases[] = {
        {&URLManager::Click_URL1, "https://a.example.com/1"},
        {&URLManager::Click_URL2, "http://b.example.com/2"},
        {&URLManager::Click_URL3, "https://c.example.com/3"},
        {&URLManager::Click_URL4, "https://d.example.com/4?l=ja"},
    };
    for (const auto& c : cases) {
        (links.*c.click)();
        EXPECT_EQ(opener.opened, (std::vector<std::string>{c.address}));
        (links.*c.click)();
        // The second press must add an entry: an address is opened again even if it was the last
        // one opened.
        EXPECT_EQ(opener.opened.size(), 2u) << c.address;
        opener.opened.clear();
    }
    // The load's entries were already taken by errors() above, so this covers the eight presses.
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Links, AnAddressGoesToTheOpenerWhole) {
    // Characters a shell would act on are ordinary characters of an address to the opener.
    const std::string address = "https://a.example.com/p?q=1&r='x';$(y)|`z`";
    // The address has an '=' of its own, so the key has to end at the first one in the line.
    load("URL1=" + address + "\n");
    links.Click_URL1();
    EXPECT_EQ(opener.opened, (std::vector<std::string>{address}));
}

// The bad line is placed second in the text, which is why the expected messages say "links.txt:2".
TEST_F(Links, BadLinesAreReportedWithTheirPlaceAndTheGoodOnesKept) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"URL2", "links.txt:2: expected KEY=VALUE, got \"URL2\""},
        {"URL5=https://e.example.com", "links.txt:2: unknown key \"URL5\""},
        {"URL2=", "links.txt:2: URL2 is not an http or https address"},
        {"URL2=ftp://b.example.com", "links.txt:2: URL2 is not an http or https address"},
        {"URL2=https://", "links.txt:2: URL2 is not an http or https address"},
        {"URL2=https://b.example.com/a b", "links.txt:2: URL2 is not an http or https address"},
        {"URL2=javascript:alert(1)", "links.txt:2: URL2 is not an http or https address"},
        {"URL1=https://other.example.com", "links.txt:2: URL1 is given twice; the first stays"},
    };
    for (const auto& c : cases) {
        load(std::string("URL1=https://a.example.com\n") + c.line +
             "\nURL3=https://c.example.com\nURL4=https://d.example.com\n");
        std::vector<std::string> e = errors();
        ASSERT_FALSE(e.empty()) << c.line;
        // Just the first error is compared, because URL2 ends up without an address and that may
        // be reported after the bad line.
        EXPECT_NE(e.front().find(c.error), std::string::npos) << c.line << " gave: " << e.front();
        clickAll();
        // Three addresses from four presses: URL2 opens nothing, even in the last case, where the
        // bad line repeats URL1 and URL2 is absent.
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://a.example.com", "https://c.example.com",
                                                           "https://d.example.com"}))
            << c.line;
        opener.opened.clear();
        // Pressing URL2 without an address logs an error; left in place, it would be the front
        // entry in the next round.
        log.take();
    }
}

TEST_F(Links, AMissingFileLeavesEveryLinkWithoutAPageAndNothingBreaks) {
    links.LoadAddresses(files, "nowhere/links.txt");
    std::vector<std::string> e = errors();
    // One error for the whole file, not a further one for each key that got no address.
    ASSERT_EQ(e.size(), 1u);
    EXPECT_NE(e[0].find("cannot open nowhere/links.txt"), std::string::npos) << e[0];
    clickAll();
    EXPECT_TRUE(opener.opened.empty());
    e = errors();
    ASSERT_EQ(e.size(), 4u);
    // Index 2 is the third press, and the message names the path that was given to LoadAddresses.
    EXPECT_NE(e[2].find("URL3 has no address (see nowhere/links.txt)"), std::string::npos) << e[2];
}

TEST_F(Links, AMissingKeyIsReportedAtLoad) {
    load("URL1=https://a.example.com\nURL2=https://b.example.com\nURL4=https://d.example.com\n");
    EXPECT_EQ(errors(), (std::vector<std::string>{"links.txt: no address for URL3"}));
}

TEST(LinksWithoutOpener, APlatformWithoutAnOpenerOnlyLogs) {
    MemoryFiles files;
    RecordingLog log;
    files.files["l.txt"] = "URL1=https://a.example.com\n";
    URLManager links(nullptr, log);
    links.LoadAddresses(files, "l.txt");
    // The file gives URL1 alone, so the load reports the other keys; dropping that leaves the
    // press's own entry to search.
    log.take();
    links.Click_URL1();
    EXPECT_TRUE(log.contains("cannot open https://a.example.com"));
}

// --- The shipped addresses, through the title's buttons ---------------------------------------------

TEST(LinksShipped, TheSettingsFileGivesFourDistinctWebAddresses) {
    PosixFileSystem files;
    RecordingLog log;
    URLManager links(nullptr, log);
    links.LoadAddresses(files, defaultAssetsDirectory() + "/links.txt");
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.entries.empty()) << log.entries.front().text;
    std::set<std::string> seen;
    for (int i = 0; i < URLManager::kLinks; ++i) {
        EXPECT_TRUE(URLManager::IsWebAddress(links.address(i))) << i;
        // rfind with position 0 tests the prefix. This is stricter than the loader, which accepts
        // http as well.
        EXPECT_EQ(links.address(i).rfind("https://", 0), 0u) << links.address(i);
        seen.insert(links.address(i));
    }
    // The set drops duplicates, so four entries mean that no two links share an address.
    EXPECT_EQ(seen.size(), 4u);
}

struct LinksGame : ::testing::Test {
    std::filesystem::path dir;
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    RecordingUrlOpener urls;
    Services services;
    std::unique_ptr<Game> game;

    LinksGame() {
        // The folder is named after the running test, so tests do not share saves, and it is
        // removed first so that a save left by an interrupted run is not loaded.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-links-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.urls = &urls;
        services.dataDirectory = dir.string();
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        game = std::make_unique<Game>(services);
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        // Drops the sounds of the start-up, so that later checks hear the presses alone.
        audio.take();
    }
    ~LinksGame() override {
        // The game goes before its data folder. Left to member destruction, it would outlive the
        // folder, because members are destroyed after this body has run.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    std::string save() {
        std::string text;
        EXPECT_TRUE(files.readAll((dir / "player.txt").string(), text));
        return text;
    }
};

TEST_F(LinksGame, EachTitleButtonOpensExactlyItsAddressAndChangesNothing) {
    struct Case {
        const char* button;
        // zoomCase is the number the button passes to PanelMove_expand_2; link is the zero-based
        // index for address().
        int zoomCase;
        int link;
    } cases[] = {
        {"Riyoukiyaku_button", 149, 0},
        {"Privacy_button", 150, 1},
        {"X_button", 172, 2},
        {"Brambleton_icon", 173, 3},
    };
    // Done before the snapshot, so anything it changes in the save is already part of the text
    // compared later.
    game->panels().Title_UI_true();
    const std::string before = save();
    for (const auto& c : cases) {
        SceneObject* button = game->resolve(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        ASSERT_EQ(button->binding(), (Binding{"PanelManager.PanelMove_expand_2", c.zoomCase})) << c.button;
        log.take();
        SceneObject* hit = game->tap(Scene::screenCentre(*button, game->engine().screen()));
        // Comparing the object hit with the button shows that nothing else takes the tap at its
        // centre.
        ASSERT_EQ(hit, button) << c.button;
        EXPECT_EQ(urls.opened, (std::vector<std::string>{game->links().address(c.link)})) << c.button;
        urls.opened.clear();
        EXPECT_TRUE(audio.take().empty()) << c.button;
        EXPECT_TRUE(log.entries.empty()) << c.button;
        EXPECT_EQ(game->panels().cameraXpos, 0);
        EXPECT_EQ(game->panels().cameraYpos, 0);
        EXPECT_EQ(save(), before) << c.button;
    }
}

TEST(LinksScript, PrintUrlsReportsEachPressOnce) {
    PosixFileSystem files;
    RecordingLog log;
    // This manager presses nothing; it reads the shipped file to supply the expected addresses.
    URLManager shipped(nullptr, log);
    shipped.LoadAddresses(files, defaultAssetsDirectory() + "/links.txt");
    std::ostringstream out, err;
    int status = runScriptText("call PanelManager.PanelMove_expand_2 173\n"
                               "call PanelManager.PanelMove_expand_2 149\n"
                               "print urls\nprint urls\n",
                               "t.tscript", {}, out, err);
    ASSERT_EQ(status, kScriptOk) << err.str();
    // Addresses come in press order: 173 gives index 3, then 149 gives index 0. The second print
    // is empty because the first one used up the record.
    EXPECT_EQ(out.str(), "{\"urls\":[\"" + shipped.address(3) + "\",\"" + shipped.address(0) + "\"]}\n" +
                             "{\"urls\":[]}\n");
}

} // namespace
} // namespace terminus
