#include <gtest/gtest.h>

#include <functional>
#include <string>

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
