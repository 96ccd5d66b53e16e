#include "state/game_data.hpp"

#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
    return std::to_chars(at, at + kMaxFloatText, value).ptr;
}

char* writeText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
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

// Maps the members of the top-level object straight onto the record as the parser meets them. Only the
// top object and the vectors inside it are looked at; every other container is skipped by counting
// depth, so unknown members of any shape or nesting cost nothing and cannot exhaust the stack.
class SaveReader {
public:
    using json = nlohmann::json;

    SaveReader(GameData& data, LoadReport& report) : data_(data), report_(report) {}

    bool null() { return scalar(Scalar::ofOther("null")); }
    bool boolean(bool value) { return scalar(Scalar::ofBool(value)); }
    bool number_integer(json::number_integer_t value) { return scalar(Scalar::ofNumber(float(value), true)); }
    bool number_unsigned(json::number_unsigned_t value) {
        return scalar(Scalar::ofNumber(float(value), true));
    }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        float f = 0;
        bool fits = doubleToFloat(value, f);
        Scalar s = Scalar::ofNumber(f, fits);
        s.text = &text;
        return scalar(s);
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
        --depth_;
        return true;
    }

    bool end_array() { return leaveSkipped(); }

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

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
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
        const std::string* text = nullptr; // the number as written, for a float that does not fit

        static Scalar ofBool(bool v) { return {Type::Bool, v, 0, true, v ? "true" : "false"}; }
        static Scalar ofNumber(float v, bool fits) { return {Type::Number, false, v, fits, "a number"}; }
        static Scalar ofOther(const char* what) { return {Type::Other, false, 0, true, what}; }
    };

    bool skipping() const { return skipFrom_ != 0; }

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
                return true;
            }
            break;
        case FieldKind::Float:
            if (value.type == Scalar::Type::Number) {
                if (!value.fits) {
                    report_.warnings.push_back(field_->key + ": " + *value.text +
                                               " does not fit a float; kept the default");
                    return true;
                }
                valueAt<float>(data_, *field_) = value.number;
                return true;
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
            return;
        }
        report_.warnings.push_back(field_->key + ": expected an object with numbers x, y and z, but " +
                                   vectorProblem_ + "; kept the default");
    }

    bool wrongType(const SaveField& field, const char* found) {
        const char* expected = field.kind == FieldKind::Bool    ? "true or false"
                               : field.kind == FieldKind::Float ? "a number"
                                                                : "an object with numbers x, y and z";
        report_.warnings.push_back(field.key + ": expected " + expected + ", found " + found +
                                   "; kept the default");
        return true;
    }

    bool fail(std::string message) {
        if (report_.error.empty()) report_.error = std::move(message);
        return false;
    }

    GameData& data_;
    LoadReport& report_;
    int depth_ = 0;    // containers open at the current event
    int skipFrom_ = 0; // depth of the skipped container we are inside, 0 when not skipping
    const SaveField* field_ = nullptr;
    std::size_t next_ = 0; // index of the field expected after the current one
    int component_ = -1;
    Vec3 vector_;
    unsigned seen_ = 0;
    std::string vectorProblem_;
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
    using namespace std::string_view_literals;
    static const std::size_t maxSize = maxSerializedSize();
    out.clear();
    out.resize(maxSize);
    char* at = out.data();
    *at++ = '{';
    for (const SaveField& field : saveFields()) {
        if (at != out.data() + 1) *at++ = ',';
        at = writeText(at, field.jsonKey);
        switch (field.kind) {
        case FieldKind::Bool: at = writeText(at, valueAt<bool>(data, field) ? "true"sv : "false"sv); break;
        case FieldKind::Float: at = writeFloat(at, valueAt<float>(data, field)); break;
        case FieldKind::Vec3: {
            const Vec3& v = valueAt<Vec3>(data, field);
            at = writeFloat(writeText(at, "{\"x\":"sv), v.x);
            at = writeFloat(writeText(at, ",\"y\":"sv), v.y);
            at = writeFloat(writeText(at, ",\"z\":"sv), v.z);
            *at++ = '}';
            break;
        }
        }
    }
    *at++ = '}';
    out.resize(std::size_t(at - out.data()));
}

LoadReport parseGameData(std::string_view text, GameData& out) {
    LoadReport report;
    out = GameData{};
    if (text.empty()) return report;
    SaveReader reader(out, report);
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader)) {
        report.ok = false;
        if (report.error.empty()) report.error = "the text is not JSON";
        report.warnings.clear();
        // Members met before the damage are not trusted either.
        out = GameData{};
    }
    return report;
}

} // namespace terminus
