#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "platform/task.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class GameDataManager;
class PanelManager;
class SoundManager;
class ItemController;

// How each mystery takes its input. Wheels: `inputs` wheels of `range` values. Sequences: `inputs`
// buttons numbered from `first`, solved by `range` presses in order. The blind: up and down, `range` moves.
enum class MysteryKind {
    LetterWheels,
    DigitWheels,
    RialWheels,
    PictureWheels,
    ReversedPictureWheels,
    Buttons,
    Blind
};

struct MysteryShape {
    MysteryKind kind;
    int inputs;
    int range;
    int first = 0;
};

inline constexpr int kMysteries = 18;

inline constexpr std::array<MysteryShape, kMysteries> kMysteryShapes = {{
    {MysteryKind::LetterWheels, 4, 26},         // M0
    {MysteryKind::Buttons, 4, 5},               // M1
    {MysteryKind::ReversedPictureWheels, 4, 4}, // M2
    {MysteryKind::Blind, 2, 7},                 // M3
    {MysteryKind::PictureWheels, 4, 4},         // M4
    {MysteryKind::Buttons, 4, 5},               // M5
    {MysteryKind::PictureWheels, 5, 3},         // M6
    {MysteryKind::DigitWheels, 3, 10},          // M7
    {MysteryKind::PictureWheels, 5, 3},         // M8
    {MysteryKind::PictureWheels, 4, 4},         // M9
    {MysteryKind::Buttons, 8, 8, 1},            // M10
    {MysteryKind::DigitWheels, 4, 10},          // M11
    {MysteryKind::PictureWheels, 4, 4},         // M12
    {MysteryKind::PictureWheels, 4, 4},         // M13
    {MysteryKind::RialWheels, 4, 4},            // M14
    {MysteryKind::PictureWheels, 3, 10},        // M15
    {MysteryKind::Buttons, 3, 5},               // M16
    {MysteryKind::PictureWheels, 4, 9},         // M17
}};

constexpr bool isWheelMystery(int mystery) {
    MysteryKind k = kMysteryShapes[size_t(mystery)].kind;
    return k != MysteryKind::Buttons && k != MysteryKind::Blind;
}

// The puzzle controller: the input state of the eighteen mysteries, their buttons, delays and judges.
// The input lives in memory only; the one saved fact per mystery is its solved flag. Methods are defined
// one file per concern: start-up and answers here, then wheels, sequences, judges and the reset.
class PassManager {
public:
    explicit PassManager(Engine& engine);

    // --- Controller references
    GameDataManager* gameDataManager = nullptr;
    PanelManager* panelManager = nullptr;
    SoundManager* soundManager = nullptr;
    ItemController* itemController = nullptr;

    // --- Input state and scene objects, in declaration order (the manifest names each one once)
#define PASS_OBJECTS(field, count, first, prefix, suffix) std::array<SceneObject*, count> field{};
#define PASS_PICTURES(field, wheels, per, prefix) std::array<std::array<SceneObject*, per>, wheels> field{};
#define PASS_OBJECT(field) SceneObject* field = nullptr;
#define PASS_LABELS(field, count) std::array<SceneObject*, count> field{};
#define PASS_INTS(field, count) std::array<int, count> field{};
#define PASS_BOOLS(field, count) std::array<bool, count> field{};
#define PASS_INT(field) int field = 0;
#define PASS_BOOL(field) bool field = false;
#include "puzzles/pass_manager_fields.def"
#undef PASS_OBJECTS
#undef PASS_PICTURES
#undef PASS_OBJECT
#undef PASS_LABELS
#undef PASS_INTS
#undef PASS_BOOLS
#undef PASS_INT
#undef PASS_BOOL

    void wire(Wiring& wiring);
    void registerOperations();

    // --- Start-up and answers (pass_manager.cpp)
    void Start();
    // From now on mystery `mystery` is solved by `values` (wheel values as numbers, or letters on letter
    // wheels; button numbers; "up"/"down" for the blind), and its input starts over. False with `error`
    // filled when a value does not fit; the answer is then unchanged.
    bool SetAnswer(int mystery, const std::vector<std::string>& values, std::string& error);

    // --- Wheels (wheels.cpp). The buttons' operations are UpMystery<n>_Pass<k> and DownMystery0_Pass<k>;
    // for the sequence mysteries UpMystery<n>_Pass<b> presses button b.
    void UpMystery(int mystery, int input);
    void DownMystery(int mystery, int input);
    void M_fig(int mystery, int wheel);       // M2_fig_0 and its kind: show the picture of the value
    void M_fig_false(int mystery, int wheel); // M2_fig0_false and its kind: hide the wheel's pictures

    // --- Sequences (sequences.cpp)
    void UpMystery3_Pass();
    void DownMystery3_Pass();
    void UpBlind();
    void DownBlind();
    void M_Pass_boolOff(int mystery);       // M1_Pass_boolOff and its kind: progress restarts, presses kept
    Task Feedback(int mystery, int button); // "M1_0_ON", "M5_0_TA", "M10_1_ON", "M16_0_ON" and their kind

    // --- Judges and delays (judges.cpp)
    void ClearJudge(int mystery); // M0_ClearJudge ... M17_ClearJudge
    void M0_ClearJudge() {
        ClearJudge(0);
    }
    void M7_ClearJudge() {
        ClearJudge(7);
    }
    void M11_ClearJudge() {
        ClearJudge(11);
    }
    void M14_ClearJudge() {
        ClearJudge(14);
    }
    Task ClearJudge_Delay(int mystery); // "M0_ClearJudge_Delay" and its kind
    Task Clear_delay(int mystery);      // "M1_Clear_delay", "M10_Clear_delay", "M16_Clear_delay"

    // --- Reset (reset.cpp)
    void ResetPass();
    // The input state of scene start for one mystery; the save is not touched.
    void ResetInput(int mystery);

    // The settle time of the wheel mysteries.
    static constexpr float kSettleSeconds = 0.7f;

private:
    struct Wheels {
        std::span<int> values;
        std::span<bool> flags;
        bool* settle = nullptr;
        std::span<SceneObject*> labels;
        std::array<std::span<SceneObject*>, 5> pictures{};
    };
    struct Steps {
        int* progress = nullptr;
        int* presses = nullptr;
        std::span<bool> flags;
    };
    Wheels wheels(int mystery);
    Steps steps(int mystery);
    // Sequence mysteries: one press of input `input` (a button number, or the blind's up or down).
    void press(int mystery, int input);
    SceneObject* blackPanel(int mystery) const;
    void setPressedLook(int mystery, int button, bool pressed);
    void holdPressed(int mystery, int button);
    void releasePressed(int mystery, int button);
    Task WrongSequence(int mystery);
    // Wheel mysteries: one tap on wheel `wheel`, turning it by `step` (+1 up, -1 down).
    void turn(int mystery, int wheel, int step);
    void registerWheels();
    void registerSequences();
    void registerJudges();

    Engine& engine_;
    std::array<std::vector<int>, kMysteries> answer_;
    // M1's feedback sequences running per lamp: the last of them to end puts its lamp out.
    // How many presses (and wrong-sequence resets) each button's pressed look is showing for, by mystery
    // and button number.
    std::array<std::array<int, 9>, 18> held_{};
};

} // namespace terminus
