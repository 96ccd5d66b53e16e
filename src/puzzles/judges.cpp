#include <algorithm>

#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/panel_manager.hpp"
#include "puzzles/pass_manager.hpp"
#include "puzzles/prerequisite_words.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {
namespace {

// What the save must also hold before a right input counts: an item used on the scene, or the sealed
// train completed.
enum class Prerequisite { None, Item002, Item007, Item012, Item014, GreenSealed };

constexpr std::array<Prerequisite, kMysteries> kPrerequisite = {
    Prerequisite::None,        Prerequisite::None, Prerequisite::Item002,     Prerequisite::None,
    Prerequisite::None,        Prerequisite::None, Prerequisite::None,        Prerequisite::Item007,
    Prerequisite::None,        Prerequisite::None, Prerequisite::Item014,     Prerequisite::Item012,
    Prerequisite::None,        Prerequisite::None, Prerequisite::GreenSealed, Prerequisite::GreenSealed,
    Prerequisite::GreenSealed, Prerequisite::None,
};

bool met(Prerequisite p, const GameData& data) {
    switch (p) {
    case Prerequisite::None: return true;
    case Prerequisite::Item002: return data.AfterUseImage[2];
    case Prerequisite::Item007: return data.AfterUseImage[7];
    case Prerequisite::Item012: return data.AfterUseImage[12];
    case Prerequisite::Item014: return data.AfterUseImage[14];
    case Prerequisite::GreenSealed: return data.isGreenSealed_Comp;
    }
    return false;
}

// Every prerequisite has its words, and only those.
constexpr bool wordsForEachPrerequisite() {
    for (size_t i = 0; i < kPrerequisite.size(); ++i)
        if ((kPrerequisite[i] != Prerequisite::None) != (prerequisite_words::kWords[i] != nullptr))
            return false;
    return true;
}
static_assert(wordsForEachPrerequisite());

struct ClearDelay {
    int mystery;
    float seconds;
};
constexpr std::array<ClearDelay, 3> kClearDelays = {{{1, 1.0f}, {10, 0.5f}, {16, 1.0f}}};

constexpr std::array<int, 4> kPublicJudges = {0, 7, 11, 14};

// The text-wheel mysteries take their camera marks away themselves, at once, rather than waiting for the
// clear sequence.
struct HiddenMarks {
    int mystery, firstPhoto, lastPhoto;
};
constexpr std::array<HiddenMarks, 4> kHiddenMarks = {{{0, 0, 0}, {7, 10, 10}, {11, 14, 14}, {14, 24, 27}}};

// Every photo of the mystery gets its cleared overlay in the album, in photo order.
void markPhotos(ItemController& album, int mystery) {
    for (int photo = 0; photo < ItemController::kPhotos; ++photo)
        if (ItemController::kPhotoMystery[size_t(photo)] == mystery) album.Use_ScShot(photo);
}

void hideMarks(ItemController& album, int mystery) {
    for (const HiddenMarks& h : kHiddenMarks)
        if (h.mystery == mystery)
            for (int photo = h.firstPhoto; photo <= h.lastPhoto; ++photo)
                album.ScShotClickObjs_camera[size_t(photo)]->setActive(false);
}

} // namespace

void PassManager::ClearJudge(int mystery) {
    if (mystery < 0 || mystery >= kMysteries) return;
    GameData& data = *gameDataManager->data;
    if (mystery == 3) {
        // The blind is judged by its completing move alone.
        soundManager->Play_SE_003();
        data.isClear_m[3] = true;
        GameDataManager::instance->Save();
        markPhotos(*itemController, 3);
        panelManager->MysteryClearMove(3);
        return;
    }
    std::span<bool> flags = isWheelMystery(mystery) ? wheels(mystery).flags : steps(mystery).flags;
    // A broken input never takes back a clear: a stale delay may judge after the player already holds
    // the reward.
    if (!std::all_of(flags.begin(), flags.end(), [](bool f) { return f; })) return;
    if (!met(kPrerequisite[size_t(mystery)], data)) {
        // The message says what this lock still waits for.
        panelManager->Slider[2]->setText(prerequisite_words::kWords[size_t(mystery)]);
        panelManager->PanelMove_expand_2(56);
        return;
    }
    data.isClear_m[size_t(mystery)] = true;
    GameDataManager::instance->Save();
    markPhotos(*itemController, mystery);
    // The extra item steps: M5's figure buttons take item 004 for good, and both leave the box packed.
    if (mystery == 5) itemController->Use_Item004_2();
    if (mystery == 2 || mystery == 5) itemController->EmptyItemBoxNum_1();
    panelManager->MysteryClearMove(mystery);
    hideMarks(*itemController, mystery);
    soundManager->Play_SE_003();
}

Task PassManager::ClearJudge_Delay(int mystery) {
    const bool* settle = wheels(mystery).settle;
    if (!*settle) co_return;
    float elapsed = 0;
    const float wait = kSettleSeconds;
    // Summed frame durations, so a slow frame cannot skip the judgement.
    for (;;) {
        if (elapsed >= wait) {
            ClearJudge(mystery);
            co_return;
        }
        if (!*settle) co_return;
        elapsed += engine_.clock().deltaTime;
        co_await WaitFrame{};
    }
}

Task PassManager::Clear_delay(int mystery) {
    SceneObject* panel = mystery == 1 ? m1_BlackPanel : mystery == 10 ? m10_BlackPanel : m16_BlackPanel;
    float seconds = 0;
    for (const ClearDelay& d : kClearDelays)
        if (d.mystery == mystery) seconds = d.seconds;
    panel->setActive(true);
    co_await WaitSeconds{seconds};
    ClearJudge(mystery);
    panel->setActive(false);
}

void PassManager::registerJudges() {
    for (int n : kPublicJudges)
        engine_.operations().add("PassManager.M" + std::to_string(n) + "_ClearJudge",
                                 [this, n] { ClearJudge(n); });
    for (const ClearDelay& d : kClearDelays)
        engine_.routines().addSequence("M" + std::to_string(d.mystery) + "_Clear_delay",
                                       [this, n = d.mystery] { return Clear_delay(n); });
}

} // namespace terminus
