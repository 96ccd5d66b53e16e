#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math.hpp"

namespace terminus {

// The whole progress of a game. Controllers read and write the fields directly and then call
// GameDataManager::Save(); the record itself has no behaviour. Declaration order is the key order of
// the save file, so new fields go where the file wants them, not where they are convenient.
struct GameData {
    bool isFull[48] = {};        // slot NNN of the item box holds an item
    bool getImage[69] = {};      // item NNN has been picked up
    bool AfterUseImage[69] = {}; // item NNN has been used up on the scene
    Vec3 itemPos[69] = {};       // icon position of item NNN on the item-box strip
    bool isSc[32] = {};          // photograph NNN is in the album
    float before_cameraXpos = 0; // the remembered view
    float before_cameraYpos = 0;
    bool isClear_m[18] = {}; // mystery n is solved
    bool isKyukeiKey = false;
    bool is500yen = false;
    bool isRedTrain = false;
    bool isGreenTrain = false;
    bool isGreenSealed = false;
    bool isGreenSealed_Comp = false;
    bool isGreenSealed_Key = false; // nothing reads it, but old and new saves carry it
    bool isRewardCheck[68] = {};    // the answer of hint step NNN has been opened

    bool operator==(const GameData&) const = default;
};

// The place a load gives a held item whose place the save lost: none the game ever gives an icon (x 0
// reads as "never placed"). The item box puts such an item on its first slot without an icon at the start.
inline constexpr Vec3 kPlaceLost{0, 0, -1};

enum class FieldKind { Bool, Float, Vec3 };

// One member of the save file. The same table drives the writer, the reader and the script driver's
// `set`, so a field can never be written under one name and read under another.
struct SaveField {
    std::string key;
    FieldKind kind;
    std::size_t offset;  // byte offset of the value inside GameData
    std::string jsonKey; // `"key":`, ready for the writer
};

// The 382 members in the key order of the save file.
const std::vector<SaveField>& saveFields();
// Null when `key` names no field.
const SaveField* findSaveField(std::string_view key);

// A boolean, a number, or {"x":..,"y":..,"z":..}. Values JSON cannot carry (NaN, infinity) come out as 0.
nlohmann::json fieldToJson(const GameData& data, const SaveField& field);
// False, with `data` unchanged, when `value` does not have the field's type or does not fit a float.
bool fieldFromJson(GameData& data, const SaveField& field, const nlohmann::json& value);
// The script driver's `set FIELD VALUE`: `true`/`false`, a number, or `x,y,z`.
bool fieldFromText(GameData& data, const SaveField& field, std::string_view text);

// One line of compact JSON, no newline at the end. `out` is cleared first and its capacity reused, since
// the game saves after almost every action.
void serializeGameData(const GameData& data, std::string& out);

// The writer the store keeps from one save to the next. Turning a float into its shortest text is most of
// the cost of a save, and an action changes only a position or two, so it remembers the text of each
// number it wrote and reuses it while the number stays the same. Writes exactly what serializeGameData
// writes.
class SaveWriter {
public:
    SaveWriter();
    void write(const GameData& data, std::string& out);

private:
    static constexpr std::size_t kNumbers = 2 + 3 * 69; // the two view floats and the item positions
    struct Number {
        std::uint32_t bits;
        std::uint8_t size;
        char text[16];
    };
    Number numbers_[kNumbers];
};

struct LoadReport {
    bool ok = true;                    // false: the text is not a JSON object; the record is at defaults
    std::string error;                 // why, when !ok
    std::vector<std::string> warnings; // members that kept their default, each naming its key
    std::size_t members = 0;           // fields that took a value of their kind from the text
};

// A save must carry most of the record: more than half of its fields, each with a value of its kind.
// Any save this game ever wrote has all of them (the oldest, before the answers were counted, 313 of
// 382); `{}`, the record of play, the settings or another game's file have next to none. Null when
// `report` is such a save, else why not.
std::optional<std::string> notASave(const LoadReport& report);

// Resets `out` to defaults, then takes every member present. Unknown keys are ignored whatever their
// value; a member of the wrong type (or a number beyond float range, even beyond double range) keeps its
// default and adds a warning, and then the item box is rebuilt from the rest of the record so that it is
// one the game could have written, with a warning for each member rebuilt. Anything after the top object
// but whitespace, a NUL included, is damage. An empty text has no members.
LoadReport parseGameData(std::string_view text, GameData& out);
// The same through the JSON library's parser alone. parseGameData reads the files the game writes with a
// reader of its own and leaves everything else (damage, warnings, escapes, nested unknown members) to
// this one; it is public so that the two can be held against each other.
LoadReport parseGameDataGeneral(std::string_view text, GameData& out);

} // namespace terminus
