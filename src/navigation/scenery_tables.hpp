#pragma once

#include <string_view>

// What the plain parts of a view say when tapped: the few things a player plainly takes for something
// (a bag left on a bench, a train standing dark, the big signs). Each has a catcher,
// `Scenery_` + a name, in assets/scene/scenery.scene, that lies under every hot spot of its view; a tap
// on any other plain part of a view only leaves the tap's ring.
namespace terminus::scenery_tables {

struct SceneryWords {
    std::string_view catcher;
    const char* words;
};

constexpr SceneryWords kSceneryWords[] = {
    {"Scenery_bag", "Someone's old bag. Nothing in it."},
    {"Scenery_bench_bag", "A hard bench. No time to sit."},
    {"Scenery_train_a_platform", "A train waits here, its doors shut."},
    {"Scenery_train_a_end", "A train waits here, its doors shut."},
    {"Scenery_train_a_left", "A train waits here, its doors shut."},
    {"Scenery_sign_platform1", "Platform 1, and not a soul on it."},
    {"Scenery_sign_platform3", "Platform 3 lies beyond this door."},
    {"Scenery_sign_way_out", "The way out, at last in sight."},
};

inline const char* sceneryWords(std::string_view catcher) {
    for (const SceneryWords& w : kSceneryWords)
        if (w.catcher == catcher) return w.words;
    return nullptr;
}

} // namespace terminus::scenery_tables
