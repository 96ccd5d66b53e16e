#include "state/game_data.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <type_traits>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace terminus {

// Fields are reached through byte offsets, which needs a standard-layout record.
static_assert(std::is_standard_layout_v<GameData>);

namespace {

std::vector<SaveField> buildSaveFields() {
    std::vector<SaveField> fields;
    fields.reserve(382);
    auto add = [&](std::string key, FieldKind kind, std::size_t offset) {
        std::string jsonKey = "\"" + key + "\":";
        fields.push_back({std::move(key), kind, offset, std::move(jsonKey)});
    };
    // Items, slots, photos and answers are numbered with three digits, mysteries with the plain number.
    auto family = [&](const char* prefix, int count, bool threeDigits, FieldKind kind, std::size_t base,
                      std::size_t stride) {
        for (int i = 0; i < count; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, threeDigits ? "%03d" : "%d", i);
            add(std::string(prefix) + number, kind, base + std::size_t(i) * stride);
        }
    };
    family("isFull", 48, true, FieldKind::Bool, offsetof(GameData, isFull), sizeof(bool));
    family("getImage", 69, true, FieldKind::Bool, offsetof(GameData, getImage), sizeof(bool));
    family("AfterUseImage", 69, true, FieldKind::Bool, offsetof(GameData, AfterUseImage), sizeof(bool));
    family("itemPos", 69, true, FieldKind::Vec3, offsetof(GameData, itemPos), sizeof(Vec3));
    family("isSc", 32, true, FieldKind::Bool, offsetof(GameData, isSc), sizeof(bool));
    add("before_cameraXpos", FieldKind::Float, offsetof(GameData, before_cameraXpos));
    add("before_cameraYpos", FieldKind::Float, offsetof(GameData, before_cameraYpos));
    family("isClear_m", 18, false, FieldKind::Bool, offsetof(GameData, isClear_m), sizeof(bool));
    add("isKyukeiKey", FieldKind::Bool, offsetof(GameData, isKyukeiKey));
    add("is500yen", FieldKind::Bool, offsetof(GameData, is500yen));
    add("isRedTrain", FieldKind::Bool, offsetof(GameData, isRedTrain));
    add("isGreenTrain", FieldKind::Bool, offsetof(GameData, isGreenTrain));
    add("isGreenSealed", FieldKind::Bool, offsetof(GameData, isGreenSealed));
    add("isGreenSealed_Comp", FieldKind::Bool, offsetof(GameData, isGreenSealed_Comp));
    add("isGreenSealed_Key", FieldKind::Bool, offsetof(GameData, isGreenSealed_Key));
    family("isRewardCheck", 68, true, FieldKind::Bool, offsetof(GameData, isRewardCheck), sizeof(bool));
    assert(fields.size() == 382);
    return fields;
}

template <class T> T& valueAt(GameData& data, const SaveField& field) {
    return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(&data) + field.offset);
}

template <class T> const T& valueAt(const GameData& data, const SaveField& field) {
    return *reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(&data) + field.offset);
}

// Numbers beyond float range are refused rather than becoming infinity. The shortest text of FLT_MAX,
// 3.4028235e+38, reads as a double just above it and still means FLT_MAX.
bool doubleToFloat(double value, float& out) {
    constexpr double roundsToInfinity = 0x1.ffffffp127; // FLT_MAX plus half a step
    double magnitude = std::fabs(value);
    if (!(magnitude < roundsToInfinity)) return false;
    out = magnitude > double(FLT_MAX) ? std::copysign(FLT_MAX, float(value)) : static_cast<float>(value);
    return true;
}

bool jsonToFloat(const nlohmann::json& value, float& out) {
    if (value.is_number_unsigned()) {
        out = static_cast<float>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        out = static_cast<float>(value.get<std::int64_t>());
        return true;
    }
    if (value.is_number_float()) return doubleToFloat(value.get<double>(), out);
    return false;
}

float writableFloat(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// Room for any float the writer emits; the longest, "-1.17549435e-38", needs 15.
constexpr std::size_t kMaxFloatText = 24;

char* writeDigits(char* at, std::uint32_t n) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) *at++ = digits[--count];
    return at;
}

char* writeFloat(char* at, float value) {
    if (!std::isfinite(value)) {
        *at = '0';
        return at + 1;
    }
    // "-0" would read back as the integer 0 and lose its sign.
    if (value == 0 && std::signbit(value)) {
        std::memcpy(at, "-0.0", 4);
        return at + 4;
    }
    // Whole numbers of up to five digits (the parked items' -1500, the views) are written as their digits:
    // no form is shorter, so it is also what std::to_chars would give, only sooner.
    if (std::fabs(value) < 100000.0f) {
        const auto whole = static_cast<std::int32_t>(value);
        if (static_cast<float>(whole) == value) {
            if (whole < 0) *at++ = '-';
            return writeDigits(at, std::uint32_t(whole < 0 ? -whole : whole));
        }
    }
    return std::to_chars(at, at + kMaxFloatText, value).ptr;
}

// The longest text the record can take, so the writer can fill a buffer of that size without checks.
std::size_t maxSerializedSize() {
    std::size_t size = 2; // the braces
    for (const SaveField& field : saveFields()) {
        size += 1 + field.jsonKey.size(); // the comma before it
        size += field.kind == FieldKind::Bool    ? 5
                : field.kind == FieldKind::Float ? kMaxFloatText
                                                 : 3 * (5 + kMaxFloatText) + 1;
    }
    return size;
}

// A key as the writer copies it, `,"isFull007":`, in a slot of fixed size: every copy is then one move of
// the same length, and only how far the writer goes on differs. The buffer has this much room to spare
// at its end, so a copy may run past the text it carries.
struct KeyText {
    char text[32] = {};
    std::uint8_t size = 0;
};
constexpr std::size_t kCopySlack = sizeof(KeyText::text);

const std::vector<KeyText>& keyTexts() {
    static const std::vector<KeyText> keys = [] {
        std::vector<KeyText> out;
        out.reserve(saveFields().size());
        for (const SaveField& field : saveFields()) {
            KeyText key;
            assert(1 + field.jsonKey.size() <= sizeof key.text);
            key.text[0] = ',';
            std::memcpy(key.text + 1, field.jsonKey.data(), field.jsonKey.size());
            key.size = static_cast<std::uint8_t>(1 + field.jsonKey.size());
            out.push_back(key);
        }
        return out;
    }();
    return keys;
}

// The whole record; `writeNumber(at, value)` writes each float in field order and returns the end.
template <class WriteNumber>
void writeRecord(const GameData& data, std::string& out, WriteNumber&& writeNumber) {
    static const std::size_t room = maxSerializedSize() + kCopySlack;
    const std::vector<SaveField>& fields = saveFields();
    const std::vector<KeyText>& keys = keyTexts();
    // No clear(): growing from the last save's size only fills the few bytes it lacks.
    out.resize(room);
    char* const start = out.data();
    char* at = start;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::memcpy(at, keys[i].text, sizeof keys[i].text);
        at += keys[i].size;
        const SaveField& field = fields[i];
        switch (field.kind) {
        case FieldKind::Bool:
            if (valueAt<bool>(data, field)) {
                std::memcpy(at, "true\0\0\0\0", 8);
                at += 4;
            } else {
                std::memcpy(at, "false\0\0\0", 8);
                at += 5;
            }
            break;
        case FieldKind::Float: at = writeNumber(at, valueAt<float>(data, field)); break;
        case FieldKind::Vec3: {
            const Vec3& v = valueAt<Vec3>(data, field);
            std::memcpy(at, "{\"x\":", 5);
            at = writeNumber(at + 5, v.x);
            std::memcpy(at, ",\"y\":", 5);
            at = writeNumber(at + 5, v.y);
            std::memcpy(at, ",\"z\":", 5);
            at = writeNumber(at + 5, v.z);
            *at++ = '}';
            break;
        }
        }
    }
    *start = '{'; // in place of the first key's comma
    *at++ = '}';
    out.resize(std::size_t(at - start));
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The driver's numbers follow the same grammar as the file's, so a value that can be set can be saved
// and read back.
bool textToFloat(std::string_view text, float& out) {
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return !value.is_discarded() && jsonToFloat(value, out);
}

// A number the library's parser would stop at: beyond double range, it ends the whole parse, where the
// file's rule is that it costs only its own member.
struct BeyondDouble {
    std::size_t index;     // among the numbers of the text, in text order
    std::string_view text; // as written
};

// What the library's parser does not say: which numbers are beyond double range, where the top value
// ends, and where the first NUL outside a string is (the parser takes a NUL for the end of the text). A
// walk over the tokens outside strings; up to the first damage it meets them as the parser does, and
// after that nothing it finds is used.
struct TextScan {
    static constexpr std::size_t npos = std::string_view::npos;
    std::vector<BeyondDouble> beyondDouble;
    std::size_t topEnd = npos;   // the byte after the bracket that closes the top container
    std::size_t firstNul = npos; // the first NUL byte outside a string

    explicit TextScan(std::string_view text) {
        std::size_t numbers = 0;
        int depth = 0;
        const std::size_t n = text.size();
        auto digitAt = [&](std::size_t i) { return i < n && text[i] >= '0' && text[i] <= '9'; };
        for (std::size_t i = 0; i < n;) {
            const char c = text[i];
            if (c == '"') {
                for (++i; i < n && text[i] != '"'; ++i)
                    if (text[i] == '\\') ++i;
                ++i;
            } else if (c == '-' || digitAt(i)) {
                // JSON's number grammar, as the parser's lexer reads it.
                const std::size_t start = i;
                if (c == '-') ++i;
                if (digitAt(i) && text[i] == '0')
                    ++i;
                else
                    while (digitAt(i)) ++i;
                if (i < n && text[i] == '.' && digitAt(i + 1))
                    for (++i; digitAt(i); ++i) {}
                if (i < n && (text[i] == 'e' || text[i] == 'E')) {
                    std::size_t j = i + 1;
                    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
                    if (digitAt(j))
                        for (i = j; digitAt(i); ++i) {}
                }
                if (i == start + (c == '-')) { // a lone minus: the parser stops there
                    ++i;
                    continue;
                }
                if (beyondDoubleRange(text.substr(start, i - start)))
                    beyondDouble.push_back({numbers, text.substr(start, i - start)});
                ++numbers;
            } else {
                if (c == '{' || c == '[') ++depth;
                if ((c == '}' || c == ']') && --depth == 0 && topEnd == npos) topEnd = i + 1;
                if (c == '\0' && firstNul == npos) firstNul = i;
                ++i;
            }
        }
    }

    // The parser reads every number that does not fit 64 bits as a double; one too large even for that
    // stops it. std::from_chars says out of range also of a number too small for a double, which the
    // parser reads as 0: the power of ten of its first digit tells the two apart, being above 300 or
    // below -300.
    static bool beyondDoubleRange(std::string_view number) {
        double value = 0;
        const char* const end = number.data() + number.size();
        if (std::from_chars(number.data(), end, value).ec != std::errc::result_out_of_range) return false;
        if (number.front() == '-') number.remove_prefix(1);
        const std::size_t e = std::min(number.find_first_of("eE"), number.size());
        const std::size_t point = std::min(number.find('.'), e);
        long long power = 0;
        if (number.front() != '0') {
            power = static_cast<long long>(point) - 1;
        } else {
            // 0.000123: the first digit that is not 0 comes after the point
            std::size_t first = point + 1;
            while (first < e && number[first] == '0') ++first;
            power = -static_cast<long long>(first - point);
        }
        long long exponent = 0;
        std::size_t i = e + 1;
        const bool below = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size(); ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (number[i] - '0');
        return power + (below ? -exponent : exponent) > 0;
    }
};

// Maps the members of the top-level object straight onto the record as the parser meets them. Only the
// top object and the vectors inside it are looked at; every other container is skipped by counting
// depth, so unknown members of any shape or nesting cost nothing and cannot exhaust the stack.
class SaveReader {
public:
    using json = nlohmann::json;

    // `beyondDouble`: the numbers of the text, counted in text order, that the library was handed as a
    // plain 0 because they are beyond double range; each with its text as written.
    SaveReader(GameData& data, LoadReport& report, const std::vector<BeyondDouble>& beyondDouble)
        : data_(data), report_(report), beyondDouble_(beyondDouble) {}

    bool null() { return scalar(Scalar::ofOther("null")); }
    bool boolean(bool value) { return scalar(Scalar::ofBool(value)); }
    bool number_integer(json::number_integer_t value) { return number(float(value), true, {}); }
    bool number_unsigned(json::number_unsigned_t value) { return number(float(value), true, {}); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        float f = 0;
        bool fits = doubleToFloat(value, f);
        return number(f, fits, text);
    }
    bool string(json::string_t&) { return scalar(Scalar::ofOther("a string")); }
    bool binary(json::binary_t&) { return scalar(Scalar::ofOther("binary data")); }

    bool start_object(std::size_t) {
        if (skipping()) return enterSkipped();
        if (depth_ == 0) {
            ++depth_;
            return true;
        }
        if (depth_ == 1 && field_ && field_->kind == FieldKind::Vec3) {
            ++depth_;
            vector_ = Vec3{};
            seen_ = 0;
            vectorProblem_.clear();
            component_ = -1;
            return true;
        }
        return startSkip("an object");
    }

    bool start_array(std::size_t) {
        if (skipping()) return enterSkipped();
        if (depth_ == 0) return fail("the top level is an array, not an object");
        return startSkip("an array");
    }

    bool end_object() {
        if (skipping()) return leaveSkipped();
        if (depth_ == 2) finishVector();
        if (--depth_ == 0) closed_ = true;
        return true;
    }

    bool end_array() { return leaveSkipped(); }

    // The fields that kept their default for want of a value of their type, by their index in saveFields().
    std::vector<bool> lostFields() const {
        std::vector<bool> out(fate_.size());
        for (std::size_t i = 0; i < fate_.size(); ++i) out[i] = fate_[i] == Fate::Lost;
        return out;
    }

    std::size_t taken() const { return std::size_t(std::count(fate_.begin(), fate_.end(), Fate::Taken)); }

    // The top object has been closed: whatever the parser complains about next comes after it.
    bool closed() const { return closed_; }

    bool key(json::string_t& key) {
        if (skipping()) return true;
        if (depth_ == 1) {
            // Our own files list the keys in table order, so the next field is the likely one.
            const std::vector<SaveField>& fields = saveFields();
            if (next_ < fields.size() && fields[next_].key == key)
                field_ = &fields[next_];
            else
                field_ = findSaveField(key);
            if (field_) next_ = std::size_t(field_ - fields.data()) + 1;
        } else if (depth_ == 2) {
            component_ = key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : -1;
        }
        return true;
    }

    // Where the parser stopped, counted in bytes from 1; 0 before any error.
    std::size_t errorAt() const { return errorAt_; }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        if (errorAt_ == 0) errorAt_ = position;
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest reads as English.
        std::string_view what = ex.what();
        if (auto close = what.find("] "); !what.empty() && what.front() == '[' && close != what.npos)
            what.remove_prefix(close + 2);
        return fail(std::string(what));
    }

private:
    struct Scalar {
        enum class Type { Bool, Number, Other } type;
        bool flag = false;
        float number = 0;
        bool fits = true;
        const char* description = "";
        std::string_view text; // the number as written, for a float that does not fit

        static Scalar ofBool(bool v) { return {Type::Bool, v, 0, true, v ? "true" : "false", {}}; }
        static Scalar ofNumber(float v, bool fits) { return {Type::Number, false, v, fits, "a number", {}}; }
        static Scalar ofOther(const char* what) { return {Type::Other, false, 0, true, what, {}}; }
    };

    bool skipping() const { return skipFrom_ != 0; }

    bool number(float value, bool fits, std::string_view text) {
        const std::size_t index = numbers_++;
        if (nextBeyond_ < beyondDouble_.size() && beyondDouble_[nextBeyond_].index == index) {
            text = beyondDouble_[nextBeyond_++].text;
            fits = false;
        }
        Scalar s = Scalar::ofNumber(value, fits);
        s.text = text;
        return scalar(s);
    }

    bool enterSkipped() {
        ++depth_;
        return true;
    }

    bool leaveSkipped() {
        if (depth_ == skipFrom_) skipFrom_ = 0;
        --depth_;
        return true;
    }

    bool startSkip(const char* what) {
        if (depth_ == 1 && field_) wrongType(*field_, what);
        if (depth_ == 2 && component_ >= 0) vectorProblem(what);
        ++depth_;
        skipFrom_ = depth_;
        return true;
    }

    bool scalar(const Scalar& value) {
        if (skipping()) return true;
        if (depth_ == 0)
            return fail(std::string("the top level is ") + value.description + ", not an object");
        if (depth_ == 2) {
            if (component_ < 0) return true;
            if (value.type != Scalar::Type::Number) return vectorProblem(value.description);
            if (!value.fits) return vectorProblem("a number beyond float range");
            (component_ == 0 ? vector_.x : component_ == 1 ? vector_.y : vector_.z) = value.number;
            seen_ |= 1u << component_;
            return true;
        }
        if (!field_) return true;
        switch (field_->kind) {
        case FieldKind::Bool:
            if (value.type == Scalar::Type::Bool) {
                valueAt<bool>(data_, *field_) = value.flag;
                return took(*field_);
            }
            break;
        case FieldKind::Float:
            if (value.type == Scalar::Type::Number) {
                if (!value.fits) {
                    report_.warnings.push_back(field_->key + ": " + shortened(value.text) +
                                               " does not fit a float; kept the default");
                    return lost(*field_);
                }
                valueAt<float>(data_, *field_) = value.number;
                return took(*field_);
            }
            break;
        case FieldKind::Vec3: break;
        }
        return wrongType(*field_, value.description);
    }

    bool vectorProblem(const std::string& what) {
        if (vectorProblem_.empty()) vectorProblem_ = std::string(1, "xyz"[component_]) + " is " + what;
        return true;
    }

    void finishVector() {
        if (vectorProblem_.empty() && seen_ != 7u) {
            for (int i = 0; i < 3; ++i)
                if (!(seen_ & (1u << i))) {
                    vectorProblem_ = std::string(1, "xyz"[i]) + " is missing";
                    break;
                }
        }
        if (vectorProblem_.empty()) {
            valueAt<Vec3>(data_, *field_) = vector_;
            took(*field_);
            return;
        }
        report_.warnings.push_back(field_->key + ": expected an object with numbers x, y and z, but " +
                                   vectorProblem_ + "; kept the default");
        lost(*field_);
    }

    bool wrongType(const SaveField& field, const char* found) {
        const char* expected = field.kind == FieldKind::Bool    ? "true or false"
                               : field.kind == FieldKind::Float ? "a number"
                                                                : "an object with numbers x, y and z";
        report_.warnings.push_back(field.key + ": expected " + expected + ", found " + found +
                                   "; kept the default");
        return lost(field);
    }

    // A field is lost when no member of its key had a value of its type; a later member of the same key
    // that has one wins, as it would in a file without the bad one.
    bool took(const SaveField& field) {
        fate_[index(field)] = Fate::Taken;
        return true;
    }
    bool lost(const SaveField& field) {
        if (fate_[index(field)] != Fate::Taken) fate_[index(field)] = Fate::Lost;
        return true;
    }
    static std::size_t index(const SaveField& field) { return std::size_t(&field - saveFields().data()); }

    bool fail(std::string message) {
        if (report_.error.empty()) report_.error = std::move(message);
        return false;
    }

    // A number of hundreds of digits would drown the warning it is quoted in.
    static std::string shortened(std::string_view number) {
        constexpr std::size_t kShown = 24;
        if (number.size() <= kShown) return std::string(number);
        return std::string(number.substr(0, kShown)) + "... (" + std::to_string(number.size()) +
               " characters)";
    }

    GameData& data_;
    LoadReport& report_;
    const std::vector<BeyondDouble>& beyondDouble_;
    std::size_t numbers_ = 0;    // numbers met so far
    std::size_t nextBeyond_ = 0; // the next entry of beyondDouble_ to meet
    bool closed_ = false;
    std::size_t errorAt_ = 0;
    enum class Fate : unsigned char { Untouched, Taken, Lost };
    std::vector<Fate> fate_ = std::vector<Fate>(saveFields().size(), Fate::Untouched);
    int depth_ = 0;    // containers open at the current event
    int skipFrom_ = 0; // depth of the skipped container we are inside, 0 when not skipping
    const SaveField* field_ = nullptr;
    std::size_t next_ = 0; // index of the field expected after the current one
    int component_ = -1;
    Vec3 vector_;
    unsigned seen_ = 0;
    std::string vectorProblem_;
};

// After a load that lost members, the item box is made whole again from what the file still says, so
// that the record is one the game could have written. What is kept as written decides; the lost flags
// follow from it, and never the other way round:
//
// - picked up (getImage): yes when the item was used up, or when its icon has a place on the strip (only
//   a pickup gives it one: a fresh record has x 0, and a new game parks every icon at (-1500, 0, 0));
// - used up (AfterUseImage), for an item picked up: yes when its icon's place is that of an item surely
//   held, since a used item keeps the place it had when it left the box;
// - with every slot flag kept as written, they count the held items: when they count fewer, or more,
//   than are held, and the items in doubt are exactly that many, each of those was used up, or held.
//   Otherwise an item in doubt stays as it loaded: a used item back in the box costs the player
//   nothing, where taking a held item away could end the game;
// - a held item whose place was lost gets kPlaceLost, and the item box puts it back at the start;
// - a lost slot flag (isFull): full when it is one of as many slots as there are held items, since the
//   box is kept packed from slot 0; once a pickup or used-up flag was decided, every slot flag is so.
//
// Each member rebuilt adds a warning that says from what.
class ItemBoxRepair {
public:
    static constexpr int kSlots = int(std::size(GameData{}.isFull));
    static constexpr int kItems = int(std::size(GameData{}.getImage));

    ItemBoxRepair(GameData& data, const std::vector<bool>& lost, std::vector<std::string>& warnings)
        : d_(data), warnings_(warnings) {
        const std::vector<SaveField>& fields = saveFields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!lost[i]) continue;
            const std::size_t at = fields[i].offset;
            if (auto n = member(at, offsetof(GameData, isFull), sizeof(bool), kSlots)) lostFull_[*n] = true;
            if (auto n = member(at, offsetof(GameData, getImage), sizeof(bool), kItems)) lostGot_[*n] = true;
            if (auto n = member(at, offsetof(GameData, AfterUseImage), sizeof(bool), kItems))
                lostUsed_[*n] = true;
            if (auto n = member(at, offsetof(GameData, itemPos), sizeof(Vec3), kItems)) lostPlace_[*n] = true;
        }
        flagsKept_ = std::none_of(std::begin(lostFull_), std::end(lostFull_), [](bool b) { return b; });
    }

    void run() {
        std::vector<int> notPicked = pickedUp();
        usedUp();
        // Picked up after all: an item whose flag and place were both lost, when the flags say so.
        if (!notPicked.empty() && flagsKept_ && fullFlags() - heldCount() == int(notPicked.size()))
            for (int i : notPicked) {
                d_.getImage[i] = true;
                rebuilt("getImage" + three(i), true,
                        "the slot flags count " + std::to_string(fullFlags()) +
                            " items in the box, more than are held without it");
            }
        placesLost();
        slots();
    }

private:
    static std::optional<int> member(std::size_t at, std::size_t base, std::size_t stride, int count) {
        if (at < base || at >= base + stride * std::size_t(count)) return std::nullopt;
        return int((at - base) / stride);
    }

    static std::string three(int n) {
        char text[16];
        std::snprintf(text, sizeof text, "%03d", n);
        return text;
    }

    // Not one of the places the game gives an icon outside the box (ItemController).
    static bool hasPlace(const Vec3& p) { return p.x != 0 && !(p.x == -1500 && p.y == 0 && p.z == 0); }

    bool held(int i) const { return d_.getImage[i] && !d_.AfterUseImage[i]; }

    int heldCount() const {
        int n = 0;
        for (int i = 0; i < kItems; ++i) n += held(i) ? 1 : 0;
        return n;
    }

    int fullFlags() const { return int(std::count(std::begin(d_.isFull), std::end(d_.isFull), true)); }

    void rebuilt(const std::string& key, bool value, const std::string& why) {
        warnings_.push_back(key + ": rebuilt as " + (value ? "true" : "false") + ", since " + why);
    }

    // Returns the items left in doubt: flag and place both lost.
    std::vector<int> pickedUp() {
        std::vector<int> doubtful;
        for (int i = 0; i < kItems; ++i) {
            if (!lostGot_[i]) continue;
            if (d_.AfterUseImage[i]) {
                d_.getImage[i] = true;
                rebuilt("getImage" + three(i), true, "item " + three(i) + " was used up");
            } else if (!lostPlace_[i] && hasPlace(d_.itemPos[i])) {
                d_.getImage[i] = true;
                rebuilt("getImage" + three(i), true, "its icon has a place on the item strip");
            } else if (lostPlace_[i]) {
                doubtful.push_back(i);
            }
        }
        return doubtful;
    }

    void usedUp() {
        // Held beyond doubt: both flags and the place as written.
        auto sure = [&](int j) { return held(j) && !lostUsed_[j] && !lostGot_[j] && !lostPlace_[j]; };
        std::vector<int> doubtful;
        for (int i = 0; i < kItems; ++i) {
            if (!lostUsed_[i] || !d_.getImage[i]) continue;
            int sharer = -1;
            for (int j = 0; j < kItems && sharer < 0 && !lostPlace_[i]; ++j)
                if (j != i && sure(j) && samePosition(d_.itemPos[i], d_.itemPos[j])) sharer = j;
            if (sharer < 0) {
                doubtful.push_back(i);
                continue;
            }
            d_.AfterUseImage[i] = true;
            rebuilt("AfterUseImage" + three(i), true,
                    "its icon's place is that of item " + three(sharer) + ", which is held");
        }
        if (doubtful.empty() || !flagsKept_ || heldCount() - fullFlags() != int(doubtful.size())) return;
        const std::string why = "the slot flags count " + std::to_string(fullFlags()) +
                                " items in the box, fewer than would be held otherwise";
        for (int i : doubtful) {
            d_.AfterUseImage[i] = true;
            rebuilt("AfterUseImage" + three(i), true, why);
        }
    }

    void placesLost() {
        for (int i = 0; i < kItems; ++i) {
            if (!lostPlace_[i] || !held(i)) continue;
            d_.itemPos[i] = kPlaceLost;
            warnings_.push_back("itemPos" + three(i) + ": item " + three(i) +
                                " is held, so it goes back on a free slot of the item box");
        }
    }

    // The lost slot flags follow the held items; when a pickup or used-up flag was lost, all of them
    // do, since deciding that one changes how many items the box holds.
    void slots() {
        const bool decided = std::ranges::any_of(lostGot_, [](bool b) { return b; }) ||
                             std::ranges::any_of(lostUsed_, [](bool b) { return b; });
        const int heldNow = heldCount();
        for (int s = 0; s < kSlots; ++s) {
            const bool full = s < heldNow;
            if (d_.isFull[s] == full || !(lostFull_[s] || decided)) continue;
            d_.isFull[s] = full;
            rebuilt("isFull" + three(s), full,
                    std::to_string(heldNow) + " items are held and the box is packed from slot 0");
        }
    }

    GameData& d_;
    std::vector<std::string>& warnings_;
    bool lostFull_[kSlots] = {};
    bool lostGot_[kItems] = {};
    bool lostUsed_[kItems] = {};
    bool lostPlace_[kItems] = {};
    bool flagsKept_ = true;
};

// Reads the files the game writes, and hand edits that keep to their shape, without the JSON library:
// the top object, whose members are either a known field with a value of its kind (true or false; a
// number; {"x":..,"y":..,"z":..} in that order) or an unknown key with a plain value (true, false,
// null, a number, a string), keys and strings of printable ASCII without escapes, JSON's whitespace
// anywhere. Numbers become floats as the library hands them over: a whole number through a 64-bit
// integer, any other through a double. For everything else (text to complain about, a member to warn
// about, an escape, a nested unknown member, a number out of range) it gives up, and the library's
// parser reads the text from the start: so the two never disagree, and every message comes from one.
class OwnFormatReader {
public:
    explicit OwnFormatReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // The fields read, each counted once.
    std::size_t members() const { return members_; }

    bool read(GameData& data) {
        skipSpace();
        if (!take('{')) return false;
        skipSpace();
        if (!take('}')) {
            for (;;) {
                const SaveField* field = nullptr;
                if (!readKey(field)) return false;
                skipSpace();
                if (!(field ? readValue(data, *field) : skipPlainValue())) return false;
                if (field) {
                    const std::size_t i = std::size_t(field - fields_.data());
                    members_ += seen_[i] ? 0 : 1;
                    seen_[i] = true;
                }
                skipSpace();
                if (take(',')) {
                    skipSpace();
                    continue;
                }
                if (take('}')) break;
                return false;
            }
        }
        skipSpace();
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // Short runs of bytes, compared eight at a time.
    static bool sameBytes(const char* a, const char* b, std::size_t n) {
        for (; n >= 8; a += 8, b += 8, n -= 8) {
            std::uint64_t x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y) return false;
        }
        for (; n > 0; --n)
            if (*a++ != *b++) return false;
        return true;
    }

    bool takeWord(std::string_view word) {
        if (std::size_t(end_ - at_) < word.size() || !sameBytes(at_, word.data(), word.size())) return false;
        at_ += word.size();
        return true;
    }

    bool readString(std::string_view& out) {
        if (!take('"')) return false;
        const char* start = at_;
        while (at_ != end_) {
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out = std::string_view(start, std::size_t(at_ - start));
                ++at_;
                return true;
            }
            if (c < 0x20 || c == '\\' || c > 0x7f) return false;
            ++at_;
        }
        return false;
    }

    // The key and its colon. Our own files list the keys in table order, so the next field's `"key":`
    // is looked for first, as one run of bytes.
    bool readKey(const SaveField*& field) {
        if (next_ < fields_.size() && takeWord(fields_[next_].jsonKey)) {
            field = &fields_[next_++];
            return true;
        }
        std::string_view key;
        if (!readString(key)) return false;
        skipSpace();
        if (!take(':')) return false;
        skipSpace();
        field = findSaveField(key);
        if (field) next_ = std::size_t(field - fields_.data()) + 1;
        return true;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool readNumber(float& out) {
        const char* start = at_;
        const bool negative = take('-');
        if (at_ == end_ || !isDigit(*at_)) return false;
        std::uint64_t mantissa = 0; // every digit, before and after the point
        bool overflow = false;      // the digits do not fit 64 bits
        auto digit = [&] {
            const auto d = std::uint64_t(*at_++ - '0');
            if (mantissa > (UINT64_MAX - d) / 10)
                overflow = true;
            else
                mantissa = mantissa * 10 + d;
        };
        if (*at_ == '0')
            digit();
        else
            while (at_ != end_ && isDigit(*at_)) digit();
        bool whole = true;
        int fractionDigits = 0;
        if (take('.')) {
            whole = false;
            for (; at_ != end_ && isDigit(*at_); ++fractionDigits) digit();
            if (fractionDigits == 0) return false;
        }
        int exponent = 0;
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            const bool below = at_ != end_ && *at_ == '-';
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            const char* digits = at_;
            for (; at_ != end_ && isDigit(*at_); ++at_)
                if (exponent < 100000) exponent = exponent * 10 + (*at_ - '0');
            if (at_ == digits) return false;
            if (below) exponent = -exponent;
        }
        if (whole) {
            if (overflow) return false; // the library reads it as a double
            if (!negative) {
                out = static_cast<float>(mantissa);
                return true;
            }
            constexpr std::uint64_t lowest = std::uint64_t(INT64_MAX) + 1;
            if (mantissa > lowest) return false;
            out = static_cast<float>(mantissa == lowest ? INT64_MIN : -static_cast<std::int64_t>(mantissa));
            return true;
        }
        // Digits worth at most 2^53 and a power of ten up to 10^22 are both exact doubles, so one
        // multiplication or division gives the correctly rounded double, as the library's strtod does.
        static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const int power = exponent - fractionDigits;
        if (!overflow && mantissa <= (std::uint64_t(1) << 53) && power >= -22 && power <= 22) {
            double value = static_cast<double>(mantissa);
            value = power < 0 ? value / kPowersOfTen[-power] : value * kPowersOfTen[power];
            return doubleToFloat(negative ? -value : value, out);
        }
        double value = 0;
        auto [end, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || end != at_) return false;
        return doubleToFloat(value, out);
    }

    bool readValue(GameData& data, const SaveField& field) {
        switch (field.kind) {
        case FieldKind::Bool:
            if (takeWord("true")) {
                valueAt<bool>(data, field) = true;
                return true;
            }
            if (takeWord("false")) {
                valueAt<bool>(data, field) = false;
                return true;
            }
            return false;
        case FieldKind::Float: return readNumber(valueAt<float>(data, field));
        case FieldKind::Vec3: {
            Vec3 v;
            if (!take('{')) return false;
            constexpr std::string_view keys[] = {"\"x\"", "\"y\"", "\"z\""};
            float* const parts[] = {&v.x, &v.y, &v.z};
            for (int i = 0; i < 3; ++i) {
                skipSpace();
                if (i > 0) {
                    if (!take(',')) return false;
                    skipSpace();
                }
                if (!takeWord(keys[i])) return false;
                skipSpace();
                if (!take(':')) return false;
                skipSpace();
                if (!readNumber(*parts[i])) return false;
            }
            skipSpace();
            if (!take('}')) return false;
            valueAt<Vec3>(data, field) = v;
            return true;
        }
        }
        return false;
    }

    bool skipPlainValue() {
        if (at_ == end_) return false;
        std::string_view text;
        float number = 0;
        switch (*at_) {
        case 't': return takeWord("true");
        case 'f': return takeWord("false");
        case 'n': return takeWord("null");
        case '"': return readString(text);
        default: return readNumber(number);
        }
    }

    const std::vector<SaveField>& fields_ = saveFields();
    const char* at_;
    const char* end_;
    std::size_t next_ = 0; // index of the field expected after the current one
    std::vector<bool> seen_ = std::vector<bool>(fields_.size());
    std::size_t members_ = 0;
};

} // namespace

const std::vector<SaveField>& saveFields() {
    static const std::vector<SaveField> fields = buildSaveFields();
    return fields;
}

const SaveField* findSaveField(std::string_view key) {
    static const auto index = [] {
        std::unordered_map<std::string_view, const SaveField*> map;
        for (const SaveField& field : saveFields()) map.emplace(field.key, &field);
        return map;
    }();
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

nlohmann::json fieldToJson(const GameData& data, const SaveField& field) {
    switch (field.kind) {
    case FieldKind::Bool: return valueAt<bool>(data, field);
    case FieldKind::Float: return writableFloat(valueAt<float>(data, field));
    case FieldKind::Vec3: {
        const Vec3& v = valueAt<Vec3>(data, field);
        return {{"x", writableFloat(v.x)}, {"y", writableFloat(v.y)}, {"z", writableFloat(v.z)}};
    }
    }
    return nullptr;
}

bool fieldFromJson(GameData& data, const SaveField& field, const nlohmann::json& value) {
    switch (field.kind) {
    case FieldKind::Bool:
        if (!value.is_boolean()) return false;
        valueAt<bool>(data, field) = value.get<bool>();
        return true;
    case FieldKind::Float: {
        float f = 0;
        if (!jsonToFloat(value, f)) return false;
        valueAt<float>(data, field) = f;
        return true;
    }
    case FieldKind::Vec3: {
        if (!value.is_object()) return false;
        Vec3 v;
        for (auto [name, target] : {std::pair{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}) {
            auto it = value.find(name);
            if (it == value.end() || !jsonToFloat(*it, *target)) return false;
        }
        valueAt<Vec3>(data, field) = v;
        return true;
    }
    }
    return false;
}

bool fieldFromText(GameData& data, const SaveField& field, std::string_view text) {
    text = trim(text);
    switch (field.kind) {
    case FieldKind::Bool:
        if (text != "true" && text != "false") return false;
        valueAt<bool>(data, field) = text == "true";
        return true;
    case FieldKind::Float: return textToFloat(text, valueAt<float>(data, field));
    case FieldKind::Vec3: {
        Vec3 v;
        float* parts[] = {&v.x, &v.y, &v.z};
        for (int i = 0; i < 3; ++i) {
            auto comma = text.find(',');
            if ((i < 2) == (comma == text.npos)) return false;
            if (!textToFloat(text.substr(0, comma), *parts[i])) return false;
            text = i < 2 ? text.substr(comma + 1) : std::string_view{};
        }
        valueAt<Vec3>(data, field) = v;
        return true;
    }
    }
    return false;
}

void serializeGameData(const GameData& data, std::string& out) {
    writeRecord(data, out, [](char* at, float value) { return writeFloat(at, value); });
}

SaveWriter::SaveWriter() {
    // Zero's text is "0", so a fresh writer is already right for a fresh record.
    for (Number& n : numbers_) {
        n.bits = 0;
        n.size = 1;
        std::memset(n.text, 0, sizeof n.text);
        n.text[0] = '0';
    }
}

void SaveWriter::write(const GameData& data, std::string& out) {
    static_assert(sizeof(Number::text) <= kCopySlack);
    std::size_t slot = 0;
    writeRecord(data, out, [&](char* at, float value) {
        Number& n = numbers_[slot++];
        const auto bits = std::bit_cast<std::uint32_t>(value);
        if (bits != n.bits) {
            char text[kMaxFloatText];
            const std::size_t size = std::size_t(writeFloat(text, value) - text);
            assert(size <= sizeof n.text);
            std::memcpy(n.text, text, size);
            n.size = static_cast<std::uint8_t>(size);
            n.bits = bits;
        }
        std::memcpy(at, n.text, sizeof n.text);
        return at + n.size;
    });
    assert(slot == kNumbers);
}

LoadReport parseGameData(std::string_view text, GameData& out) {
    out = GameData{};
    if (text.empty()) return {};
    if (OwnFormatReader reader(text); reader.read(out)) {
        LoadReport report;
        report.members = reader.members();
        return report;
    }
    return parseGameDataGeneral(text, out);
}

std::optional<std::string> notASave(const LoadReport& report) {
    const std::size_t all = saveFields().size();
    if (report.members * 2 > all) return std::nullopt;
    if (report.members == 0) return "it holds none of the " + std::to_string(all) + " members of a save";
    return "it holds only " + std::to_string(report.members) + " of the " + std::to_string(all) +
           " members of a save with a value of their kind";
}

LoadReport parseGameDataGeneral(std::string_view text, GameData& out) {
    LoadReport report;
    out = GameData{};
    if (text.empty()) return report;
    const TextScan scan(text);
    // The parser is handed each number beyond double range as a 0 of the same length, so that it reads
    // on and every position it reports is still a position in the file; the reader knows them by count.
    std::string patched;
    std::string_view parsed = text;
    if (!scan.beyondDouble.empty()) {
        patched = text;
        for (const BeyondDouble& number : scan.beyondDouble) {
            const std::size_t at = std::size_t(number.text.data() - text.data());
            patched.replace(at, number.text.size(), number.text.size(), ' ');
            patched[at] = '0';
        }
        parsed = patched;
    }
    auto fail = [&](std::string error) {
        report.ok = false;
        report.error = std::move(error);
        report.warnings.clear();
        // Members met before the damage are not trusted either.
        out = GameData{};
        return report;
    };
    // Counted from 1, as the parser counts its columns.
    auto byte = [](std::size_t at) { return std::to_string(at + 1); };
    auto afterTheTop = [&] {
        std::size_t at = scan.topEnd;
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
            ++at;
        return at;
    };
    SaveReader reader(out, report, scan.beyondDouble);
    const bool parsedWhole = nlohmann::json::sax_parse(parsed.begin(), parsed.end(), &reader);
    // The parser ends the text at a NUL byte; anything after the top object is damage all the same.
    if (reader.closed() && scan.topEnd != TextScan::npos && afterTheTop() < text.size()) {
        const std::size_t at = afterTheTop();
        return fail("unexpected data after the closing brace at byte " + byte(at) +
                    (text[at] == '\0' ? ": a NUL byte" : ""));
    }
    if (!parsedWhole) {
        if (scan.firstNul != TextScan::npos && reader.errorAt() == scan.firstNul + 1)
            return fail("unexpected NUL byte at byte " + byte(scan.firstNul));
        return fail(report.error.empty() ? "the text is not JSON" : report.error);
    }
    report.members = reader.taken();
    if (!report.warnings.empty()) ItemBoxRepair(out, reader.lostFields(), report.warnings).run();
    return report;
}

} // namespace terminus
