/*
 * Holds the answers the mysteries are judged by and gives the other methods one way to reach each
 * mystery's input. The constructor copies the shipped answers, wire publishes the fields and
 * registerOperations registers the callbacks. Start then links the text labels and resets every
 * input, so wire has to come first: the object pointers begin null and the reset writes through
 * them. SetAnswer checks typed values before it replaces an answer. wheels and steps turn a
 * mystery number into views of the live members, which the turning, pressing, judging and reset
 * code share.
 */
#include "puzzles/pass_manager.hpp"

#include <charconv>

#include "puzzles/answers.hpp"

namespace terminus {
namespace {

// Gives each wheel's pictures as a span into the controller's own array, so nothing is copied.
// Places past the last wheel stay empty spans.
template <size_t W, size_t P>
std::array<std::span<SceneObject*>, 5> rows(std::array<std::array<SceneObject*, P>, W>& pictures) {
    // Wheels::pictures has five places; a sixth wheel would write past the end of r.
    static_assert(W <= 5);
    std::array<std::span<SceneObject*>, 5> r{};
    for (size_t k = 0; k < W; ++k) r[k] = pictures[k];
    return r;
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kRial = "rial";

// Accepts a number only when it uses up the whole text, so "7x" is refused although from_chars
// reads the 7. A minus sign is accepted, so callers still have to check the range.
bool parseInt(const std::string& text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// One answer value from text; false when it does not fit the mystery's inputs.
bool parseValue(const MysteryShape& shape, const std::string& text, int& value) {
    switch (shape.kind) {
    case MysteryKind::Blind:
        if (text == "up")
            value = answers::kUp;
        else if (text == "down")
            value = answers::kDown;
        else
            return false;
        return true;
    case MysteryKind::LetterWheels:
        // The position in the alphabet is the value, so "G" gives 6. Only capitals match; any
        // other text leaves the switch and is tried as a number, so "6" gives 6 too.
        if (text.size() == 1 && kAlphabet.find(text[0]) != std::string_view::npos) {
            value = int(kAlphabet.find(text[0]));
            return true;
        }
        break;
    case MysteryKind::RialWheels:
        // "r" gives 0 and "l" gives 3, the order in which the answers number these letters.
        if (text.size() == 1 && kRial.find(text[0]) != std::string_view::npos) {
            value = int(kRial.find(text[0]));
            return true;
        }
        break;
    // Buttons return here because their range is the number of presses, not a limit on the value.
    // M10 has first 1 and 8 inputs, so it accepts 1 to 8.
    case MysteryKind::Buttons:
        return parseInt(text, value) && value >= shape.first && value < shape.first + shape.inputs;
    default: break;
    }
    return parseInt(text, value) && value >= 0 && value < shape.range;
}

// Words for the error message of SetAnswer; they have to agree with what parseValue accepts for
// the same kind.
std::string expectedValues(const MysteryShape& shape) {
    auto range = [](int from, int to) { return std::to_string(from) + " to " + std::to_string(to); };
    switch (shape.kind) {
    case MysteryKind::Blind: return "up or down";
    case MysteryKind::LetterWheels: return "a letter A to Z or a number " + range(0, shape.range - 1);
    case MysteryKind::RialWheels: return "one of the letters r, i, a, l or a number " + range(0, 3);
    case MysteryKind::Buttons: return "a button number " + range(shape.first, shape.first + shape.inputs - 1);
    default: return "a number " + range(0, shape.range - 1);
    }
}

} // namespace

// Each mystery gets its own copy, which SetAnswer can replace without touching the shipped
// constants. ResetInput reads these vectors, so they have to be filled before any reset.
PassManager::PassManager(Engine& engine) : engine_(engine) {
    for (int n = 0; n < kMysteries; ++n)
        answer_[size_t(n)].assign(answers::kShipped[size_t(n)].begin(), answers::kShipped[size_t(n)].end());
}

// Expands the same field list that declares the members in the header, this time with macros that
// register each entry under its member name. A field added to the list is therefore both declared
// and wired. Wiring keeps the addresses of the value and label fields, so this object must not
// move or die while Wiring can still read them.
void PassManager::wire(Wiring& w) {
    auto one = [&](const std::string& name, SceneObject*& slot) { w.object("PassManager", name, slot); };
// The number in the object's name starts at first while the slot starts at 0: with first = 1,
// object number 1 lands in field[0].
#define PASS_OBJECTS(field, count, first, prefix, suffix)                                                    \
    for (int i = 0; i < count; ++i) one(prefix + std::to_string(first + i) + suffix, field[size_t(i)]);
#define PASS_PICTURES(field, wheels, per, prefix)                                                            \
    for (int k = 0; k < wheels; ++k)                                                                         \
        for (int v = 0; v < per; ++v)                                                                        \
            one(prefix + std::to_string(k) + "_" + std::to_string(v), field[size_t(k)][size_t(v)]);
#define PASS_OBJECT(field) one(#field, field);
// Labels are not looked up by name: Start fills them later, and held reads the slot when it is
// asked.
#define PASS_LABELS(field, count) w.held("PassManager", #field, field);
#define PASS_INTS(field, count) w.value("PassManager", #field, field);
#define PASS_BOOLS(field, count) w.value("PassManager", #field, field);
#define PASS_INT(field) w.value("PassManager", #field, field);
#define PASS_BOOL(field) w.value("PassManager", #field, field);
#include "puzzles/pass_manager_fields.def"
#undef PASS_OBJECTS
#undef PASS_PICTURES
#undef PASS_OBJECT
#undef PASS_LABELS
#undef PASS_INTS
#undef PASS_BOOLS
#undef PASS_INT
#undef PASS_BOOL
}

// The callbacks capture this, so the controller has to outlive the operations registered here.
void PassManager::registerOperations() {
    engine_.operations().add("PassManager.ResetPass", [this] { ResetPass(); });
    registerWheels();
    registerSequences();
    registerJudges();
}

void PassManager::Start() {
    // The labels are the text of their wheel objects; the reset writes through these later.
    m0_Pass_Text = m0_Pass_Obj;
    m7_Pass_Text = m7_Pass_Obj;
    m11_Pass_Text = m11_Pass_Obj;
    m14_Pass_Text = m14_Pass_Obj;
    // Resets the input only. ResetPass would also take back the solved flags, and a scene start
    // must keep those.
    for (int n = 0; n < kMysteries; ++n) ResetInput(n);
}

// Parses into a separate vector and stores it once every value has passed, so a bad value halfway
// through changes nothing.
bool PassManager::SetAnswer(int mystery, const std::vector<std::string>& values, std::string& error) {
    if (mystery < 0 || mystery >= kMysteries) {
        error = "no mystery M" + std::to_string(mystery) + " (M0 to M17)";
        return false;
    }
    const MysteryShape& shape = kMysteryShapes[size_t(mystery)];
    const bool wheel = isWheelMystery(mystery);
    // Wheels take one value per wheel, sequences one per press: M15 takes 3 values, while M16
    // takes 5 presses on its 3 buttons.
    const size_t count = size_t(wheel ? shape.inputs : shape.range);
    const std::string m = "M" + std::to_string(mystery);
    if (values.size() != count) {
        error = m + " takes " + std::to_string(count) + (wheel ? " wheel values" : " inputs") + ", got " +
                std::to_string(values.size());
        return false;
    }
    std::vector<int> parsed(count);
    for (size_t i = 0; i < count; ++i) {
        if (!parseValue(shape, values[i], parsed[i])) {
            error = m + (wheel ? " wheel " : " input ") + std::to_string(i) + ": \"" + values[i] +
                    "\" is not " + expectedValues(shape);
            return false;
        }
    }
    answer_[size_t(mystery)] = std::move(parsed);
    // The flags were set against the old answer, so they have to be worked out again before the
    // next judgement.
    ResetInput(mystery);
    return true;
}

// Spans and pointers to the members of one wheel mystery; writing through them changes the live
// state. Text wheels fill labels and leave pictures empty, picture wheels the reverse, and
// ResetInput chooses its path by that.
PassManager::Wheels PassManager::wheels(int mystery) {
    switch (mystery) {
    case 0: return {m0_Pass, isM0_Pass, &isM0_Delay, m0_Pass_Text, {}};
    case 2: return {m2_Pass, isM2_Pass, &isM2_Delay, {}, rows(fig)};
    case 4: return {m4_Pass, isM4_Pass, &isM4_Delay, {}, rows(yusen)};
    case 6: return {m6_Pass, isM6_Pass, &isM6_Delay, {}, rows(gomi)};
    case 7: return {m7_Pass, isM7_Pass, &isM7_Delay, m7_Pass_Text, {}};
    case 8: return {m8_Pass, isM8_Pass, &isM8_Delay, {}, rows(denkou)};
    case 9: return {m9_Pass, isM9_Pass, &isM9_Delay, {}, rows(foot)};
    case 11: return {m11_Pass, isM11_Pass, &isM11_Delay, m11_Pass_Text, {}};
    case 12: return {m12_Pass, isM12_Pass, &isM12_Delay, {}, rows(sara)};
    case 13: return {m13_Pass, isM13_Pass, &isM13_Delay, {}, rows(animal)};
    case 14: return {m14_Pass, isM14_Pass, &isM14_Delay, m14_Pass_Text, {}};
    case 15: return {m15_Pass, isM15_Pass, &isM15_Delay, {}, rows(ice)};
    case 17: return {m17_Pass, isM17_Pass, &isM17_Delay, {}, rows(yane)};
    // Sequence mysteries end here with a null settle and empty spans, so callers check
    // isWheelMystery before they use the result.
    default: return {};
    }
}

// The counterpart of wheels for the sequence mysteries. The RightLeftNum field counts right inputs
// in a row and the judge field counts presses made; press needs both. Other numbers get null
// pointers.
PassManager::Steps PassManager::steps(int mystery) {
    switch (mystery) {
    case 1: return {&m1_RightLeftNum, &m1_judge, isM1_Pass};
    case 3: return {&m3_RightLeftNum, &m3_judge, isM3_Pass};
    case 5: return {&m5_RightLeftNum, &m5_judge, isM5_Pass};
    case 10: return {&m10_RightLeftNum, &m10_judge, isM10_Pass};
    case 16: return {&m16_RightLeftNum, &m16_judge, isM16_Pass};
    default: return {};
    }
}

} // namespace terminus
