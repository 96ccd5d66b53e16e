#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "navigation/arrow_tables.hpp"
#include "navigation/restoration_tables.hpp"

// The locks that stand in the player's way, and the views that lie behind each: those a walk from the
// first view reaches only through the lock's way (its zoom button), with the shortcut map left out, since
// its areas open only behind these locks. The walkthrough opens each lock before it stands in any of them.
namespace terminus::lock_tables {

using arrow_tables::View;
using restoration_tables::Flag;

struct Lock {
    const char* name;
    Flag open;              // the save flag that opens it
    const char* wayThrough; // the zoom button that leads through it, a child of its open picture
    std::span<const View> behind;
    // A flag the open picture needs as well, set by the game on the way: the door that a bridge is laid
    // through, the red train that item 015 brings in.
    std::optional<Flag> with = {};
};

constexpr View kBehindConcourseDoor[] = {{-10800, -8500}, {-12100, -8500}};
constexpr View kBehindRestRoomDoor[] = {
    {-14700, -5100}, {-16000, -5100}, {-18600, -5100}, {-21200, -5100}, {-22500, -5100}};
constexpr View kBehindBackPassageDoor[] = {
    {-3000, -11900},  {-4300, -11900},  {-5600, -11900},  {-6900, -11900},  {-9500, -11900},
    {-10800, -11900}, {-12100, -11900}, {-13400, -11900}, {-14700, -11900}, {-16000, -11900},
    {-17300, -11900}, {-18600, -11900}, {-19900, -11900}, {-21200, -11900}, {-22500, -11900},
    {-25100, -11900}, {-26400, -11900}, {-27700, -11900}, {-29000, -11900}, {-30300, -11900},
    {-31600, -11900}, {-1700, -13600},  {-3000, -13600},  {-4300, -13600},  {-5600, -13600},
    {-6900, -13600},  {-9500, -13600},  {-12100, -13600}, {-14700, -13600}, {-16000, -13600},
    {-1700, -15300},  {-3000, -15300},  {-4300, -15300},  {-5600, -15300},  {-6900, -15300},
    {-8200, -15300},  {-9500, -15300},  {-12100, -15300}, {-13400, -15300}, {-16000, -15300},
    {-17300, -15300}, {-18600, -15300}, {-21200, -15300}, {-1700, -17000},  {-3000, -17000},
    {-4300, -17000},  {-6900, -17000},  {-8200, -17000},  {-9500, -17000},  {-10800, -17000},
    {-12100, -17000}, {-13400, -17000}, {-14700, -17000}, {-1700, -18700},  {-3000, -18700},
    {-4300, -18700},  {-6900, -18700},  {-8200, -18700},  {-10800, -18700}, {-12100, -18700},
    {-13400, -18700}, {-14700, -18700}, {-16000, -18700}, {-17300, -18700}, {-1700, -20400},
    {-3000, -20400},  {-4300, -20400},  {-1700, -22100},  {-3000, -22100},  {-4300, -22100},
    {-1700, -23800},  {-3000, -23800},  {-4300, -23800},  {-5600, -23800},  {-6900, -23800},
    {-9500, -23800},  {-1700, -25500},  {-3000, -25500},  {-4300, -25500},  {-5600, -25500}};
constexpr View kBehindPlatform2Train[] = {
    {-10800, -11900}, {-12100, -11900}, {-13400, -11900}, {-14700, -11900},
    {-16000, -11900}, {-17300, -11900}, {-18600, -11900}, {-19900, -11900},
    {-21200, -11900}, {-22500, -11900}, {-25100, -11900}, {-26400, -11900},
    {-27700, -11900}, {-29000, -11900}, {-30300, -11900}, {-31600, -11900}};
constexpr View kBehindPlatform2Door[] = {
    {-9500, -11900},  {-1700, -18700},  {-3000, -18700},  {-4300, -18700},  {-6900, -18700},
    {-8200, -18700},  {-10800, -18700}, {-12100, -18700}, {-13400, -18700}, {-14700, -18700},
    {-16000, -18700}, {-17300, -18700}, {-1700, -22100},  {-3000, -22100},  {-4300, -22100},
    {-1700, -23800},  {-3000, -23800},  {-4300, -23800},  {-5600, -23800},  {-6900, -23800},
    {-9500, -23800},  {-1700, -25500},  {-3000, -25500},  {-4300, -25500},  {-5600, -25500}};
constexpr View kBehindLastRideDoor[] = {{-1700, -22100}, {-3000, -22100}, {-4300, -22100}, {-1700, -23800},
                                        {-3000, -23800}, {-4300, -23800}, {-5600, -23800}, {-6900, -23800},
                                        {-9500, -23800}, {-1700, -25500}, {-3000, -25500}, {-4300, -25500},
                                        {-5600, -25500}};
constexpr View kBehindTicketGate[] = {{-5600, -25500}};

constexpr Lock kLocks[] = {
    {"the concourse door (M4)", restoration_tables::clear(4), "Expand033", kBehindConcourseDoor},
    {"the rest-room door (the key)", restoration_tables::kKyukeiKey, "Expand038", kBehindRestRoomDoor},
    {"the back-passage door and its bridge (items 008, 005)", restoration_tables::used(5), "Expand058",
     kBehindBackPassageDoor, restoration_tables::used(8)},
    {"a train at platform 2 (item 015)", restoration_tables::used(15), "Expand094", kBehindPlatform2Train,
     restoration_tables::kRedTrain},
    {"platform 2's door (M11)", restoration_tables::clear(11), "Expand082", kBehindPlatform2Door},
    {"the last ride's door and its plank (items 020, 021)", restoration_tables::used(21), "Expand127",
     kBehindLastRideDoor, restoration_tables::used(20)},
    {"the ticket gate (item 025)", restoration_tables::used(25), "Expand174", kBehindTicketGate},
};

// The first lock, in the table's order, that still holds and has this view behind it; null if none.
inline const Lock* holdingLockBehind(const GameData& d, View v) {
    for (const Lock& lock : kLocks) {
        if (restoration_tables::saveFlag(d, lock.open)) continue;
        for (View b : lock.behind)
            if (b == v) return &lock;
    }
    return nullptr;
}

// What a closed thing says when it is tapped before anything opens it, by its closed picture. Each picture
// here carries a catcher (assets/scene/locks.scene), a child of its own size that takes the taps on it
// while it shows: later hot spots on it (the wheels of its lock) lie over the catcher. The machine's cover
// and the tea box have none: the screws' use spot takes each one's whole face and speaks for it when no
// item is selected (ItemController::NotHere); seen from afar, a zoom button takes the player to it.
struct LockedWords {
    std::string_view picture;
    const char* words;
};
inline constexpr const char* kLockedByDefault = "Locked.";
constexpr LockedWords kLockedWords[] = {
    {"R1_6_1_dClosejON", "Locked."},                // the juice locker (M0)
    {"R1_6_4_dClosefON", "Locked."},                // the lunch locker (M1)
    {"R1_21_1_close", "Locked."},                   // the box on the lockers (M2)
    {"R1_24_1_bcm3", "The shutter will not move."}, // the kiosk's shutter (M3)
    {"R1_36_1_dClose", "Locked."},                  // the concourse door (M4)
    {"R1_43_1_b_key", "Locked."},                   // the rest-room door (the key)
    {"R1_46_1_dClose", "Locked."},                  // the key box (M5)
    {"R1_54_1_close", "Locked."},                   // the box (M6)
    {"R1_59_1_coON", "The cover is screwed shut."}, // the machine's cover, close up (item 006)
    {"R1_62_1_close", "Locked."},                   // the box on the shelf (M7)
    {"R1_51_1_dClose", "The door will not open."},  // the back-passage door (item 008)
    {"R1_73_1_close", "Locked."},                   // the box (M8)
    {"R1_84_1_close", "Locked."},                   // the box (M9)
    {"R1_88_1_close", "The box is screwed shut."},  // the tea box (item 013)
    {"R1_97_1_close", "Locked."},                   // platform 2's door (M11)
    {"R1_102_1_close", "Locked."},                  // the box (M12)
    {"R1_121_1_close", "Locked."},                  // the cabinet (M13)
    {"R1_123_1_close", "Locked."},                  // the box (M14)
    {"R1_100_1_dClose", "The door will not open."}, // the last ride's door (item 020)
    {"R1_151_1_close", "Locked."},                  // the box (M17)
    {"R1_155_1_close", "The gate is shut."},        // the ticket gate (item 025)
};

// The map's words inside the sealed train, where it leads nowhere.
inline constexpr const char* kSealedMapWords = "The doors are sealed.";

inline const char* lockedWords(std::string_view picture) {
    for (const LockedWords& w : kLockedWords)
        if (w.picture == picture) return w.words;
    return nullptr;
}

} // namespace terminus::lock_tables
