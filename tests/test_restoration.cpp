/*
 * Checks that the scene's pictures, buttons and camera marks can be rebuilt from the save record
 * alone. The tests share one pattern: fill the record, push the scene into a state that differs
 * from the expected one, call All_PanelChange, then read the objects' flags back by PanelManager
 * field name. The expected results come mostly from kNotes, a table of blocks whose rows map input
 * flags to the objects that should show; helpers turn a number into a combination of inputs and
 * match it against the rows. Other tests compare the rebuild with the scene as first declared,
 * with the clear-panel moves, with a second rebuild and with objects in other views. The scene
 * keeps its state between rebuilds, so the order of reset, set-up and call matters in each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/content_check.hpp"
#include "game/game.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/clear_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"
#include "support/game_fixture.hpp"

namespace terminus {
namespace {

using Names = std::vector<const char*>;

// The blocks of All_PanelChange written out again independently of the production tables: save keys,
// scene names, and one row per line. `when` has a letter per input: F false, T true, - either.
struct NotedRow {
    // Letter i belongs to inputs[i] of the block, so the string needs one letter per input. A
    // shorter string would leave the remaining inputs unchecked, as if they were marked '-'.
    const char* when;
    Names active;
};
// One group of objects switched together. The order of `inputs` fixes which bit of a combination
// drives which key, and `step` serves both as the label in failure messages and as the key by
// which tests look up blocks 12 and 13.
struct NotedBlock {
    int step;
    Names inputs;
    Names objects;
    std::vector<NotedRow> rows;
    bool untouchedOtherwise = false; // no row matching leaves the objects as they are
};

// Within a block no two rows may match the same combination, and together they must cover all
// combinations unless the block sets untouchedOtherwise. A name in a row's active list must also
// stand in the block's objects, because only those are compared; a name missing there would go
// unchecked. An object may be in no row at all, like R1_13_2_c1_trainA in block 3, which means it
// must be hidden in each state. Block 21 has no inputs and one empty row, so its five objects must
// always end up hidden.
const std::vector<NotedBlock> kNotes = {
    {2,
     {"AfterUseImage000", "AfterUseImage001", "getImage002"},
     {"R1_12_2_jON", "R1_12_3_fON", "R1_12_4_open_bON", "R1_12_5_open_bOFF", "Use_Item000", "Use_Item001"},
     {
         {"FF-", {"Use_Item000", "Use_Item001"}},
         {"FTF", {"R1_12_3_fON", "Use_Item000"}},
         {"FTT", {"Use_Item000", "Use_Item001"}},
         {"TFF", {"R1_12_2_jON", "Use_Item001"}},
         {"TFT", {"Use_Item000", "Use_Item001"}},
         {"TTF", {"R1_12_2_jON", "R1_12_3_fON", "R1_12_4_open_bON"}},
         {"TTT", {"R1_12_2_jON", "R1_12_3_fON", "R1_12_5_open_bOFF"}},
     }},
    {3,
     {"AfterUseImage002", "AfterUseImage003"},
     {"R1_15_2_heatON",    "Use_Item002",      "R1_1_1_a_trainA", "R1_1_2_b_trainA",   "R1_1_3_c_trainA",
      "R1_2_3_a_trainA",   "R1_2_4_b_trainA",  "R1_2_5_c_trainA", "R1_13_1_ab_trainA", "R1_13_2_c1_trainA",
      "R1_13_3_c2_trainA", "R1_40_1_leverOFF", "R1_40_2_leverON", "R1_40_3_leverON",   "R1_45_1_a_trainA",
      "R1_45_2_b_trainA",  "R1_45_3_c_trainA", "R1_31_1_trainON", "R1_32_1_trainON",   "R1_14_1_heartON"},
     {
         {"F-",
          {"Use_Item002", "R1_1_1_a_trainA", "R1_2_3_a_trainA", "R1_13_1_ab_trainA", "R1_40_1_leverOFF",
           "R1_45_1_a_trainA"}},
         {"TF",
          {"R1_15_2_heatON", "R1_1_2_b_trainA", "R1_2_4_b_trainA", "R1_13_1_ab_trainA", "R1_40_1_leverOFF",
           "R1_45_2_b_trainA", "R1_14_1_heartON"}},
         {"TT",
          {"R1_15_2_heatON", "R1_1_3_c_trainA", "R1_2_5_c_trainA", "R1_13_3_c2_trainA", "R1_40_3_leverON",
           "R1_45_3_c_trainA", "R1_31_1_trainON", "R1_32_1_trainON", "R1_14_1_heartON"}},
     }},
    {4,
     {"isKyukeiKey"},
     {"R1_43_1_b_key", "R1_43_2_open1", "R1_43_3_open2", "R1_44_1_b_key", "R1_44_2_a_key", "R1_13_4_dOpen"},
     {
         {"F", {"R1_43_1_b_key", "R1_44_1_b_key"}},
         {"T", {"R1_43_3_open2", "R1_44_2_a_key", "R1_13_4_dOpen"}},
     }},
    {5,
     {"getImage006"},
     {"R1_46_4_500OFF", "R1_49_1_500ON", "R1_49_2_500OFF"},
     {
         {"F", {"R1_49_1_500ON"}},
         {"T", {"R1_46_4_500OFF", "R1_49_2_500OFF"}},
     }},
    {6,
     {"is500yen", "AfterUseImage007"},
     {"R1_58_1_coON", "R1_58_2_coOFF", "R1_58_3_typeON", "R1_58_4_moniON", "R1_59_1_coON", "R1_59_2_coOFF",
      "R1_59_3_typeON"},
     {
         {"F-", {"R1_58_1_coON", "R1_59_1_coON"}},
         {"TF", {"R1_58_2_coOFF", "R1_59_2_coOFF"}},
         {"TT", {"R1_58_3_typeON", "R1_58_4_moniON", "R1_59_3_typeON"}},
     }},
    {7,
     {"AfterUseImage008"},
     {"R1_15_3_cloverON", "Use_Item008", "R1_51_1_dClose", "R1_51_2_dOpen", "R1_14_2_cloverON"},
     {
         {"F", {"Use_Item008", "R1_51_1_dClose"}},
         {"T", {"R1_15_3_cloverON", "R1_51_2_dOpen", "R1_14_2_cloverON"}},
     }},
    {8,
     {"AfterUseImage005"},
     {"R1_51_3_bridgeON", "Use_Item005"},
     {
         {"F", {"Use_Item005"}},
         {"T", {"R1_51_3_bridgeON"}},
     }},
    {9,
     {"AfterUseImage006", "getImage010"},
     {"Use_Item006_2", "R1_79_1_b500", "R1_79_2_a500", "R1_79_3_iceOFF", "R1_70_1_iceON", "R1_77_1_iceON"},
     {
         {"F-", {"Use_Item006_2", "R1_79_1_b500"}},
         {"TF", {"R1_79_2_a500", "R1_70_1_iceON", "R1_77_1_iceON"}},
         {"TT", {"R1_79_3_iceOFF"}},
     }},
    {10,
     {"AfterUseImage012"},
     {"R1_80_1_sensuON", "R1_81_1_sensuON", "R1_81_2_sensuOFF", "R1_72_1_sensuON"},
     {
         {"F", {"R1_81_2_sensuOFF"}},
         {"T", {"R1_80_1_sensuON", "R1_81_1_sensuON", "R1_72_1_sensuON"}},
     }},
    {11,
     {"AfterUseImage013", "getImage014"},
     {"R1_88_1_close", "R1_88_2_open", "R1_88_3_teaOFF", "R1_70_2_nejiOFF", "R1_87_1_nejiOFF"},
     {
         {"F-", {"R1_88_1_close"}},
         {"TF", {"R1_88_2_open", "R1_70_2_nejiOFF", "R1_87_1_nejiOFF"}},
         {"TT", {"R1_88_3_teaOFF", "R1_70_2_nejiOFF", "R1_87_1_nejiOFF"}},
     }},
    {12,
     {"AfterUseImage014", "isClear_m10", "getImage015"},
     {"R1_90_1_petOFF", "R1_90_2_petON", "R1_90_3_petONdaiON", "R1_90_4_petONdaiOFF", "R1_83_1_petON",
      "R1_83_2_petONdaiON", "R1_83_3_petONdaiOFF", "R1_71_1_petON", "R1_71_2_petONdaiOFF"},
     {
         {"F--", {"R1_90_1_petOFF"}},
         {"TFF", {"R1_90_2_petON", "R1_83_1_petON", "R1_71_1_petON"}},
         {"TFT", {"R1_90_1_petOFF"}},
         {"TTF", {"R1_90_3_petONdaiON", "R1_83_2_petONdaiON", "R1_71_2_petONdaiOFF"}},
         {"TTT", {"R1_90_4_petONdaiOFF", "R1_83_3_petONdaiOFF", "R1_71_2_petONdaiOFF"}},
     }},
    {13,
     {"AfterUseImage015", "AfterUseImage016", "isRedTrain", "isGreenTrain", "AfterUseImage020"},
     {"R1_68_1_trainEOFF", "Use_Item015", "R1_95_2_daiON", "R1_95_3_spaON", "R1_109_1_spaOFF",
      "R1_109_2_spaON", "R1_68_2_trainEON", "R1_68_3_trainFON", "R1_67_1_trainOFF", "R1_67_2_trainEON",
      "R1_67_3_trainFON", "R1_51_4_trainEON", "R1_51_5_trainFON", "R1_133_1_trainOFF", "R1_133_2_trainEON",
      "R1_133_3_trainFON"},
     {
         {"FFFFF",
          {"R1_68_1_trainEOFF", "Use_Item015", "R1_109_1_spaOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF"}},
         {"TFTFF",
          {"R1_95_2_daiON", "R1_109_1_spaOFF", "R1_68_2_trainEON", "R1_67_2_trainEON", "R1_51_4_trainEON",
           "R1_133_2_trainEON"}},
         {"TTTF-",
          {"R1_95_2_daiON", "R1_95_3_spaON", "R1_109_2_spaON", "R1_68_2_trainEON", "R1_67_2_trainEON",
           "R1_51_4_trainEON", "R1_133_2_trainEON"}},
         {"TTFTF",
          {"R1_95_2_daiON", "R1_95_3_spaON", "R1_109_2_spaON", "R1_68_3_trainFON", "R1_67_3_trainFON",
           "R1_51_5_trainFON", "R1_133_3_trainFON"}},
     },
     true},
    {14,
     {"AfterUseImage018"},
     {"R1_121_1_buttonOFF", "R1_121_2_buttonON", "R1_110_1_buttonON", "R1_111_2_buttonON"},
     {
         {"F", {"R1_121_1_buttonOFF"}},
         {"T", {"R1_121_2_buttonON", "R1_110_1_buttonON", "R1_111_2_buttonON"}},
     }},
    {15,
     {"AfterUseImage020"},
     {"R1_143_2_staON", "R1_143_1_staOFF", "R1_100_1_dClose", "R1_100_2_dOpen", "R1_95_4_staON"},
     {
         {"F", {"R1_143_1_staOFF", "R1_100_1_dClose"}},
         {"T", {"R1_143_2_staON", "R1_100_2_dOpen", "R1_95_4_staON"}},
     }},
    {16,
     {"AfterUseImage021"},
     {"R1_100_3_bridgeON", "Use_Item021"},
     {
         {"F", {"Use_Item021"}},
         {"T", {"R1_100_3_bridgeON"}},
     }},
    {17,
     {"getImage021"},
     {"R1_145_1_itaON", "R1_145_2_itaOFF", "R1_72_4_itaOFF"},
     {
         {"F", {"R1_145_1_itaON"}},
         {"T", {"R1_145_2_itaOFF", "R1_72_4_itaOFF"}},
     }},
    {18,
     {"AfterUseImage019", "AfterUseImage017", "getImage023"},
     {"R1_157_1_lightOFF", "R1_157_2_lightON", "R1_157_4_kaisyu", "R1_157_3_Comp"},
     {
         {"F--", {"R1_157_1_lightOFF"}},
         {"TFF", {"R1_157_2_lightON"}},
         {"TFT", {"R1_157_1_lightOFF"}},
         {"TTF", {"R1_157_4_kaisyu"}},
         {"TTT", {"R1_157_3_Comp"}},
     }},
    {19,
     {"AfterUseImage022", "AfterUseImage024", "getImage025"},
     {"R1_161_1_cardON", "Use_Item022", "R1_161_3_FullcardON", "R1_161_2_billON"},
     {
         {"F--", {"Use_Item022"}},
         {"TFF", {"R1_161_1_cardON"}},
         {"TFT", {"Use_Item022"}},
         {"TTF", {"R1_161_3_FullcardON"}},
         {"TTT", {}},
     }},
    {20,
     {"AfterUseImage025"},
     {"R1_155_1_close", "R1_155_2_open"},
     {
         {"F", {"R1_155_1_close"}},
         {"T", {"R1_155_2_open"}},
     }},
    {21,
     {},
     {"R1_156_2_icON", "R1_9_1_L_ON", "R1_9_2_R_ON", "ScImage001_L_ON", "ScImage001_R_ON"},
     {{"", {}}}},
};

// Comparing against a std::string compares the text. Comparing two const char pointers would
// compare addresses, which need not be equal for equal names.
bool contains(const Names& names, const std::string& name) {
    return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
}

// Input i of a block is bit i of `values`.
bool rowMatches(const NotedRow& row, unsigned values) {
    // Stops at the first letter that disagrees; '-' passes both tests. For "TFT" the value 5
    // (binary 101) matches, since bits 0 and 2 are set and bit 1 is clear, while 7 fails at the
    // second letter. An empty string matches any value, which is how block 21 gets its single
    // state.
    for (std::size_t i = 0; row.when[i]; ++i) {
        const bool v = (values >> i) & 1u;
        if ((row.when[i] == 'T' && !v) || (row.when[i] == 'F' && v)) return false;
    }
    return true;
}

// Spells out a combination for failure messages: block 2 with value 1 gives "AfterUseImage000=true
// AfterUseImage001=false getImage002=false".
std::string describe(const NotedBlock& b, unsigned values) {
    std::string s;
    for (std::size_t i = 0; i < b.inputs.size(); ++i)
        s +=
            std::string(s.empty() ? "" : " ") + b.inputs[i] + "=" + (((values >> i) & 1u) ? "true" : "false");
    return s.empty() ? "no inputs" : s;
}

// A started game on the shipped content and a fresh data folder.
struct Restoration : testing::GameFixture {

    // The object a PanelManager field refers to, by the field's name.
    SceneObject* object(const std::string& name) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. An
        // unknown name is therefore reported here and comes back as null, and the helpers and
        // loops that use the result test it before touching the object.
        SceneObject* o = game->resolve("PanelManager." + name);
        EXPECT_TRUE(o) << "no PanelManager field " << name;
        return o;
    }
    // Goes through the save field table, so the names in kNotes must be save keys. A failed ASSERT
    // leaves only this function; the calling test carries on with the flag unset.
    void set(const std::string& key, bool value) {
        const SaveField* f = findSaveField(key);
        ASSERT_TRUE(f) << "no save field " << key;
        ASSERT_TRUE(fieldFromText(data(), *f, value ? "true" : "false")) << key;
    }
    // Writes the false inputs as well as the true ones but touches no other field, so callers
    // replace the record first to get rid of flags from an earlier combination.
    void setInputs(const NotedBlock& b, unsigned values) {
        for (std::size_t i = 0; i < b.inputs.size(); ++i) set(b.inputs[i], (values >> i) & 1u);
    }
    void setAll(const Names& names, bool active) {
        for (const char* n : names)
            if (SceneObject* o = object(n)) o->setActive(active);
    }
    // Reads the object's own flag, not whether its parents let it be seen. A name that does not
    // resolve counts as hidden, besides the failure that object() records.
    bool active(const std::string& name) {
        SceneObject* o = object(name);
        return o && o->activeSelf();
    }
    // Result i belongs to names[i], so two snapshots can be compared only when taken with the same
    // list.
    std::vector<bool> flagsOf(const Names& names) {
        std::vector<bool> flags;
        for (const char* n : names) flags.push_back(active(n));
        return flags;
    }
};

// Every row of every block, for every combination of its inputs that the row covers: the row's objects
// active, the block's others inactive, from a scene that shows the opposite.
TEST_F(Restoration, EveryBlockFollowsEveryRowOfItsTable) {
    for (const NotedBlock& b : kNotes) {
        // Counts how often each row is chosen, so that a row no combination selects is caught at
        // the end instead of passing unnoticed.
        std::vector<int> reached(b.rows.size(), 0);
        // Counting up to 2 to the power of the number of inputs visits each combination once: 8
        // for three inputs, 32 for the train block, and a single pass for block 21.
        for (unsigned values = 0; values < (1u << b.inputs.size()); ++values) {
            const std::string where = "block " + std::to_string(b.step) + ", " + describe(b, values);
            std::vector<std::size_t> rows;
            for (std::size_t r = 0; r < b.rows.size(); ++r)
                if (rowMatches(b.rows[r], values)) rows.push_back(r);
            // A gap is allowed only where the block declares it. What the objects do in such a gap
            // is checked by the next test, so nothing more is done here.
            if (rows.empty()) {
                EXPECT_TRUE(b.untouchedOtherwise) << where << ": no row of the block covers it";
                continue;
            }
            // Fatal, because with two matching rows there would be no single expected state to
            // compare with.
            ASSERT_EQ(rows.size(), 1u) << where << ": rows of the block overlap";
            const NotedRow& row = b.rows[rows[0]];
            ++reached[rows[0]];

            // Blocks share inputs, for example AfterUseImage020 in blocks 13 and 15, so flags left
            // from the previous block or combination could select a different row.
            data() = GameData{};
            setInputs(b, values);
            // Each object starts as the reverse of what the row asks for. An object the rebuild
            // forgets to switch, on or off, then fails instead of being right by chance.
            for (const char* n : b.objects)
                if (SceneObject* o = object(n)) o->setActive(!contains(row.active, n));
            pm().All_PanelChange();
            for (const char* n : b.objects)
                EXPECT_EQ(active(n), contains(row.active, n))
                    << where << ", row " << rows[0] + 1 << " (" << row.when << "), object " << n;
        }
        // Rows are reported counting from 1, as a reader counts them in the table.
        for (std::size_t r = 0; r < b.rows.size(); ++r)
            EXPECT_GT(reached[r], 0) << "block " << b.step << ", row " << r + 1 << " (" << b.rows[r].when
                                     << ") is never reached";
    }
}

// The train block's other combinations, from two different scenes: neither is changed.
TEST_F(Restoration, TheTrainBlockLeavesItsObjectsAloneOutsideItsFiveStates) {
    // The result of the search is dereferenced at once, so a block with step 13 has to stay in
    // kNotes.
    const NotedBlock& trains =
        *std::find_if(kNotes.begin(), kNotes.end(), [](auto& b) { return b.step == 13; });
    int untouched = 0;
    for (unsigned values = 0; values < 32; ++values) {
        const bool covered = std::any_of(trains.rows.begin(), trains.rows.end(),
                                         [&](const NotedRow& r) { return rowMatches(r, values); });
        if (covered) continue;
        ++untouched;
        // Pattern 0 shows the objects at even positions and pattern 1 those at odd ones, so each
        // object is tried both shown and hidden. A rebuild that forced either value would fail in
        // one of the two.
        for (int pattern = 0; pattern < 2; ++pattern) {
            data() = GameData{};
            setInputs(trains, values);
            for (std::size_t i = 0; i < trains.objects.size(); ++i)
                if (SceneObject* o = object(trains.objects[i])) o->setActive((i + pattern) % 2 == 0);
            pm().All_PanelChange();
            for (std::size_t i = 0; i < trains.objects.size(); ++i)
                EXPECT_EQ(active(trains.objects[i]), (i + pattern) % 2 == 0)
                    << "block 13, " << describe(trains, values) << ", object " << trains.objects[i];
        }
    }
    // The four rows cover five combinations, because the '-' in "TTTF-" stands for two: 1 + 1 + 2
    // + 1. The count fails if a row is widened or narrowed by mistake.
    EXPECT_EQ(untouched, 32 - 5);
}

// The three lists together are the first states of all blocks at once, written out by name instead
// of being derived from the rows of kNotes.
TEST_F(Restoration, ADefaultRecordShowsTheUseHotSpotsTheEmptyTrackAndNoContinue) {
    const Names useHotSpots = {"Use_Item000", "Use_Item001", "Use_Item002", "Use_Item005", "Use_Item006_2",
                               "Use_Item008", "Use_Item015", "Use_Item021", "Use_Item022"};
    const Names emptyTrack = {"R1_68_1_trainEOFF", "R1_67_1_trainOFF", "R1_133_1_trainOFF"};
    // What a fresh game shows besides them: every door, lid and machine as it is before its first use.
    const Names otherFirstStates = {
        "R1_1_1_a_trainA",    "R1_2_3_a_trainA", "R1_13_1_ab_trainA", "R1_40_1_leverOFF",
        "R1_45_1_a_trainA",   "R1_43_1_b_key",   "R1_44_1_b_key",     "R1_49_1_500ON",
        "R1_58_1_coON",       "R1_59_1_coON",    "R1_51_1_dClose",    "R1_79_1_b500",
        "R1_81_2_sensuOFF",   "R1_88_1_close",   "R1_90_1_petOFF",    "R1_109_1_spaOFF",
        "R1_121_1_buttonOFF", "R1_143_1_staOFF", "R1_100_1_dClose",   "R1_145_1_itaON",
        "R1_157_1_lightOFF",  "R1_155_1_close",
    };
    Names all;
    for (const NotedBlock& b : kNotes) all.insert(all.end(), b.objects.begin(), b.objects.end());
    // The order matters: everything is shown first, then the expected names are hidden, which
    // leaves each object opposite to its expected state. The other way round, the last call would
    // show them all again.
    setAll(all, true);
    setAll(useHotSpots, false);
    setAll(emptyTrack, false);
    setAll(otherFirstStates, false);
    // Shown beforehand so that the final check proves the rebuild hides it.
    pm().Continue_button->setActive(true);
    data() = GameData{};

    pm().All_PanelChange();

    // Goes through all blocks' objects, not just the expected ones, so an extra picture left
    // showing fails too.
    for (const char* n : all) {
        const bool shown =
            contains(useHotSpots, n) || contains(emptyTrack, n) || contains(otherFirstStates, n);
        EXPECT_EQ(active(n), shown) << n;
    }
    EXPECT_FALSE(pm().Continue_button->activeSelf());
}

// Only the u15-less red flag: the pictures stay as they were, here the red train at the platform.
// The scene's own flags are a fresh game's first frames wherever the start-up has not run yet: each
// state picture the rebuild switches starts in the scene as the rebuild of a fresh record leaves it.
TEST_F(Restoration, EveryStatePictureStartsInTheSceneAsAFreshGameShowsIt) {
    std::filesystem::remove_all(dir);
    game.reset();
    // A second game that is built but not started here, so its flags are still those the scene
    // declares. The booted game, which object() and pm() read, has been through its start-up; the
    // two are compared object by object.
    Game unstarted(services);
    boot();
    for (const NotedBlock& b : kNotes)
        for (const char* name : b.objects) {
            SceneObject* declared = unstarted.resolve(std::string("PanelManager.") + name);
            ASSERT_TRUE(declared) << name;
            EXPECT_EQ(declared->activeSelf(), object(name)->activeSelf())
                << name << " (" << declared->origin() << ") starts otherwise than a fresh game shows it";
        }
    // And so does each lid, door and box that a solved mystery opens.
    for (const clear_tables::Lid& lid : clear_tables::kLids) {
        // Joins the closed, open and emptied pictures of the lid, since each of the three groups
        // must start correctly.
        std::vector<clear_tables::Field> states(lid.closed.begin(), lid.closed.end());
        states.insert(states.end(), lid.open.begin(), lid.open.end());
        states.insert(states.end(), lid.emptied.begin(), lid.emptied.end());
        for (clear_tables::Field f : states) {
            // Entries may be null member pointers, and applying one to a PanelManager would be
            // undefined.
            if (!f) continue;
            // The same member pointer is applied to both games, so the two objects compared are
            // counterparts.
            const SceneObject* declared = unstarted.panels().*f;
            EXPECT_EQ(declared->activeSelf(), (pm().*f)->activeSelf())
                << declared->name() << " (" << declared->origin()
                << ") starts otherwise than a fresh game shows it";
        }
    }
}

// A thing seen from another view shows its state with its own pictures (with=): each names a state picture
// the game switches, in another view, and stands in the scene ready to show, so that a fresh game shows the
// two together and the far one follows whenever the state's picture is switched on.
TEST_F(Restoration, EveryPictureShownWithAStateFollowsAStatePictureOfAnotherView) {
    // Counted so that the test cannot pass merely because no object in the scene is tied to a
    // state.
    int seen = 0;
    for (SceneObject* far : game->engine().scene().objects()) {
        const SceneObject* state = far->shownWith();
        if (!state) continue;
        ++seen;
        // Compares addresses: the PanelManager field named after the state must refer to that very
        // object, not to another one with the same name.
        EXPECT_EQ(game->resolve("PanelManager." + state->name()), state)
            << far->name() << " (" << far->origin() << ") is shown with " << state->name()
            << ", which no rebuild or sequence switches";
        const auto farView = content_check::viewOf(far), stateView = content_check::viewOf(state);
        ASSERT_TRUE(farView && stateView) << far->name();
        EXPECT_FALSE(*farView == *stateView) << far->name() << " is in the view of its own state";
        // Compares visibility with the parents taken into account, because the two objects stand
        // in different views.
        EXPECT_EQ(far->activeInHierarchy(), state->activeInHierarchy()) << far->name();
        // Resolved again because shownWith is held as a pointer to const, and the flag has to be
        // switched below.
        SceneObject& shown = *game->resolve("PanelManager." + state->name());
        // The state is switched on just long enough to test the far object and then put back, so
        // that the objects visited later are compared in the unchanged scene.
        const bool was = shown.activeSelf();
        shown.setActive(true);
        EXPECT_TRUE(far->activeSelf())
            << far->name() << " (" << far->origin() << ") never shows: it starts off";
        shown.setActive(was);
    }
    EXPECT_GT(seen, 0);
}

// A use spot that names its place in words ("Fit the lever handle here") goes once its item is used up,
// in every view and after any rebuild: the place is filled. Every such spot of the content, one by one.
TEST_F(Restoration, EveryUseSpotWithWordsGoesOnceItsItemIsUsedUp) {
    constexpr std::string_view kUse = "ItemController.Use_Item";
    int seen = 0;
    for (SceneObject* spot : game->engine().scene().objects()) {
        if (!spot->binding() || !spot->text() || spot->text()->empty()) continue;
        const std::string& op = spot->binding()->operation;
        // Accepts exactly three characters after the prefix. "ItemController.Use_Item005" passes
        // and gives item 5, while a longer ending such as "006_2" is skipped. The length check
        // also keeps the number conversion to the three-digit names it is meant for.
        if (!op.starts_with(kUse) || op.size() != kUse.size() + 3) continue;
        const int item = std::stoi(op.substr(kUse.size()));
        // The gate's reader takes the charged card, not the one its name says; it stays.
        if (item == 22) continue;
        ++seen;
        // A fresh record and a rebuild undo the previous spot's use, so this spot is first seen as
        // it stands before its item is used.
        data() = GameData{};
        pm().All_PanelChange();
        EXPECT_TRUE(spot->activeSelf())
            << spot->name() << " (" << spot->origin() << ") is gone before its use";
        // Only this one flag differs between the two rebuilds, so the spot's disappearance can be
        // put down to its item alone.
        data().AfterUseImage[size_t(item)] = true;
        pm().All_PanelChange();
        EXPECT_FALSE(spot->activeSelf()) << spot->name() << " (" << spot->origin() << ") still says \""
                                         << *spot->text() << "\" with item " << item << " used up";
    }
    // The drawn station shows its use spots as drawn places, without words; the rule holds for any spot
    // that names its place again.
    RecordProperty("worded_use_spots", seen);
}

// Once the player has taken every item, used it and solved every lock, no view shows an item lying to
// take, a place to put one, or a state's words about something that has gone; and each thing seen from
// another view (with=) shows there exactly as it shows in its own.
TEST_F(Restoration, AFinishedGameShowsNothingThatHasGone) {
    GameData& d = data();
    for (int i = 0; i < ItemController::kObtainable; ++i)
        d.getImage[size_t(i)] = d.AfterUseImage[size_t(i)] = true;
    for (bool& c : d.isClear_m) c = true;
    // isGreenTrain is left alone: no row of block 13 has both train flags true, so setting it as
    // well would leave the train pictures unswitched.
    d.isKyukeiKey = d.is500yen = d.isRedTrain = true;
    // The rebuild comes last, as in the photo test below, where All_M_clearPanelMove shows camera
    // marks that All_PanelChange then hides again.
    pm().All_M_clearPanelMove();
    pm().All_PanelChange();
    for (SceneObject* o : game->engine().scene().objects()) {
        if (o->name().starts_with("item_bool")) {
            EXPECT_FALSE(o->activeInHierarchy()) << o->name() << " (" << o->origin() << ") still lies there";
        }
        if (const SceneObject* state = o->shownWith()) {
            EXPECT_EQ(o->activeInHierarchy(), state->activeInHierarchy())
                << o->name() << " (" << o->origin() << ") against " << state->name();
        }
    }
    // Samples of replaced states. R1_12_4_open_bON, for instance, belongs to row "TTF" of block 2
    // and gives way to R1_12_5_open_bOFF once getImage002 is set. R1_21_2_openLON and R1_62_2_open
    // are in no block of kNotes.
    for (const char* gone :
         {"R1_121_1_buttonOFF", "R1_12_4_open_bON", "R1_21_2_openLON", "R1_62_2_open", "R1_1_1_a_trainA"})
        EXPECT_FALSE(active(gone)) << gone;
}

// First sets the record to row "TFTFF", which puts the red train in place, then clears
// AfterUseImage[15]. That leaves "FFTFF", which no row covers, so the pictures must stay put and
// not fall back to the empty track of "FFFFF".
TEST_F(Restoration, TheRedTrainFlagAloneLeavesTheTrainBlockUntouched) {
    const NotedBlock& trains =
        *std::find_if(kNotes.begin(), kNotes.end(), [](auto& b) { return b.step == 13; });
    data() = GameData{};
    data().AfterUseImage[15] = true;
    data().isRedTrain = true;
    pm().All_PanelChange();
    const std::vector<bool> redTrainThere = flagsOf(trains.objects);
    // Makes sure the train really is showing; otherwise the later comparison could hold between
    // two scenes without it.
    ASSERT_TRUE(active("R1_68_2_trainEON"));

    data().AfterUseImage[15] = false;
    pm().All_PanelChange();
    EXPECT_EQ(flagsOf(trains.objects), redTrainThere);
    EXPECT_FALSE(active("R1_68_1_trainEOFF"));
}

// The bottle block and M10_clearPanelMove share nine objects; whichever runs last, they must agree.
TEST_F(Restoration, TheBottleBlockEqualsM10ClearPanelMoveForEveryCombination) {
    const NotedBlock& bottle =
        *std::find_if(kNotes.begin(), kNotes.end(), [](auto& b) { return b.step == 12; });
    for (unsigned values = 0; values < 8; ++values) {
        data() = GameData{};
        setInputs(bottle, values);
        // The two runs use the same record but opposite starting scenes, all shown here and all
        // hidden before M10_clearPanelMove. An object that neither function switches would end up
        // different and fail.
        setAll(bottle.objects, true);
        pm().All_PanelChange();
        const std::vector<bool> restored = flagsOf(bottle.objects);
        setAll(bottle.objects, false);
        pm().M10_clearPanelMove();
        const std::vector<bool> cleared = flagsOf(bottle.objects);
        for (std::size_t i = 0; i < bottle.objects.size(); ++i)
            EXPECT_EQ(restored[i], cleared[i]) << "block 12, " << describe(bottle, values) << ", object "
                                               << bottle.objects[i] << ": All_PanelChange against M10";
    }
}

// Each case sets a single flag on a fresh record, so a flag that offers the button must do so by
// itself. The cases with false show that later scenes, another solved lock or an item flag alone
// are not enough.
TEST_F(Restoration, ContinueIsOfferedOnceAGameIsUnderWay) {
    struct Case {
        const char* key; // the one flag set, or null for none
        bool offered;
    } cases[] = {
        {nullptr, false},
        {"isSc000", true},
        {"isSc001", true},
        {"isSc004", true},
        {"isSc007", true},
        {"isSc008", true},
        {"isClear_m0", true},
        {"isClear_m1", true},
        {"isSc002", false},
        {"isSc031", false},
        {"isClear_m2", false},
        {"getImage000", false},
        {"AfterUseImage000", false},
    };
    for (const Case& c : cases) {
        data() = GameData{};
        if (c.key) set(c.key, true);
        // Starts opposite to the expected answer, so the rebuild has to switch the button in both
        // directions.
        pm().Continue_button->setActive(!c.offered);
        pm().All_PanelChange();
        EXPECT_EQ(pm().Continue_button->activeSelf(), c.offered) << (c.key ? c.key : "a default record");
    }
}

TEST_F(Restoration, CallingItTwiceIsCallingItOnce) {
    Names all;
    for (const NotedBlock& b : kNotes) all.insert(all.end(), b.objects.begin(), b.objects.end());
    // Eight fixed records that mix the flags, including combinations the block test does not build
    // because it sets one block's inputs at a time. The scene is not reset between them, so the
    // first rebuild works on what the previous record left behind.
    for (int seed = 0; seed < 8; ++seed) {
        data() = GameData{};
        // Sets every third flag, shifted by the seed: seed 0 sets 0, 3, 6 and so on, seed 1 sets
        // 2, 5, 8. The item flags below do the same with every fourth, so the two patterns drift
        // against each other.
        for (std::size_t i = 0; i < std::size(data().AfterUseImage); ++i)
            data().AfterUseImage[i] = (i * 7 + std::size_t(seed)) % 3 == 0;
        for (std::size_t i = 0; i < std::size(data().getImage); ++i)
            data().getImage[i] = (i * 5 + std::size_t(seed)) % 4 == 0;
        // The three bits of the seed drive the single flags. Seed 5 (binary 101) sets isKyukeiKey,
        // isClear_m[10] and isRedTrain but not is500yen.
        data().isKyukeiKey = seed & 1;
        data().is500yen = seed & 2;
        data().isRedTrain = seed & 4;
        data().isClear_m[10] = seed & 1;
        pm().All_PanelChange();
        const std::vector<bool> once = flagsOf(all);
        const bool continueOnce = pm().Continue_button->activeSelf();
        pm().All_PanelChange();
        EXPECT_EQ(flagsOf(all), once) << "record " << seed;
        EXPECT_EQ(pm().Continue_button->activeSelf(), continueOnce) << "record " << seed;
    }
}

// Two functions act on the same marks: the clear-panel move shows 4 to 6 again, and the rebuild
// hides those already photographed. The rebuild must therefore run second, or mark 5 would be
// offered again.
TEST_F(Restoration, PhotoFiveTakenWithM4UnsolvedHidesOnlyMarkFive) {
    auto& marks = game->items().ScShotClickObjs_camera;
    // Fatal, because the marks are dereferenced directly from here on.
    for (SceneObject* m : marks) ASSERT_TRUE(m) << "camera marks are not wired";
    data() = GameData{};
    data().isSc[5] = true;
    pm().All_M_clearPanelMove();
    EXPECT_TRUE(marks[5]->activeSelf()) << "M4_clearPanelMove offers photos 4 to 6 while M4 is unsolved";
    pm().All_PanelChange();
    EXPECT_TRUE(marks[4]->activeSelf());
    EXPECT_FALSE(marks[5]->activeSelf());
    EXPECT_TRUE(marks[6]->activeSelf());

    // A photo not taken leaves its mark as it was, shown or hidden.
    for (std::size_t n = 0; n < marks.size(); ++n) marks[n]->setActive(n % 2 == 0);
    // Photo 5 is cleared again so that its mark counts as not taken. Mark 8 is even and starts
    // shown, so its hiding is really tested; mark 31 is odd, starts hidden and must stay so.
    data().isSc[5] = false;
    data().isSc[8] = data().isSc[31] = true;
    pm().All_PanelChange();
    // Expects the even marks to show except 8, and the odd ones to stay hidden.
    // All_M_clearPanelMove is not called this time, since it would show marks 4 to 6 and spoil the
    // pattern.
    for (std::size_t n = 0; n < marks.size(); ++n)
        EXPECT_EQ(marks[n]->activeSelf(), n != 8 && n != 31 && n % 2 == 0) << "camera mark " << n;
}

} // namespace
} // namespace terminus
