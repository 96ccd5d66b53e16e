// The memo sheet outlives a restart: kept beside the save when the pad closes and when the app is
// paused, gone after the pad's own wipe and after a new game; a damaged file is kept aside and the pad
// starts white.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "memo/memo_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

namespace fs = std::filesystem;

struct MemoKept : testing::GameFixture {
    void openPad() { game->panels().PanelMove_expand_2(157); }
    void closePad() { game->panels().PanelMove_expand_2(158); }
    // A short stroke across the middle of the sheet, or `dy` below it.
    void scribble(float dy = 0) {
        Vec2 c = Scene::screenCentre(*game->memo().m_image, game->engine().screen());
        c.y += dy;
        game->press(c);
        for (int i = 1; i <= 10; ++i) {
            frames(1);
            game->drag({c.x + float(i) * 8, c.y + float(i) * 3});
        }
        game->release({c.x + 80, c.y + 30});
    }
    std::vector<std::uint32_t> sheet() { return game->memo().m_texture->pixels(); }
    static bool blank(const std::vector<std::uint32_t>& px) {
        return std::all_of(px.begin(), px.end(),
                           [](std::uint32_t p) { return p == MemoManager::kSheetWhite; });
    }
};

TEST_F(MemoKept, TheSheetComesBackAfterARestartWhenThePadClosedOrTheAppPaused) {
    for (bool byPause : {false, true}) {
        SCOPED_TRACE(byPause ? "paused" : "pad closed");
        fs::remove(dir / MemoManager::kSheetFile);
        boot();
        openPad();
        scribble();
        const auto drawn = sheet();
        ASSERT_FALSE(blank(drawn));
        if (byPause)
            game->pause(true);
        else
            closePad();
        EXPECT_TRUE(fs::exists(dir / MemoManager::kSheetFile));
        boot(); // a kill and a start
        EXPECT_EQ(sheet(), drawn);
    }
    // The pad's own wipe leaves nothing to come back.
    openPad();
    game->memo().ClearTexture();
    closePad();
    EXPECT_FALSE(fs::exists(dir / MemoManager::kSheetFile));
    boot();
    EXPECT_TRUE(blank(sheet()));
}

TEST_F(MemoKept, ANewGameStartsWithAWhiteSheet) {
    openPad();
    scribble();
    closePad();
    ASSERT_TRUE(fs::exists(dir / MemoManager::kSheetFile));
    game->panels().PanelMove_expand_2(153); // a new game confirmed
    EXPECT_TRUE(blank(sheet()));
    EXPECT_FALSE(fs::exists(dir / MemoManager::kSheetFile));
}

TEST_F(MemoKept, ADamagedOrForeignSheetIsKeptAsideAndThePadStartsWhite) {
    for (const std::string& damaged :
         {std::string("\x89PNG\r\n\x1a\n garbage"), std::string("not a picture")}) {
        std::ofstream(dir / MemoManager::kSheetFile, std::ios::binary) << damaged;
        log.entries.clear();
        boot();
        EXPECT_TRUE(blank(sheet()));
        EXPECT_FALSE(fs::exists(dir / MemoManager::kSheetFile));
        ASSERT_FALSE(log.entries.empty());
        EXPECT_NE(log.entries.back().text.find("kept aside as memo.png.corrupt-"), std::string::npos)
            << log.entries.back().text;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("memo.png.corrupt-")) fs::remove(e.path());
    }
}

// The real files, with memo.png refused by the system while `refuse` is set.
class RefusingFiles : public PosixFileSystem {
public:
    bool refuse = false;
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        if (refuse && path.ends_with(MemoManager::kSheetFile)) {
            out.clear();
            return FileResult::failure("cannot open " + path + ": Permission denied");
        }
        return PosixFileSystem::readFile(path, out, limit);
    }
};

// A sheet that will not read is still the player's ink: it is neither kept aside nor written over, and
// once it reads again it joins what was drawn meanwhile.
TEST_F(MemoKept, AnUnreadableSheetIsNeverWhitenedOnDisk) {
    RefusingFiles refusing;
    services.files = &refusing;
    boot();
    openPad();
    scribble();
    closePad();
    const auto first = sheet();
    const std::string kept = [&] {
        std::ifstream in(dir / MemoManager::kSheetFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    refusing.refuse = true;
    log.entries.clear();
    boot();
    EXPECT_TRUE(blank(sheet()));
    ASSERT_FALSE(log.entries.empty());
    EXPECT_NE(log.entries.back().text.find("left as it is"), std::string::npos) << log.entries.back().text;
    openPad();
    scribble(120);
    closePad();
    const auto second = sheet();
    game->pause(true);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_FALSE(e.path().filename().string().starts_with("memo.png.corrupt-")) << e.path();
    EXPECT_EQ(
        [&] {
            std::ifstream in(dir / MemoManager::kSheetFile, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }(),
        kept)
        << "the file holds the first ink still";

    refusing.refuse = false;
    game->pause(false);
    openPad();
    closePad();
    boot();
    const auto both = sheet();
    for (std::size_t i = 0; i < both.size(); ++i) {
        const bool inked = first[i] == MemoManager::kInkBlack || second[i] == MemoManager::kInkBlack;
        ASSERT_EQ(both[i] == MemoManager::kInkBlack, inked) << "pixel " << i;
    }
    game.reset(); // before the files it reads go
    services.files = &files;
}

} // namespace
} // namespace terminus