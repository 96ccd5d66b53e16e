#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "game/validation.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

struct Validation : testing::GameFixture {
    ItemController& items() { return game->items(); }
    // Puts item n on slot s as a pickup would leave it.
    void hold(int n, int s) {
        items().itemObj[size_t(n)]->setWorldPosition(items().itemBoxObj[size_t(s)]->worldPosition());
        items().isitemBoxFulls[size_t(s)] = true;
        data().getImage[n] = true;
    }
    std::string broken(bool recordHandMade = false) {
        std::string all;
        for (const auto& b : checkInvariants(*game, recordHandMade)) all += b + "\n";
        return all;
    }
};

TEST_F(Validation, APlayedGameHoldsEveryRule) {
    EXPECT_EQ(broken(), "");
    hold(0, 0);
    hold(1, 1);
    game->panels().AllUI_true();
    items().isUseItems[1] = true;
    EXPECT_EQ(broken(), "");
    game->panels().AllUI_false();
    EXPECT_EQ(broken(), "");
}

TEST_F(Validation, EachBrokenRuleIsNamed) {
    struct Case {
        const char* what;
        std::function<void(Validation&)> breakIt;
        const char* says;
    };
    const Case cases[] = {
        {"gap", [](Validation& v) { v.hold(0, 1); }, "gap before slot 1"},
        {"two icons on one slot",
         [](Validation& v) {
             v.hold(0, 0);
             v.hold(1, 0);
         },
         "slot 0 holds two icons: item 000 and item 001"},
        {"a full flag with no icon", [](Validation& v) { v.items().isitemBoxFulls[0] = true; },
         "slot 0 is marked full but no icon stands on it"},
        {"an icon on a slot marked empty",
         [](Validation& v) {
             v.hold(2, 0);
             v.items().isitemBoxFulls[0] = false;
         },
         "slot 0 has an icon but is marked empty"},
        {"picked up but lost", [](Validation& v) { v.data().getImage[3] = true; },
         "item 003 was picked up and not used, but is not in the box"},
        {"used up but still held",
         [](Validation& v) {
             v.hold(4, 0);
             v.data().AfterUseImage[4] = true;
         },
         "item 004 is in the box but was never picked up or is used up"},
        {"two selected",
         [](Validation& v) {
             v.items().isUseItems[0] = true;
             v.items().isUseItems[7] = true;
         },
         "2 items are selected at once"},
        {"half the chrome",
         [](Validation& v) {
             v.game->panels().AllUI_true();
             v.game->panels().Menu_icon->setActive(false);
         },
         "the chrome is half shown: 12 of 13 pieces"},
    };
    for (const Case& c : cases) {
        Validation& v = *this;
        game.reset();
        game = std::make_unique<Game>(services);
        game->start();
        ASSERT_EQ(broken(), "") << c.what;
        c.breakIt(v);
        EXPECT_NE(broken().find(c.says), std::string::npos) << c.what << ": " << broken();
    }
}

TEST_F(Validation, MoreThanTheObtainableItemsHeld) {
    for (int i = 0; i < 27; ++i) hold(30 + i, i); // icons of items nobody can pick up
    EXPECT_NE(broken(true).find("27 items held, more than the 26 there are"), std::string::npos)
        << broken(true);
}

TEST_F(Validation, HandMadeRecordsSkipOnlyTheHoldings) {
    data().getImage[3] = true;
    EXPECT_EQ(broken(true), "");
    items().isUseItems[0] = items().isUseItems[1] = true;
    EXPECT_NE(broken(true), "");
}

// The slot or item number a member of the item box is about, or -1 for any other member.
int itemBoxMember(const SaveField& field) {
    for (const char* family : {"isFull", "getImage", "AfterUseImage", "itemPos"})
        if (field.key.starts_with(family)) return std::stoi(field.key.substr(std::strlen(family)));
    return -1;
}

// Saves from real play, each with one member of the item box given a value of the wrong type (a slot
// flag, a pickup or used-up flag, an item's place with a number beyond range), one member after the
// other: the game that starts on it keeps every rule, holds what it would have held from the whole save,
// and says which member it could not read. In items_held_and_used.txt items 005, 006 and 008 stand on
// slots 0 to 2 and the used items kept the places of held ones; in last_item_used.txt item 008 was used
// up from the last slot, so nothing stands on its old place.
struct MistypedSave : testing::GameFixture {
    GameData bootOn(const std::string& save) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "player.txt", std::ios::binary) << save;
        log.entries.clear();
        boot();
        return data();
    }

    std::string broken() {
        std::string all;
        for (const auto& b : checkInvariants(*game)) all += b + "\n";
        return all;
    }

    void eachMemberMistyped(const char* fixture) {
        std::ifstream in(std::filesystem::path(TERMINUS_FIXTURES_DIR) / "saves" / fixture, std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(whole.empty()) << fixture;
        const GameData want = bootOn(whole);
        ASSERT_EQ(broken(), "");
        for (const SaveField& field : saveFields()) {
            const int n = itemBoxMember(field);
            // Items no one can pick up keep their defaults whatever is lost.
            if (n < 0 || (!field.key.starts_with("isFull") && n >= ItemController::kObtainable)) continue;
            SCOPED_TRACE(std::string(fixture) + ", " + field.key);
            std::string save = whole;
            const std::size_t at = save.find(field.jsonKey) + field.jsonKey.size();
            const bool vector = field.kind == FieldKind::Vec3;
            const std::size_t end = vector ? save.find('}', at) + 1 : save.find_first_of(",}", at);
            save.replace(at, end - at, vector ? R"({"x":1e309,"y":0,"z":0})" : "1");

            const GameData got = bootOn(save);
            EXPECT_EQ(broken(), "");
            EXPECT_TRUE(std::ranges::any_of(log.entries, [&](const LogEntry& e) {
                return e.text.find(": " + field.key + ": expected") != std::string::npos;
            }));
            // Every member as the whole save gave it; the lost place of an item only where it counts, on
            // its slot, and as the box compares places.
            for (const SaveField& other : saveFields()) {
                if (&other != &field || !vector) {
                    EXPECT_EQ(fieldToJson(got, other), fieldToJson(want, other)) << other.key;
                }
            }
            if (vector && want.getImage[n] && !want.AfterUseImage[n]) {
                EXPECT_TRUE(samePosition(got.itemPos[n], want.itemPos[n]));
            }
        }
    }
};

TEST_F(MistypedSave, ItemsHeldAndUsedUpAreRebuiltFromTheRest) {
    eachMemberMistyped("items_held_and_used.txt");
}

TEST_F(MistypedSave, AnItemUsedUpFromTheLastSlotIsRebuiltFromTheRest) {
    eachMemberMistyped("last_item_used.txt");
}

TEST(SaveText, LoadsAndWritesBackTheSameOrSaysWhy) {
    GameData record;
    record.isClear_m[3] = true;
    record.itemPos[5] = {-385.5f, 785, 0};
    std::string good;
    serializeGameData(record, good);
    EXPECT_EQ(checkSaveText(good), "");

    std::string mistyped = good;
    mistyped.replace(mistyped.find("\"isClear_m3\":true"), 17, "\"isClear_m3\":1");
    std::string spaced = good;
    spaced.insert(1, " ");
    const std::pair<std::string, std::string> cases[] = {
        {"[1,2]", "the save does not load"},
        {good.substr(0, good.size() / 2), "the save does not load"},
        {mistyped, "loads with a warning"},
        {spaced, "does not write back to the same text"},
    };
    for (const auto& [text, says] : cases)
        EXPECT_NE(checkSaveText(text).find(says), std::string::npos)
            << text.substr(0, 40) << ": " << checkSaveText(text);
}

} // namespace
} // namespace terminus
