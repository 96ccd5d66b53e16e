/*
 * Runs a started game on its shipped content and checks the item box: start-up, pickups, paging,
 * selection, zoom panels, item uses and the sequences they start. The fixture owns a game over a
 * save folder of its own and records sounds and log lines. Tests act by a tap, a named operation
 * or a direct controller call, then compare the icons' world positions, the controller's slot
 * flags, the record in memory and the save on disk. Reading the sounds empties the recorder, so a
 * check covers what was played since the last reading. Table-driven tests boot afresh per row
 * where saves would interfere; restart() keeps the save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "inventory/item_use_table.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

using namespace item_uses;

// Scene names carry item numbers padded to three digits: 3 becomes "003", as in item_bool003.
std::string num3(int n) {
    return familyName("", n, 3);
}

// The name a sound effect is recorded under: 5 becomes "SE_005".
std::string effect(int n) {
    return familyName("SE_", n, 3);
}

// A started game on the shipped content, with the chrome shown as in play.
struct ItemsGame : ::testing::Test {
    std::filesystem::path dir;
    // The game reaches these through the pointers in services, so they are declared before it and
    // outlive it: members are destroyed in reverse order.
    PosixFileSystem files;
    RecordingLog log;
    Random random;
    AudioRecorder audio;
    AdSdk ads;
    Services services;
    std::unique_ptr<Game> game;

    ItemsGame() {
        // The process id keeps runs of several builds at once apart.
        dir = std::filesystem::temp_directory_path() /
              ("terminus-items-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        services.files = &files;
        services.log = &log;
        services.random = &random;
        services.ads = &ads;
        services.dataDirectory = dir.string();
        // Whatever outputs the game makes write to the one recorder, so sounds() sees them in a
        // single order. The lambda keeps this fixture's address, which holds because the fixture
        // outlives the game.
        services.makeAudioOutput = [this](const std::string& prefix) {
            return std::make_unique<RecordingAudioOutput>(audio, prefix);
        };
        boot();
    }
    ~ItemsGame() override {
        // The game goes before its folder, so no live game is left working on a deleted save.
        game.reset();
        std::filesystem::remove_all(dir);
    }
    // A fresh game: table rows must not see each other's saves.
    void boot() {
        // Same order as in the destructor: the old game must be gone before its save is deleted,
        // and the save before the new game reads the folder.
        game.reset();
        std::filesystem::remove_all(dir);
        restart();
    }
    // The app killed and started again on the same save.
    void restart() {
        // Needed although the next line replaces the pointer: make_unique builds the new game
        // before the assignment destroys the old one, so for a moment two games would share one
        // save.
        game.reset();
        game = std::make_unique<Game>(services);
        // A content error fails the test without stopping it. ASSERT is no choice here, as this
        // also runs from the constructor, where a fatal assertion's return does not compile.
        for (const auto& e : game->errors()) ADD_FAILURE() << e;
        game->start();
        pm().AllUI_true();
        pm().SetView(-1700, -1700);
        pm().SetArrows();
        // Drops what the start itself played and logged, so a test's first sounds() holds its own
        // effects alone.
        audio.take();
        log.take();
    }

    // Fetched through the game at every call, since boot() and restart() replace it. A reference
    // or SceneObject pointer kept across either of them dangles; look it up again.
    ItemController& it() { return game->items(); }
    PanelManager& pm() { return game->panels(); }
    GameData& data() { return *game->store().data; }
    Scene& scene() { return game->engine().scene(); }
    // A missing name is reported but null is still returned, so a caller that goes on to use the
    // object needs its own ASSERT_NE first.
    SceneObject* obj(const std::string& name) {
        SceneObject* o = scene().find(name);
        EXPECT_NE(o, nullptr) << "no scene object " << name;
        return o;
    }
    SceneObject* icon(int n) { return it().itemObj[size_t(n)]; }
    SceneObject* panel(int n) { return it().doubleClickObjs[size_t(n)]; }
    // Time passes in fixed steps of 1/60 s and nothing sleeps, so the timing tests do not depend
    // on the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) game->frame(1.0f / 60);
    }
    // Rounded to the nearest frame, so that a product a hair under a whole number does not lose
    // one: 0.9 s is 54 frames.
    void seconds(float s) { frames(int(std::lround(s * 60))); }
    // Empties the recorder. Call it and ignore the result to forget earlier effects before the
    // step under test.
    std::vector<std::string> sounds() { return audio.take(); }

    // The record as it is on disk.
    std::string saveText() {
        // With no save on disk the stream stays empty and the result is "".
        std::ifstream in(dir / "player.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    GameData saved() {
        // Parsed into a fresh record, so a value that is right in memory cannot hide one that was
        // not written.
        GameData d;
        parseGameData(saveText(), d);
        return d;
    }

    // A tap through the real input path at the object's centre; returns what it hit.
    SceneObject* tap(SceneObject* o) { return game->tap(Scene::screenCentre(*o, game->engine().screen())); }
    void call(const std::string& operation, std::optional<int> argument = std::nullopt) {
        // The fatal assertion leaves this helper alone; the test that called it goes on.
        auto error = game->engine().operations().call(operation, argument);
        ASSERT_FALSE(error) << *error;
    }

    // Puts item n into the first free slot as the pickup step does, without its sound, panel or tail.
    void hold(int n) {
        // InsertItemBox moves whatever clickItemImage points at, so the icon is set first. A free
        // slot is needed: with a full box the icon stays outside and would still be marked as
        // picked up below.
        it().clickItemImage = icon(n);
        it().InsertItemBox();
        // Taken after the insert, when the icon stands on its slot. The record and the controller
        // hold separate copies; the record's is what a restart has to go by.
        data().itemPos[n] = icon(n)->worldPosition();
        it().itemPos[size_t(n)] = data().itemPos[n];
        data().getImage[n] = true;
        game->store().Save();
    }
    // As a selection tap does: only item n stays selected.
    void select(int n) {
        // Clears the flags of all items but not their colours: an icon selected earlier stays
        // green until the game repaints it, so colour checks need real taps.
        for (size_t k = 0; k < ItemController::kItems; ++k) it().isUseItems[k] = false;
        it().isUseItems[size_t(n)] = true;
        icon(n)->setColor({0, 1, 0, 1});
    }
    // A routine of a later concern is started by name all the same: it runs when it exists (a method
    // has run already), and the miss is logged while it does not.
    bool startedByName(const std::string& name) {
        // Three answers in turn: a method that can be called counts as started, a sequence must be
        // running right now, and a name that is neither must stand quoted in the log. Ask before
        // frames pass, since a finished sequence no longer counts.
        const NamedRoutines& r = game->engine().routines();
        if (r.call(name)) return true;
        if (r.sequence(name)) return game->engine().sequencer().isRunning(name);
        return log.contains("\"" + name + "\"");
    }

    // The item standing on each slot up to the last occupied one: -1 for an empty slot, -2 for a slot
    // marked occupied that no icon stands on.
    std::vector<int> box() {
        // Slots holding item 0, nothing, nothing, 3 and 4 read {0, -1, -1, 3, 4}; an empty box
        // reads {}. Use it with the strip at x 0: itemBoxPos holds first-page positions while the
        // icons ride on the strip, so at -550 the icon of slot 5 would be read as standing on slot
        // 0.
        std::vector<int> out;
        for (size_t s = 0; s < ItemController::kSlots; ++s) {
            int here = -1;
            // Does not stop at the first match, so if two icons share a slot the higher number is
            // reported.
            for (int n = 0; n < ItemController::kItems; ++n)
                if (samePosition(icon(n)->worldPosition(), it().itemBoxPos[s])) here = n;
            if (it().isitemBoxFulls[s] && here < 0) here = -2;
            // The flag outranks the picture: an icon standing on a slot that is not marked
            // occupied is left out, so a forgotten flag shows up as a missing item.
            if (!it().isitemBoxFulls[s]) here = -1;
            out.push_back(here);
        }
        while (!out.empty() && out.back() == -1) out.pop_back();
        return out;
    }
    // What holds after every action: the save agrees with the box, at most one item is selected.
    void expectInvariants() {
        // The bools add up as 0 or 1. The slot flags below are compared with the record in memory;
        // a test that cares about the file reads saved() as well.
        int selected = 0;
        for (bool s : it().isUseItems) selected += s;
        EXPECT_LE(selected, 1);
        for (size_t s = 0; s < ItemController::kSlots; ++s)
            EXPECT_EQ(data().isFull[s], it().isitemBoxFulls[s]) << "slot " << s;
    }

    // Shows the place of a spot in the world (its pictures and its view) and taps it there.
    SceneObject* tapInWorld(SceneObject* spot) {
        // Walks up from the spot to the child of worldRoot that holds it, switching on everything
        // on the way, since a picture hidden at this point of the story would otherwise take no
        // tap.
        SceneObject* top = spot;
        for (SceneObject* a = spot; a && a != pm().worldRoot; a = a->parent()) {
            a->setActive(true);
            top = a;
        }
        // Moving the world by minus the holder's position brings the holder to the middle of the
        // screen: a holder at (9500, 1700) needs the view (-9500, -1700).
        pm().SetView(-top->localPosition().x, -top->localPosition().y);
        return tap(spot);
    }

    // 0 is the first page; each paging tap to the left takes off 55.
    float stripX() { return it().ItemBox->localPosition().x; }
};

// Where icons outside the box and closed zoom panels stand. Panels are compared by local position,
// which is exact; icons mostly by world position, through outside().
const Vec3 kOutside{-1500, 0, 0};

// World (-1500, 0, 0) as far as the canvas scale lets a world position be exact out there.
bool outside(const Vec3& world) {
    return std::fabs(world.x - kOutside.x) < 0.01f && std::fabs(world.y) < 0.01f && world.z == 0;
}

// --- Start-up and the box

TEST_F(ItemsGame, AFreshStartPlacesEveryIconOutsideTheBox) {
    // More items than slots, so the box can be full while icons still stand outside, which
    // AFullBoxMovesNoIcon relies on.
    EXPECT_EQ(it().itemBoxQuantity, 48);
    EXPECT_EQ(it().itemQuantity, 69);
    EXPECT_EQ(it().mysteryQuantity, 18);
    EXPECT_EQ(it().initialItem_posX, -1500);
    for (int n = 0; n < ItemController::kItems; ++n)
        EXPECT_TRUE(outside(icon(n)->worldPosition())) << num3(n);
    EXPECT_EQ(box(), std::vector<int>{});
    EXPECT_EQ(stripX(), 0);
}

TEST_F(ItemsGame, SlotsAreRecordedOnTheFirstPageAndNoneStandsAtXZero) {
    for (size_t s = 0; s < ItemController::kSlots; ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        ASSERT_EQ(it().itemBoxObj[s], obj("itemBox_" + std::to_string(s)));
        EXPECT_EQ(it().itemBoxPos[s], it().itemBoxObj[s]->worldPosition());
        EXPECT_NE(it().itemBoxPos[s].x, 0.0f);
        EXPECT_EQ(it().itemBoxObj[s]->parent(), it().ItemBox);
        // Slots stand 110 apart, so a paging tap of 55 is half a slot and two taps bring the next
        // slot into place.
        if (s > 0) {
            EXPECT_EQ(it().itemBoxObj[s]->localPosition().x - it().itemBoxObj[s - 1]->localPosition().x, 110);
        }
    }
}

TEST_F(ItemsGame, PickupsFillTheSlotsFromTheFirstAndUsesPackThem) {
    hold(5);
    hold(7);
    hold(9);
    EXPECT_EQ(box(), (std::vector<int>{5, 7, 9}));
    // Item 5 leaves slot 0, so 7 moves from slot 1 to 0 and 9 from 2 to 1. The new positions must
    // follow into the record and the file, or a restart would put the icons back on their old
    // slots.
    select(5);
    call("ItemController.Use_Item005");
    EXPECT_EQ(box(), (std::vector<int>{7, 9}));
    EXPECT_TRUE(samePosition(data().itemPos[7], it().itemBoxPos[0]));
    EXPECT_TRUE(samePosition(saved().itemPos[9], it().itemBoxPos[1]));
    expectInvariants();
}

TEST_F(ItemsGame, CompactionClosesAGapOneSlotPerPassLeftmostFirst) {
    for (int n : {0, 1, 2, 3, 4}) hold(n);
    // The slot is freed first and the icon moved away second: ResetItemBox finds the slot by the
    // icon standing on it, so the other order would leave the slot marked.
    for (int gone : {1, 2}) {
        it().ResetItemBox(gone);
        it().FrameoutItemImage(gone);
    }
    EXPECT_EQ(box(), (std::vector<int>{0, -1, -1, 3, 4}));
    // The gap is two slots wide, so one call must move items 3 and 4 twice each: 4 goes from slot
    // 4 to 3 to 2.
    it().EmptyItemBoxNum_1();
    EXPECT_EQ(box(), (std::vector<int>{0, 3, 4}));
    EXPECT_TRUE(samePosition(saved().itemPos[4], it().itemBoxPos[2]));
    expectInvariants();
}

TEST_F(ItemsGame, ASlotMarkedWithoutAnIconStopsTheCompaction) {
    hold(0);
    hold(1);
    hold(2);
    it().ResetItemBox(0);
    it().FrameoutItemImage(0);
    icon(1)->setWorldPosition(kOutside); // slot 1 stays marked, with nothing on it
    // Slot 0 is free, slot 1 is marked but bare, slot 2 holds item 2. There is no icon on slot 1
    // to move into the gap, and the pass must end there instead of pulling item 2 past the marked
    // slot.
    it().EmptyItemBoxNum_1();
    EXPECT_EQ(box(), (std::vector<int>{-1, -2, 2}));
}

TEST_F(ItemsGame, ResetItemBoxFindsNoSlotForAnIconOutsideTheBox) {
    hold(3);
    // Item 4 stands outside the box, and 69 is one past the last item number. Neither may free the
    // slot of item 3.
    it().ResetItemBox(4);
    it().ResetItemBox(69);
    EXPECT_EQ(box(), std::vector<int>{3});
}

TEST_F(ItemsGame, AFullBoxMovesNoIcon) {
    for (int n = 0; n < ItemController::kSlots; ++n) hold(n);
    // InsertItemBox is called directly, as hold() would go on to mark item 60 as picked up.
    it().clickItemImage = icon(60);
    it().InsertItemBox();
    EXPECT_TRUE(outside(icon(60)->worldPosition()));
    EXPECT_EQ(box().size(), size_t(ItemController::kSlots));
}

TEST_F(ItemsGame, ARestartPutsHeldIconsOnTheirSlotsAndUsedUpIconsOffScreen) {
    hold(14);
    hold(16);
    hold(21);
    select(16);
    call("ItemController.Use_Item016");
    // Copied as values, because restart() destroys the game these positions come from.
    const Vec3 slot0 = it().itemBoxPos[0], slot1 = it().itemBoxPos[1];
    restart();
    // Using up 16 moved 21 from slot 2 to slot 1 before the restart, so the save must bring back
    // the packed order and not the order of pickup.
    EXPECT_EQ(box(), (std::vector<int>{14, 21}));
    EXPECT_TRUE(samePosition(icon(14)->worldPosition(), slot0));
    EXPECT_TRUE(samePosition(icon(21)->worldPosition(), slot1));
    EXPECT_EQ(icon(16)->localPosition(), kOutside);
    // Items 16 and 21 are both saved with the position of slot 1, so this flag is what tells a
    // start which icon no longer belongs there.
    EXPECT_TRUE(data().AfterUseImage[16]);
    // The start writes the positions back: the save keeps the used-up icon's last slot.
    EXPECT_TRUE(samePosition(saved().itemPos[16], slot1));
    for (bool s : it().isUseItems) EXPECT_FALSE(s);
}

// --- Pickup

// Where each obtainable item is taken: the view the hints send the player to, or the picture's holder
// while that picture has no view yet, or the zoom panel of the item it comes out of.
struct Place {
    int item;
    const char* place; // a view picture, a holder, or a zoom panel
};
// The place has to be the exact name of an object above the pickup spot. Three items come out of
// another item's zoom panel: 11 out of 10, 12 out of 11 and 24 out of 23.
constexpr Place kPickupPlaces[] = {
    {0, "View_m4300_m3400"},    {1, "View_m4300_m3400"},   {2, "Pic_R1_12"},
    {3, "View_m13400_m3400"},   {4, "View_m4300_m6800"},   {5, "View_m14700_m5100"},
    {6, "Pic_R1_49"},           {7, "View_m3000_m10200"},  {8, "View_m21200_m5100"},
    {9, "View_m3000_m17000"},   {10, "View_m6900_m15300"}, {11, "item_panel010"},
    {12, "item_panel011"},      {13, "View_m5600_m13600"}, {14, "View_m9500_m15300"},
    {15, "View_m9500_m13600"},  {16, "View_m3000_m18700"}, {17, "View_m25100_m11900"},
    {18, "View_m25100_m11900"}, {19, "View_m6900_m18700"}, {20, "View_m12100_m17000"},
    {21, "Pic_R1_145"},         {22, "View_m5600_m23800"}, {23, "View_m21200_m15300"},
    {24, "item_panel023"},      {25, "Pic_R1_161"},
};

bool hasAncestor(const SceneObject* o, const std::string& name) {
    // Starts at the parent, so an object does not count as its own ancestor.
    for (const SceneObject* a = o->parent(); a; a = a->parent())
        if (a->name() == name) return true;
    return false;
}

TEST_F(ItemsGame, EveryPickupSpotLiesWhereItsItemIsFound) {
    for (const Place& p : kPickupPlaces) {
        SCOPED_TRACE("item_bool" + num3(p.item));
        SceneObject* spot = obj("item_bool" + num3(p.item));
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(hasAncestor(spot, p.place)) << "expected on " << p.place;
        ASSERT_TRUE(spot->binding());
        EXPECT_EQ(spot->binding()->operation, "ItemController.ItemClickGet");
        // The same least width of 88 is asked of icons, close buttons and use spots.
        EXPECT_GE(spot->size().x, 88);
        EXPECT_GE(spot->size().y, 88);
    }
}

TEST_F(ItemsGame, EachPickupGoesToTheFirstSlotWithItsPanelOpen) {
    for (const Place& p : kPickupPlaces) {
        // A zoom panel hangs below no view of the world and its item must be held first, so these
        // three have tests of their own.
        if (std::string(p.place).rfind("item_panel", 0) == 0) continue; // the replacing pickups, below
        SCOPED_TRACE("item " + num3(p.item));
        boot();
        // Two paging taps to the left, one whole slot, so that the return to the first page can be
        // seen. The strip's height is kept as it is.
        it().ItemBox->setLocalPosition({-110, it().ItemBox->localPosition().y, 0});
        // With the charged card out, the card slot's own hot spot is gone.
        if (p.item == 25) pm().Use_Item022->setActive(false);
        // Looked up after boot(), which has just replaced the scene.
        SceneObject* spot = obj("item_bool" + num3(p.item));
        EXPECT_EQ(tapInWorld(spot), spot);
        EXPECT_EQ(stripX(), 0) << "the strip returns to its first page";
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_005"});
        EXPECT_EQ(box(), std::vector<int>{p.item});
        EXPECT_TRUE(data().getImage[p.item]);
        GameData disk = saved();
        EXPECT_TRUE(disk.getImage[p.item]);
        EXPECT_TRUE(disk.isFull[0]);
        EXPECT_TRUE(samePosition(disk.itemPos[p.item], it().itemBoxPos[0]));
        EXPECT_EQ(panel(p.item)->localPosition(), (Vec3{0, -40, 0}));
        expectInvariants();
    }
}

TEST_F(ItemsGame, ASecondPickupTakesTheNextSlot) {
    tapInWorld(obj("item_bool003"));
    tap(obj("itembatu_button003")); // the open panel covers the world
    tapInWorld(obj("item_bool008"));
    // Item 3 keeps slot 0 and the second pickup finds slot 1 as the first free one.
    EXPECT_EQ(box(), (std::vector<int>{3, 8}));
}

TEST_F(ItemsGame, APickupTapOnNoSpotOnlyReturnsTheStrip) {
    hold(4);
    // Two points that are no pickup spot: one at (5, 5), and one in the tray where the icon of
    // item 4 stands on the first page.
    for (Vec2 at : {Vec2{5, 5}, Scene::screenCentre(*icon(4), game->engine().screen())}) {
        it().ItemBox->setLocalPosition({-55, it().ItemBox->localPosition().y, 0});
        // ItemClickGet takes its target from the engine's last tap position, so a direct call
        // needs that position set first.
        game->engine().setTapPosition(at);
        it().ItemClickGet();
        EXPECT_EQ(stripX(), 0);
        EXPECT_EQ(box(), std::vector<int>{4});
        EXPECT_EQ(sounds(), std::vector<std::string>{});
    }
}

TEST_F(ItemsGame, Item011Replaces010AndLeavesItsOwnPanelOpen) {
    hold(6);
    hold(10);
    // The spot for item 11 lies in the zoom panel of item 10, so that panel has to be open before
    // the tap can reach it.
    it().OnActiveItem(10);
    EXPECT_EQ(tap(obj("item_bool011")), obj("item_bool011"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_005"});
    // Item 11 ends right behind 6 with no gap, although 10 stood on slot 1 until the swap.
    EXPECT_EQ(box(), (std::vector<int>{6, 11}));
    EXPECT_TRUE(data().AfterUseImage[10]);
    EXPECT_TRUE(outside(icon(10)->worldPosition()));
    EXPECT_EQ(panel(10)->localPosition(), kOutside);
    EXPECT_EQ(panel(11)->localPosition(), (Vec3{0, -40, 0}));
    expectInvariants();
}

TEST_F(ItemsGame, Item012IsTakenOnlyWithTheScissorsSelected) {
    hold(9);
    hold(11);
    it().OnActiveItem(11);
    // The whole file as text, so that any save made by the refused tap which alters a single value
    // is noticed.
    const std::string before = saveText();
    it().ItemBox->setLocalPosition({-55, it().ItemBox->localPosition().y, 0});
    tap(obj("item_bool012"));
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_FALSE(data().getImage[12]);
    // The strip goes back to the first page even when the tap is refused.
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(saveText(), before) << "nothing is saved";

    select(9);
    tap(obj("item_bool012"));
    EXPECT_EQ(sounds(), (std::vector<std::string>{"SE_005", "SE_031"}));
    // The selected tool 9 and the opened item 11 are both used up by this one tap, so 12 stands
    // alone on slot 0.
    EXPECT_EQ(box(), std::vector<int>{12});
    EXPECT_TRUE(data().AfterUseImage[9]);
    EXPECT_TRUE(data().AfterUseImage[11]);
    EXPECT_EQ(panel(11)->localPosition(), kOutside);
    EXPECT_EQ(panel(12)->localPosition(), (Vec3{0, -40, 0}));
    expectInvariants();
}

TEST_F(ItemsGame, Item024Replaces023) {
    hold(23);
    it().OnActiveItem(23);
    tap(obj("item_bool024"));
    EXPECT_EQ(box(), std::vector<int>{24});
    EXPECT_TRUE(data().AfterUseImage[23]);
    EXPECT_EQ(panel(23)->localPosition(), kOutside);
    EXPECT_EQ(panel(24)->localPosition(), (Vec3{0, -40, 0}));
}

// --- Paging

TEST_F(ItemsGame, PagingLeftWithAnEmptyBoxOnlyPlaysTheSound) {
    // The right arrow pages left: the names of the operations follow the strip, which moves left
    // to show later slots.
    tap(obj("item_R_arrow_tap"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(stripX(), 0);
}

TEST_F(ItemsGame, PagingLeftStopsWhereTheHighestSlotStandsInTheFirst) {
    for (int n = 0; n < 6; ++n) hold(n);
    const Vec3 icon5 = icon(5)->worldPosition();
    // The highest occupied slot is 5. At 110 a slot and 55 a tap it takes 5 * 110 / 55 = 10 taps
    // to bring it to the place of slot 0, with the strip at -550.
    for (int step = 1; step <= 10; ++step) {
        it().Left_MoveItemBox();
        EXPECT_EQ(stripX(), -55.0f * float(step)) << "step " << step;
    }
    EXPECT_EQ(it().itemMoveNum, 5);
    EXPECT_TRUE(samePosition(icon(5)->worldPosition(), it().itemBoxPos[0])) << "the icons ride on the strip";
    EXPECT_FALSE(samePosition(icon5, icon(5)->worldPosition()));
    // Forgets the effects of the ten taps above, so the check below hears just the tap that goes
    // past the limit.
    sounds();
    it().Left_MoveItemBox();
    EXPECT_EQ(stripX(), -550);
    // At the limit the strip stays put, but the tap is still answered with its sound.
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    it().Right_MoveItemBox();
    EXPECT_EQ(stripX(), -495);
}

// Paging moves the strip half a slot a tap: what stands half out of the tray's channel then is neither
// drawn nor tapped, and comes back whole at the next step.
TEST_F(ItemsGame, OnlyWholeSlotsShowInTheTraysChannel) {
    game->panels().AllUI_true();
    for (int n = 0; n < 9; ++n) hold(n);
    const ScreenMapping& screen = game->engine().screen();
    const SceneObject* channel = obj("ItemWindow");
    const Vec2 c = Scene::screenCentre(*channel, screen), size = Scene::screenSize(*channel, screen);
    struct Step {
        // Counted from where the row before left the strip, so the three rows stand at 0, -55 and
        // -110.
        int taps;
        std::vector<int> shown; // the slots drawn, and their icons with them
    };
    // The channel is eight slots wide. At -55 slots 0 and 8 are each cut in half by an edge, which
    // leaves seven; at -110 slot 0 is out and slot 8 stands whole at the right end.
    const Step steps[] = {
        {0, {0, 1, 2, 3, 4, 5, 6, 7}}, {1, {1, 2, 3, 4, 5, 6, 7}}, {1, {1, 2, 3, 4, 5, 6, 7, 8}}};
    for (const Step& step : steps) {
        for (int t = 0; t < step.taps; ++t) it().Left_MoveItemBox();
        SCOPED_TRACE("strip at " + std::to_string(stripX()));
        DrawList list;
        drawScene(list, scene(), screen, {});
        for (int s = 0; s < 9; ++s) {
            auto drawn = [&](const SceneObject* o) {
                return std::ranges::any_of(list, [o](const DrawCommand& d) { return d.object == o; });
            };
            const bool shown = std::ranges::find(step.shown, s) != step.shown.end();
            EXPECT_EQ(drawn(it().itemBox_[size_t(s)]), shown) << "slot " << s;
            EXPECT_EQ(drawn(icon(s)), shown) << "icon " << s;
            // The icon's centre is worked out whether or not it is drawn, so a hidden icon must
            // also give way to whatever else lies at that point, or to nothing.
            const SceneObject* hit = scene().hitTest(Scene::screenCentre(*icon(s), screen), screen);
            EXPECT_EQ(hit == icon(s), shown) << "a tap on icon " << s;
        }
        for (const DrawCommand& d : list) {
            // Climbs from the drawn object to see whether it rides on the strip. A command with no
            // object, or one from elsewhere in the scene, is not held to the channel; half a pixel
            // is allowed for rounding.
            const SceneObject* up = d.object ? d.object->parent() : nullptr;
            while (up && up != it().ItemBox) up = up->parent();
            if (!up) continue;
            EXPECT_GE(d.rect.x, c.x - size.x / 2 - 0.5f) << d.object->name();
            EXPECT_LE(d.rect.x + d.rect.w, c.x + size.x / 2 + 0.5f) << d.object->name();
        }
    }
}

TEST_F(ItemsGame, PagingRightNeverPassesTheFirstPage) {
    tap(obj("item_L_arrow_tap"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_033"});
    EXPECT_EQ(stripX(), 0);
    // The controller's own count of the strip position must stay at 0 too, or the next tap to the
    // left would start from a wrong place.
    EXPECT_EQ(it().itemBoxPos_X, 0);
}

TEST_F(ItemsGame, AnEmptiedBoxKeepsItsPagingLimit) {
    hold(0);
    hold(1);
    it().Left_Items_Move();
    EXPECT_EQ(it().itemMoveNum, 1);
    select(0);
    call("ItemController.Use_Item000");
    // The first use packed item 1 onto slot 0, and this one empties the box. With no occupied slot
    // left to measure by, the limit stays at 1 from the earlier paging instead of falling to 0.
    select(1);
    call("ItemController.Use_Item001");
    it().Left_Items_Move();
    EXPECT_EQ(it().itemMoveNum, 1);
}

// --- Selection

TEST_F(ItemsGame, TappingAnIconTogglesItsSelectionAndOnlyOneStaysGreen) {
    hold(2);
    hold(3);
    const Color green{0, 1, 0, 1}, white{1, 1, 1, 1};
    tap(icon(2));
    EXPECT_TRUE(it().isUseItems[2]);
    EXPECT_EQ(icon(2)->color(), green);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_012"});
    // Long enough to end the double-tap window; otherwise the two taps on item 3 could count as a
    // pair and open its zoom panel.
    seconds(0.5f);
    tap(icon(3));
    EXPECT_FALSE(it().isUseItems[2]);
    // Choosing another item must also repaint the one chosen before, not just clear its flag.
    EXPECT_EQ(icon(2)->color(), white);
    EXPECT_TRUE(it().isUseItems[3]);
    EXPECT_EQ(icon(3)->color(), green);
    seconds(0.5f);
    tap(icon(3));
    EXPECT_FALSE(it().isUseItems[3]);
    EXPECT_EQ(icon(3)->color(), white);
    expectInvariants();
}

TEST_F(ItemsGame, ASelectionTapOnNothingChangesNothingButTheSoundPlays) {
    hold(2);
    select(2);
    game->engine().setTapPosition({5, 5});
    it().ItemChoise();
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_012"});
    EXPECT_TRUE(it().isUseItems[2]);
    // The same miss through the silent entry: ItemChoise plays its sound before it knows whether
    // an icon was hit, ItemUseActive plays none.
    it().ItemUseActive();
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

TEST_F(ItemsGame, ItemUseActiveTogglesWithoutASound) {
    hold(2);
    // ItemUseActive reads the tap position from the engine, so the test sets it by hand in place
    // of a tap.
    game->engine().setTapPosition(Scene::screenCentre(*icon(2), game->engine().screen()));
    it().ItemUseActive();
    EXPECT_TRUE(it().isUseItems[2]);
    EXPECT_EQ(it().clickUseItem, icon(2));
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

// --- Double tap and zoom panels

TEST_F(ItemsGame, TwoTapsWithinTheWindowOpenThePanelOneOrThreeDoNot) {
    struct Case {
        const char* what;
        std::vector<float> gaps; // seconds before each further tap
        bool opens;
    };
    const Case cases[] = {
        {"one tap", {}, false},
        {"two taps 0.2 s apart", {0.2f}, true},
        {"three taps within 0.3 s", {0.1f, 0.1f}, false},
        {"two taps 0.4 s apart", {0.4f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot();
        hold(7);
        tap(icon(7));
        for (float g : c.gaps) {
            seconds(g);
            tap(icon(7));
        }
        // Lets the window run out before looking: at the second tap it cannot be known yet whether
        // a third follows, and the tap counter must be back at 0 for the next try.
        seconds(1);
        if (c.opens) {
            // World height -0.6 is the local height -40 of an open panel, which the next test
            // checks both ways.
            EXPECT_TRUE(samePosition(panel(7)->worldPosition(), {0, -0.6f, 0}));
            EXPECT_EQ(it().doubleClickObj, icon(7));
        } else {
            EXPECT_EQ(panel(7)->localPosition(), kOutside);
        }
        EXPECT_EQ(it().doubleClickItem, 0);
    }
}

TEST_F(ItemsGame, PanelsOpenAtTheSamePlaceByPickupAndByDoubleTap) {
    it().OnActiveItem(0);
    EXPECT_TRUE(samePosition(panel(0)->worldPosition(), {0, -0.6f, 0}));
    EXPECT_EQ(it().itemXpos, 0);
    EXPECT_EQ(it().itemYpos, -40);
    // One past either end of the item numbers 0 to 68: both calls must return without touching a
    // panel.
    it().OnActiveItem(69);
    it().OnActiveItem(-1);
}

TEST_F(ItemsGame, TheCloseButtonClosesItsPanelAndMakesWayForTheNextAdvert) {
    hold(5);
    it().OnActiveItem(4);
    it().OnActiveItem(5);
    // Set as if an advert had been shown, to see that closing a zoom panel clears the request.
    it().isShowInterstitial = true;
    EXPECT_EQ(tap(obj("itembatu_button005")), obj("itembatu_button005"));
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_006"});
    EXPECT_EQ(panel(5)->localPosition(), kOutside);
    EXPECT_EQ(panel(4)->localPosition(), (Vec3{0, -40, 0})) << "panels open and close on their own";
    EXPECT_FALSE(it().isShowInterstitial);
    EXPECT_EQ(it().ClickItem_batubutton, obj("itembatu_button005"));
}

TEST_F(ItemsGame, EveryItemHasAnIconAndAClosedPanelWithItsCloseButton) {
    for (int n = 0; n < ItemController::kItems; ++n) {
        SCOPED_TRACE("item " + num3(n));
        SceneObject* i = icon(n);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->name(), "image" + num3(n));
        ASSERT_TRUE(i->binding());
        EXPECT_EQ(i->binding()->operation, "ItemController.ItemIcon_Tap");
        EXPECT_GE(i->size().x, 88);
        EXPECT_TRUE(hasAncestor(i, "Items")) << "the chrome hides the icons";
        EXPECT_EQ(panel(n)->localPosition(), kOutside);
        SceneObject* close = obj("itembatu_button" + num3(n));
        ASSERT_NE(close, nullptr);
        // As a child of its panel the button moves on and off the screen with it.
        EXPECT_EQ(close->parent(), panel(n));
        ASSERT_TRUE(close->binding());
        EXPECT_EQ(close->binding()->operation, "ItemController.PanelMove_item_batubutton_1");
        EXPECT_GE(close->size().x, 88);
    }
}

// --- Consume step and the use handlers of the common shape

TEST_F(ItemsGame, TheConsumeStepSavesTheUseBeforeTheIconLeavesItsSlot) {
    hold(12);
    hold(14);
    select(14);
    // The strip starts half a slot off. Slot positions are those of the first page, so the strip
    // must be back at 0 before the slot of 14 is looked up; if not, slot 1 would stay marked with
    // no icon and box() would read {12, -2}.
    it().ItemBox->setLocalPosition({-55, it().ItemBox->localPosition().y, 0});
    call("ItemController.Use_Item014");
    EXPECT_TRUE(saved().AfterUseImage[14]);
    EXPECT_EQ(stripX(), 0);
    EXPECT_EQ(box(), std::vector<int>{12}) << "the slot was found while the icon stood on it";
    EXPECT_TRUE(outside(icon(14)->worldPosition()));
    EXPECT_EQ(icon(14)->color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(it().isUseItems[14]);
}

TEST_F(ItemsGame, EveryHandlerOfTheCommonShapeTestsSoundsUsesUpAndStarts) {
    for (const UseRule& r : kRules) {
        SCOPED_TRACE(std::string(r.handler));
        boot();
        // A neighbour on either side shows whether the gap is closed. The remainder keeps the
        // numbers valid and apart: for item 68 the neighbours are 0 and 1.
        const int before = (r.item + 1) % ItemController::kItems,
                  after = (r.item + 2) % ItemController::kItems;
        hold(before);
        hold(r.item);
        hold(after);
        const std::string op = "ItemController." + std::string(r.handler);
        // Rules with another need are not tried unselected, as they may act without a selection.
        if (r.needs == Needs::Selected) {
            call(op);
            EXPECT_EQ(sounds(), std::vector<std::string>{});
            EXPECT_FALSE(data().AfterUseImage[r.item]);
            EXPECT_EQ(box(), (std::vector<int>{before, r.item, after})) << "unselected: nothing happens";
        }
        select(r.item);
        call(op);
        // A sequence it starts may play its own first effect right after the handler's.
        const std::vector<std::string> played = sounds();
        // A sound of -1 means the handler plays none itself. Silence can then be asked for only if
        // no sequence starts, because a sequence may play an effect at once.
        if (r.sound >= 0) {
            ASSERT_FALSE(played.empty());
            EXPECT_EQ(played.front(), effect(r.sound));
        } else if (r.then != Then::Start) {
            EXPECT_EQ(played, std::vector<std::string>{});
        }
        EXPECT_TRUE(saved().AfterUseImage[r.item]);
        EXPECT_TRUE(outside(icon(r.item)->worldPosition()));
        EXPECT_FALSE(it().isUseItems[size_t(r.item)]);
        // The item stands on slot 1. A rule that consumes it packs the item behind it forward;
        // other rules free the slot and leave the gap, hence the -1.
        const std::vector<int> left =
            r.box == Box::Consume ? std::vector<int>{before, after} : std::vector<int>{before, -1, after};
        EXPECT_EQ(box(), left) << "the gap is closed only by the whole consume step";
        if (r.then == Then::Start) {
            EXPECT_TRUE(startedByName(std::string(r.sequence))) << r.sequence;
        }
        expectInvariants();
    }
}

TEST_F(ItemsGame, TheHandlerTableNamesEachItemOnceAndEveryHandlerIsAnOperation) {
    for (const UseRule& r : kRules) {
        SCOPED_TRACE(std::string(r.handler));
        const std::string prefix = "Use_Item" + num3(r.item);
        EXPECT_EQ(r.handler.substr(0, prefix.size()), prefix);
        // After the three digits the name ends or goes on with an underscore, as in Use_Item004_1,
        // so a handler cannot belong to a different number than its row says.
        EXPECT_TRUE(r.handler.size() == prefix.size() || r.handler[prefix.size()] == '_');
        EXPECT_TRUE(r.sound == -1 || (r.sound >= 0 && r.sound < 52));
        // A sequence name is given exactly when the rule starts one, so neither an unused name nor
        // an empty start can slip into the table.
        EXPECT_EQ(r.then == Then::Start, !r.sequence.empty());
    }
    // A fixed count, so that a handler dropped from the list is noticed; the loop below could not
    // miss it.
    EXPECT_EQ(std::size(kHandlers), 72u);
    for (std::string_view h : kHandlers)
        EXPECT_TRUE(game->engine().operations().has("ItemController." + std::string(h))) << h;
}

// --- The handlers of their own shape

TEST_F(ItemsGame, JuiceAndLunchOpenTheBoxWhenTheSecondGoesIn) {
    hold(0);
    hold(1);
    select(0);
    call("ItemController.Use_Item000");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_028"});
    select(1);
    call("ItemController.Use_Item001");
    EXPECT_TRUE(pm().R1_12_2_jON->activeSelf());
    EXPECT_TRUE(pm().R1_12_3_fON->activeSelf());
    EXPECT_TRUE(startedByName("Juice_Lunch"));
    EXPECT_EQ(box(), std::vector<int>{});
}

TEST_F(ItemsGame, Item003WaitsForItem004) {
    hold(3);
    select(3);
    call("ItemController.Use_Item003");
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_TRUE(game->engine().sequencer().isRunning("SliderNum_7"));
    EXPECT_FALSE(data().AfterUseImage[3]);
    EXPECT_TRUE(it().isUseItems[3]);
    EXPECT_EQ(box(), std::vector<int>{3});
    // Just the flag is set: item 4 takes no slot here. Item 3 is still selected from the first
    // try, so the second call needs no new selection.
    data().getImage[4] = true;
    call("ItemController.Use_Item003");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_028"});
    EXPECT_TRUE(data().AfterUseImage[3]);
    EXPECT_TRUE(startedByName("TrainA_Move2"));
}

TEST_F(ItemsGame, TheKeyStaysInTheLockItOpens) {
    hold(4);
    hold(6);
    select(4);
    call("ItemController.Use_Item004_1");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_026"});
    // The door's flag and the used-up key are both read from disk, since a save holding one
    // without the other would bring the key back or lock the door again.
    EXPECT_TRUE(saved().isKyukeiKey);
    // It leaves the box as it turns in the lock, saved with the door's flag.
    EXPECT_TRUE(saved().AfterUseImage[4]);
    EXPECT_EQ(box(), std::vector<int>{6});
    EXPECT_FALSE(it().isUseItems[4]);
    EXPECT_TRUE(game->engine().sequencer().isRunning("Cor_Use_Item004_1"));
    // Mystery 5's judge finds it used up and leaves the box alone.
    call("ItemController.Use_Item004_2");
    EXPECT_EQ(box(), std::vector<int>{6});
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

// A save from before the key stayed in the lock still holds it after the door: mystery 5 uses it up.
TEST_F(ItemsGame, AKeyStillHeldAfterTheDoorIsUsedUpByMystery5) {
    hold(4);
    hold(6);
    data().isKyukeiKey = true;
    call("ItemController.Use_Item004_2");
    EXPECT_TRUE(saved().AfterUseImage[4]);
    // Unlike the use at the door, this one frees slot 0 and leaves the gap, so item 6 stays on
    // slot 1.
    EXPECT_EQ(box(), (std::vector<int>{-1, 6}));
    EXPECT_EQ(sounds(), std::vector<std::string>{});
}

TEST_F(ItemsGame, TheCoinTurnsTheScrewsAndStays) {
    hold(6);
    select(6);
    call("ItemController.Use_Item006_1");
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    // The flag is saved while item 6 keeps its slot: this use is recorded apart from the item
    // being used up.
    EXPECT_TRUE(saved().is500yen);
    EXPECT_EQ(box(), std::vector<int>{6});
    EXPECT_TRUE(game->engine().sequencer().isRunning("Cor_Use_Item006_1"));
}

TEST_F(ItemsGame, TheButtonOpensTheSealedTrainForGood) {
    hold(18);
    data().isGreenSealed = true;
    select(18);
    call("ItemController.Use_Item018");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_028"});
    GameData disk = saved();
    EXPECT_TRUE(disk.AfterUseImage[18]);
    // One flag takes the place of the other in the same save. The hint chain counts either of them
    // as done, so the player's step does not fall back.
    EXPECT_FALSE(disk.isGreenSealed);
    EXPECT_TRUE(disk.isGreenSealed_Comp);
    EXPECT_TRUE(game->engine().sequencer().isRunning("SliderNum_5"));
}

TEST_F(ItemsGame, TheLampSpotWithNothingSelectedSaysSomethingCouldBeUsed) {
    hold(19);
    SceneObject* spot = obj("UseSpot_Item019");
    EXPECT_EQ(tapInWorld(spot), spot);
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_TRUE(game->engine().sequencer().isRunning("SliderNum_10"));
    EXPECT_FALSE(data().AfterUseImage[19]);
    // The message stays the time its five words take to read (2.5 s and 5/12 s).
    seconds(3.0f);
    select(19);
    tap(spot);
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_047"});
    EXPECT_TRUE(data().AfterUseImage[19]);
}

TEST_F(ItemsGame, TheStarStartsTheRideOfTheTrainAtThePlatform) {
    struct Case {
        bool red, green;
        const char* ride; // nullptr: none
    };
    const Case cases[] = {
        {true, false, "TrainG1_Move1"}, {false, true, "TrainG2_Move1"}, {false, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ride ? c.ride : "no train");
        boot();
        hold(20);
        data().isRedTrain = c.red;
        data().isGreenTrain = c.green;
        select(20);
        call("ItemController.Use_Item020");
        EXPECT_EQ(sounds(), std::vector<std::string>{"SE_028"});
        GameData disk = saved();
        EXPECT_TRUE(disk.AfterUseImage[20]);
        EXPECT_EQ(box(), std::vector<int>{});
        if (c.ride) {
            // Both rides end with these flags: the red row keeps them and the green row swaps
            // them, so a later ride would start from the red train.
            EXPECT_TRUE(disk.isRedTrain);
            EXPECT_FALSE(disk.isGreenTrain);
            EXPECT_TRUE(startedByName(c.ride));
        } else {
            EXPECT_FALSE(disk.isRedTrain);
            EXPECT_FALSE(disk.isGreenTrain);
            // The title's own animation may still be winding down; nothing else may run.
            std::vector<std::string> running = game->engine().sequencer().runningNames();
            std::erase(running, "Title_Animation");
            EXPECT_TRUE(running.empty()) << "nothing is started";
            // A start by a name the game does not know would be logged, so an empty log shows that
            // no start was even tried.
            EXPECT_TRUE(log.take().empty());
        }
    }
}

TEST_F(ItemsGame, TheGateReaderRefusesThePlainCardAndTakesTheChargedOne) {
    hold(22);
    hold(25);
    call("ItemController.Use_Item022");
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    select(22);
    call("ItemController.Use_Item022");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_046"});
    EXPECT_TRUE(game->engine().sequencer().isRunning("SliderNum_9"));
    EXPECT_FALSE(data().AfterUseImage[22]);
    // Waits for the refusal message to finish before the second card is tried.
    seconds(2);
    select(25);
    call("ItemController.Use_Item022");
    EXPECT_EQ(sounds(), std::vector<std::string>{});
    EXPECT_TRUE(saved().AfterUseImage[25]);
    // The charged card is taken by the handler named after the plain one, and the plain card keeps
    // slot 0.
    EXPECT_EQ(box(), std::vector<int>{22});
    EXPECT_TRUE(startedByName("ChargedIC"));
}

TEST_F(ItemsGame, TheBanknoteWaitsForTheCardInTheCharger) {
    hold(24);
    select(24);
    call("ItemController.Use_Item024");
    EXPECT_TRUE(game->engine().sequencer().isRunning("SliderNum_11"));
    EXPECT_FALSE(data().AfterUseImage[24]);
    seconds(1.5f);
    // Set directly in place of playing the card's own use. The banknote stays selected from the
    // refused try, so the same call now goes through.
    data().AfterUseImage[22] = true;
    call("ItemController.Use_Item024");
    EXPECT_TRUE(saved().AfterUseImage[24]);
    EXPECT_TRUE(startedByName("Yukichi"));
}

TEST_F(ItemsGame, Item041sSpotLooksCloserWhileTheItemIsNotSelected) {
    SceneObject* spot = obj("UseSpot_Item041");
    // The item is neither held nor selected here, so the tap moves the view instead of using
    // anything.
    EXPECT_EQ(tapInWorld(spot), spot);
    EXPECT_EQ(pm().cameraXpos, -9500);
    EXPECT_EQ(pm().cameraYpos, -1700);
    hold(41);
    select(41);
    call("ItemController.Use_Item041");
    EXPECT_EQ(sounds(), std::vector<std::string>{"SE_013"});
    EXPECT_TRUE(game->engine().sequencer().isRunning("Item041_1"));
}

// Where each handler that a tap reaches is used: the view the hints name, or the scene's own hot spot
// for that use.
struct UsePlace {
    const char* handler;
    const char* place;
};
// The spot's name is made from the handler's, while the place is any object above it. So
// Use_Item022_2 has its spot below the scene object Use_Item022, and Use_Item022 its own below a
// view.
constexpr UsePlace kUsePlaces[] = {
    {"Use_Item000", "Use_Item000"},         {"Use_Item001", "Use_Item001"},
    {"Use_Item002", "Use_Item002"},         {"Use_Item003", "View_m12100_m8500"},
    {"Use_Item004_1", "View_m13400_m5100"}, {"Use_Item005", "Use_Item005"},
    {"Use_Item006_1", "View_m18600_m3400"}, {"Use_Item006_2", "Use_Item006_2"},
    {"Use_Item007", "View_m18600_m3400"},   {"Use_Item008", "Use_Item008"},
    {"Use_Item012", "View_m8200_m17000"},   {"Use_Item013", "View_m9500_m15300"},
    {"Use_Item014", "View_m9500_m13600"},   {"Use_Item015", "Use_Item015"},
    {"Use_Item016", "View_m16000_m15300"},  {"Use_Item017", "View_m21200_m15300"},
    {"Use_Item018", "View_m26400_m11900"},  {"Use_Item019", "View_m21200_m15300"},
    {"Use_Item020", "View_m18600_m15300"},  {"Use_Item021", "Use_Item021"},
    {"Use_Item022", "View_m4300_m22100"},   {"Use_Item022_2", "Use_Item022"},
    {"Use_Item024", "View_m4300_m25500"},   {"Use_Item041", "View_m1700_m1700"},
};

TEST_F(ItemsGame, EveryUseSpotCallsItsHandlerWhereTheItemIsUsed) {
    for (const UsePlace& u : kUsePlaces) {
        SCOPED_TRACE(u.handler);
        const std::string handler = u.handler;
        // Drops the leading "Use_": Use_Item004_1 belongs to the spot UseSpot_Item004_1.
        SceneObject* spot = obj("UseSpot_" + handler.substr(4));
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(hasAncestor(spot, u.place)) << "expected on " << u.place;
        ASSERT_TRUE(spot->binding());
        EXPECT_EQ(spot->binding()->operation, "ItemController." + handler);
        EXPECT_GE(spot->size().x, 88);
        EXPECT_GE(spot->size().y, 88);
    }
}

bool overlaps(Vec2 ca, Vec2 sa, Vec2 cb, Vec2 sb) {
    // Two boxes overlap when their centres are closer than half the sum of their sizes, on both
    // axes; the distance is doubled instead of halving the sum. Boxes that just touch do not
    // count: centres 100 apart with widths 88 and 112 give 200 < 200, which is false.
    return std::fabs(ca.x - cb.x) * 2 < sa.x + sb.x && std::fabs(ca.y - cb.y) * 2 < sa.y + sb.y;
}

TEST_F(ItemsGame, NoSpotCoversTheNavigationArrows) {
    std::vector<SceneObject*> spots;
    for (const Place& p : kPickupPlaces) spots.push_back(obj("item_bool" + num3(p.item)));
    for (const UsePlace& u : kUsePlaces) spots.push_back(obj("UseSpot_" + std::string(u.handler).substr(4)));
    const ScreenMapping& m = game->engine().screen();
    for (SceneObject* spot : spots) {
        SCOPED_TRACE(spot->name());
        // Spots inside a zoom panel have no view of their own, so their panel is opened and
        // measured over whatever view is showing; the others are brought up by moving the world.
        if (hasAncestor(spot, "Items")) {
            for (int n = 0; n < ItemController::kItems; ++n)
                if (hasAncestor(spot, "item_panel" + num3(n))) it().OnActiveItem(n);
        } else {
            // The climb ends at worldRoot and nowhere else, so a spot that is not in the item
            // chrome must hang below it.
            SceneObject* top = spot;
            while (top->parent() != pm().worldRoot) top = top->parent();
            pm().SetView(-top->localPosition().x, -top->localPosition().y);
        }
        for (SceneObject* arrow : {pm().left_arrow, pm().right_arrow, pm().back_arrow})
            EXPECT_FALSE(overlaps(Scene::screenCentre(*spot, m), Scene::screenSize(*spot, m),
                                  Scene::screenCentre(*arrow, m), Scene::screenSize(*arrow, m)))
                << arrow->name();
    }
}

// --- Use sequences

struct SequenceCase {
    const char* name;
    bool blackPanel; // the PanelManager sequences block input with the black panel too
    float duration;
    float endX, endY;
    std::vector<std::string> sounds;
};

TEST_F(ItemsGame, UseSequencesHideTheChromeMoveOnAndGiveItBack) {
    const SequenceCase cases[] = {
        {"Cor_Use_Item004_1", true, 6.5f, -12100, -5100, {"SE_039"}},
        {"Cor_Use_Item006_1", true, 2.5f, -18600, -3400, {"SE_021", "SE_021", "SE_021", "SE_021", "SE_040"}},
        {"Cor_Use_Item006_2", true, 2.4f, -6900, -15300, {"SE_042", "SE_028"}},
        {"Cor_Use_Item007", true, 1.0f, -17300, -3400, {"SE_016"}},
        {"Cor_Use_Item013", true, 2.0f, -9500, -15300, {"SE_021", "SE_021", "SE_040"}},
        {"Item041_1", false, 1.0f, -1700, -17000, {"SE_014"}},
        {"Item043_1", false, 1.0f, -3000, -18700, {"SE_030"}},
        {"Item060_1", false, 1.0f, -1700, -25500, {"SE_019"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        boot();
        Sequencer& seq = game->engine().sequencer();
        ASSERT_TRUE(seq.start(c.name));
        EXPECT_FALSE(pm().Items->activeSelf());
        EXPECT_EQ(pm().BlackPanel_zero->activeSelf(), c.blackPanel);
        // Looks a tenth of a second to either side of the end: a 6.5 s sequence must still run
        // after 384 frames and be gone after 396.
        seconds(c.duration - 0.1f);
        EXPECT_TRUE(seq.isRunning(c.name));
        seconds(0.2f);
        EXPECT_FALSE(seq.isRunning(c.name));
        EXPECT_TRUE(pm().Items->activeSelf());
        EXPECT_FALSE(pm().BlackPanel_zero->activeSelf());
        EXPECT_EQ(pm().cameraXpos, c.endX);
        EXPECT_EQ(pm().cameraYpos, c.endY);
        // The stored view and the world's real position are set apart from each other, so both are
        // compared.
        EXPECT_EQ(pm().worldRoot->localPosition(), (Vec3{c.endX, c.endY, 0}));
        // Read once at the end, so the list holds the effects of the whole run in the order they
        // were played.
        EXPECT_EQ(sounds(), c.sounds);
    }
}

TEST_F(ItemsGame, TheRestRoomDoorFadesOpenAfterTheKeyTurns) {
    game->engine().sequencer().start("Cor_Use_Item004_1");
    EXPECT_TRUE(pm().R1_44_2_a_key->activeSelf());
    EXPECT_FALSE(pm().R1_44_1_b_key->activeSelf());
    // The view changes at one second: at 0.9 s it is still where restart() put it, at 1.1 s it is
    // on the door.
    seconds(0.9f);
    EXPECT_EQ(pm().cameraXpos, -1700) << "one second on the lock first";
    seconds(0.2f);
    EXPECT_EQ(pm().cameraXpos, -12100);
    EXPECT_TRUE(pm().R1_43_3_open2->activeSelf());
    // 7.1 s in all, past the sequence's 6.5 s, so both fading pictures must have reached full
    // transparency.
    seconds(6);
    EXPECT_EQ(pm().R1_43_1_b_key->color().a, 0);
    EXPECT_EQ(pm().R1_43_2_open1->color().a, 0);
}

TEST_F(ItemsGame, TheScrewsComeOutOneByOneAndAreBackAfterwards) {
    game->engine().sequencer().start("Cor_Use_Item006_1");
    EXPECT_EQ(pm().cameraXpos, -21200);
    // At 1.6 s three screws are out and the fourth is in; by 2.1 s that one is out too, with the
    // view still on the panel. The move to the last view comes after that.
    seconds(1.6f);
    EXPECT_FALSE(pm().R1_61_1_nejiON->activeSelf());
    EXPECT_FALSE(pm().R1_61_2_nejiON->activeSelf());
    EXPECT_FALSE(pm().R1_61_3_nejiON->activeSelf());
    EXPECT_TRUE(pm().R1_61_4_nejiON->activeSelf()) << "the last one still holds the panel";
    EXPECT_EQ(pm().cameraXpos, -21200);
    seconds(0.5f);
    EXPECT_FALSE(pm().R1_61_4_nejiON->activeSelf());
    EXPECT_EQ(pm().cameraXpos, -21200) << "no cover comes off while a screw holds it";
    // At 3.1 s the sequence is over. It switches the screw pictures back on at its end, so a
    // second run would start with all of them in place.
    seconds(1.0f);
    EXPECT_TRUE(pm().R1_61_1_nejiON->activeSelf());
    EXPECT_TRUE(pm().R1_61_3_nejiON->activeSelf());
    EXPECT_TRUE(pm().R1_61_4_nejiON->activeSelf());
}

} // namespace
} // namespace terminus
