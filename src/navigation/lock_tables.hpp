#pragma once

#include <optional>
#include <span>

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

} // namespace terminus::lock_tables
