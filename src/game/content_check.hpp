#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "navigation/arrow_tables.hpp"
#include "platform/scene.hpp"

namespace terminus {

// `terminus check`: loads the content under `assetsDirectory` and lints it as a player would meet it.
// Every error goes to `err` as "FILE:LINE: NAME: what is wrong" (a table entry names its table instead);
// a summary goes to `out` when all is well. Returns 0 when the content is clean, 1 otherwise.
int checkContent(const std::string& assetsDirectory, std::ostream& out, std::ostream& err);

namespace content_check {

using arrow_tables::View;

// Rows from the top of the world down, each from its standing views outwards.
struct ViewOrder {
    bool operator()(View a, View b) const { return a.y != b.y ? a.y > b.y : a.x > b.x; }
};
template <typename T> using ViewMap = std::map<View, T, ViewOrder>;
using ViewSet = std::set<View, ViewOrder>;

std::string str(View v);
// The view whose picture holds the object; none for the chrome, the panels and the screen-wide shields.
std::optional<View> viewOf(const SceneObject* o);
bool notRemembered(View v);
// The arrows SetArrows shows in the view (arrow_tables::L, R, B).
unsigned arrowsShown(View v);

// One step a player can take: where it leads and what they tap. A passing view is shown on the way
// through a two-stage passage and cannot be stood in.
struct Move {
    View to;
    std::string how;
    bool passing = false;
};

struct Reached {
    View from;
    std::string how;
    bool seed = false;
};

// What a walk leaves out: zoom buttons taken as never shown (a lock's way through while it holds), and
// the shortcut map, whose areas open only behind locks.
struct WalkOptions {
    std::set<std::string> without;
    bool shortcuts = true;
};

// The world as a player walks it from the first standing view: the left, right and back arrows where the
// arrow sets show them, the zoom buttons found on the view pictures (shown or not: some state of the game
// shows each), the fades they start, and the shortcut map, which opens from anywhere.
struct Walk {
    ViewMap<const SceneObject*> pictures;
    ViewMap<std::vector<const SceneObject*>> zoomButtons;
    ViewMap<Reached> reached;
    ViewSet passedThrough;
    std::vector<std::string> problems; // each names the object or the view it is about

    explicit Walk(const Scene& scene, const WalkOptions& options = {});

    bool canStandIn(View v) const { return reached.contains(v); }
    // "(-1700, -1700) right arrow (-1700, -3400) Expand002 (-3000, -3400)": the walk to a reached view.
    std::string route(View v) const;
    // The picture's label, which says what the place is.
    std::string label(View v) const;

private:
    void walkFrom(const std::vector<Move>& seeds);
    std::vector<Move> movesFrom(View here);
    void zoomMoves(const SceneObject& button, View here, std::vector<Move>& moves);
};

} // namespace content_check
} // namespace terminus
