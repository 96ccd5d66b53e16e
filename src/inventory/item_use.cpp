#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "inventory/item_use_table.hpp"
#include "navigation/panel_manager.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

using namespace item_uses;

namespace {

using Handler = void (ItemController::*)();
struct NamedHandler {
    std::string_view name;
    Handler handler;
};

constexpr NamedHandler kHandlerCalls[] = {
#define ITEM_USE(handler, ...) {#handler, &ItemController::handler},
#define ITEM_USE_OWN(handler) {#handler, &ItemController::handler},
#include "inventory/item_uses.def"
#undef ITEM_USE
#undef ITEM_USE_OWN
};

ItemController::Consume stepsFor(Box box) {
    return box == Box::Consume ? ItemController::Consume::All : ItemController::Consume::KeepGaps;
}

// Views the item sequences pass through.
constexpr float kItem041X = -1700, kItem041Y = -17000;
constexpr float kItem043FromX = -5600, kItem043FromY = -18700;
constexpr float kItem043ToX = -3000, kItem043ToY = -18700;
constexpr float kItem060X = -1700, kItem060Y = -25500;
// Using item 041 without it selected looks closer, as zoom case 37 does.
constexpr int kItem041Zoom = 37;

constexpr const char* kNothingHappens = "Nothing happens.";
// The band of the views on the canvas, between the top bar and the item strip.
constexpr float kViewHalfWidth = 540, kViewHalfHeight = 650;

} // namespace

void ItemController::registerUses() {
    auto& ops = engine_.operations();
    for (const NamedHandler& h : kHandlerCalls)
        ops.add("ItemController." + std::string(h.name), [this, fn = h.handler] { (this->*fn)(); });
    auto& routines = engine_.routines();
    routines.addSequence("Item041_1", [this] { return Item041_1(); });
    routines.addSequence("Item043_1", [this] { return Item043_1(); });
    routines.addSequence("Item060_1", [this] { return Item060_1(); });
    // The use sequences that run on PanelManager come with the uses.
    panelManager->registerItemUseSequences();
}

void ItemController::runByName(std::string_view name) {
    const std::string n(name);
    if (const auto* call = engine_.routines().call(n)) {
        (*call)();
        return;
    }
    engine_.sequencer().start(n);
}

void ItemController::goTo(float x, float y) {
    panelManager->cameraXpos = x;
    panelManager->cameraYpos = y;
    panelParent->setLocalPosition({x, y, 0});
}

// The used-up flag is saved before the icon leaves the box, so a use cut short still counts at the next
// start; the slot is freed while the icon still stands on it.
void ItemController::consume(int item, Consume steps) {
    const size_t n = size_t(item);
    data().AfterUseImage[n] = true;
    gameDataManager->Save();
    panelManager->HideFilledUseSpots();
    Initialize_MoveItemBox();
    ResetItemBox(item);
    FrameoutItemImage(item);
    if (steps == Consume::KeepSelection) return;
    isUseItems[n] = false;
    if (steps == Consume::KeepGaps) return;
    EmptyItemBoxNum_1();
}

bool ItemController::anySelected() const {
    return std::ranges::find(isUseItems, true) != isUseItems.end();
}

// A use spot tapped without its item. With another item selected, the item stays selected and the spot
// says so; with none, a spot on a closed thing (the coin's screws on the cover) is that thing, still shut.
void ItemController::NotHere() {
    if (anySelected()) {
        NothingHappens();
        return;
    }
    const SceneObject* hit = engine_.hitTestTap();
    if (hit && hit->parent()) panelManager->SayLocked(*hit->parent());
}

void ItemController::NothingHappens() {
    soundManager->Play_SE_nothing();
    panelManager->ShowCaption(kNothingHappens);
}

// A tap on the view that met nothing at all shows where it landed, and with an item selected it is the
// item tried there.
void ItemController::TappedNothing(Vec2 canvas) {
    if (!panelManager->ItemBoxes->activeSelf()) return;
    if (std::fabs(canvas.y) > kViewHalfHeight || std::fabs(canvas.x) > kViewHalfWidth) return;
    panelManager->MarkTap(canvas);
    if (anySelected()) NothingHappens();
}

// --- The handlers of the common shape
#define ITEM_USE(handler, ...)                                                                               \
    void ItemController::handler() {                                                                         \
        constexpr const UseRule* rule = findRule(#handler);                                                  \
        if (rule->needs == Needs::Selected && !isUseItems[size_t(rule->item)]) return NotHere();             \
        if (rule->sound >= 0) soundManager->PlayNumber(rule->sound);                                         \
        consume(rule->item, stepsFor(rule->box));                                                            \
        if (rule->then == Then::PanelChange) panelManager->All_PanelChange();                                \
        if (rule->then == Then::Start) runByName(rule->sequence);                                            \
    }
#define ITEM_USE_OWN(handler)
#include "inventory/item_uses.def"
#undef ITEM_USE
#undef ITEM_USE_OWN

// --- The handlers of their own shape

// Juice and lunch go to the same place; whichever comes second opens the box there.
void ItemController::useJuiceOrLunch(int item, int other) {
    if (!isUseItems[size_t(item)]) return NotHere();
    soundManager->Play_SE_028();
    consume(item, Consume::All);
    if (data().AfterUseImage[other]) {
        panelManager->R1_12_2_jON->setActive(true);
        panelManager->R1_12_3_fON->setActive(true);
        runByName("Juice_Lunch");
    } else {
        panelManager->All_PanelChange();
    }
}

void ItemController::Use_Item000() {
    useJuiceOrLunch(0, 1);
}

void ItemController::Use_Item001() {
    useJuiceOrLunch(1, 0);
}

// Item 003 only works once item 004 has been found; until then a message says something is missing.
void ItemController::Use_Item003() {
    if (!isUseItems[3]) return NotHere();
    if (!data().getImage[4]) {
        engine_.sequencer().start("SliderNum_7");
        return;
    }
    soundManager->Play_SE_028();
    consume(3, Consume::All);
    engine_.sequencer().start("TrainA_Move2");
}

// The key stays in the lock it unlocks: it leaves the box as it turns, as the lock's picture shows it.
void ItemController::Use_Item004_1() {
    if (!isUseItems[4]) return NotHere();
    soundManager->Play_SE_026();
    data().isKyukeiKey = true;
    consume(4, Consume::All);
    engine_.sequencer().start("Cor_Use_Item004_1");
}

// Called by the judge of mystery 5, which selects nothing and packs the box itself right after. The key is
// used up at the lock; only a save from before that rule still holds it here.
void ItemController::Use_Item004_2() {
    if (data().AfterUseImage[4]) return;
    consume(4, Consume::KeepSelection);
}

// The coin turns the screws out and stays in the box for the machine.
void ItemController::Use_Item006_1() {
    if (!isUseItems[6]) return NotHere();
    data().is500yen = true;
    gameDataManager->Save();
    engine_.sequencer().start("Cor_Use_Item006_1");
}

// The button opens the sealed train for good.
void ItemController::Use_Item018() {
    if (!isUseItems[18]) return NotHere();
    soundManager->Play_SE_028();
    GameData& d = data();
    d.isGreenSealed = false;
    d.isGreenSealed_Comp = true;
    consume(18, Consume::All);
    panelManager->All_PanelChange();
    engine_.sequencer().start("SliderNum_5");
}

// Without the item selected the spot says something could be used here.
void ItemController::Use_Item019() {
    if (!isUseItems[19]) {
        engine_.sequencer().start("SliderNum_10");
        return;
    }
    soundManager->Play_SE_047();
    consume(19, Consume::All);
    panelManager->All_PanelChange();
}

// The ride that follows depends on which train stands at the platform; with neither, the item is used up
// all the same. Both rides leave the red flag set and the green one clear.
void ItemController::Use_Item020() {
    if (!isUseItems[20]) return NotHere();
    soundManager->Play_SE_028();
    consume(20, Consume::All);
    GameData& d = data();
    const char* ride = d.isRedTrain ? "TrainG1_Move1" : d.isGreenTrain ? "TrainG2_Move1" : nullptr;
    if (!ride) return;
    d.isRedTrain = true;
    d.isGreenTrain = false;
    gameDataManager->Save();
    engine_.sequencer().start(ride);
}

// The card reader at the gate: the plain card is refused, the charged one opens the gate.
void ItemController::Use_Item022() {
    if (isUseItems[22]) {
        soundManager->Play_SE_046();
        engine_.sequencer().start("SliderNum_9");
        return;
    }
    if (!isUseItems[25]) return NotHere();
    consume(25, Consume::All);
    panelManager->All_PanelChange();
    engine_.sequencer().start("ChargedIC");
}

// The banknote charges the card, once the card is in the charger.
void ItemController::Use_Item024() {
    if (!isUseItems[24]) return NotHere();
    if (!data().AfterUseImage[22]) {
        engine_.sequencer().start("SliderNum_11");
        return;
    }
    consume(24, Consume::All);
    panelManager->All_PanelChange();
    engine_.sequencer().start("Yukichi");
}

void ItemController::Use_Item041() {
    if (!isUseItems[41]) {
        panelManager->PanelMove_expand_2(kItem041Zoom);
        return;
    }
    soundManager->Play_SE_013();
    consume(41, Consume::All);
    engine_.sequencer().start("Item041_1");
}

// --- Sequences of the uses of items 041, 043 and 060; they move the world root themselves and leave the
// black panel alone.

Task ItemController::Item041_1() {
    panelManager->Move_collider_false();
    panelManager->AllUI_false();
    panelManager->All_PanelChange();
    co_await WaitSeconds{1};
    soundManager->Play_SE_014();
    goTo(kItem041X, kItem041Y);
    panelManager->Move_collider_true();
    panelManager->AllUI_true();
    panelManager->SetArrows();
}

Task ItemController::Item043_1() {
    panelManager->AllUI_false();
    goTo(kItem043FromX, kItem043FromY);
    panelManager->All_PanelChange();
    co_await WaitSeconds{1};
    soundManager->Play_SE_030();
    goTo(kItem043ToX, kItem043ToY);
    panelManager->AllUI_true();
    panelManager->SetArrows();
}

Task ItemController::Item060_1() {
    panelManager->AllUI_false();
    co_await WaitSeconds{1};
    soundManager->Play_SE_019();
    panelManager->All_PanelChange();
    goTo(kItem060X, kItem060Y);
    panelManager->AllUI_true();
    panelManager->SetArrows();
}

} // namespace terminus
