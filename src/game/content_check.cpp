#include "game/content_check.hpp"
#include "game/font_coverage.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <ostream>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "game/art_check.hpp"
#include "game/game.hpp"
#include "game/view_check.hpp"
#include "hints/hint_tables.hpp"
#include "inventory/item_controller.hpp"
#include "navigation/clear_tables.hpp"
#include "navigation/lock_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/restoration_tables.hpp"
#include "navigation/scenery_tables.hpp"
#include "navigation/zoom_tables.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "platform/services.hpp"
#include "puzzles/prerequisite_words.hpp"

namespace terminus {
namespace content_check {

std::string str(View v) {
    std::ostringstream s;
    s << "(" << v.x << ", " << v.y << ")";
    return s.str();
}

std::optional<View> viewOf(const SceneObject* o) {
    for (; o; o = o->parent())
        if (const auto& v = o->viewPicture()) return View{v->x, v->y};
    return std::nullopt;
}

bool notRemembered(View v) {
    return std::ranges::find(arrow_tables::kNotRemembered, v) != std::end(arrow_tables::kNotRemembered);
}

unsigned arrowsShown(View v) {
    for (const auto& set : arrow_tables::kArrowSets)
        if (set.view == v) return set.arrows;
    return arrow_tables::B;
}

Walk::Walk(const Scene& scene, const WalkOptions& options) {
    for (const SceneObject* o : scene.objects()) {
        if (o->viewPicture()) {
            pictures[*viewOf(o)] = o;
        } else if (zoom_tables::zoomButtonNumber(o->name()) >= 0 && !options.without.contains(o->name())) {
            // Active or not: a hidden button is shown by some state of the game.
            if (auto v = viewOf(o)) zoomButtons[*v].push_back(o);
        }
    }
    walkFrom({{zoom_tables::kFirstView, "the first standing view"}});
    if (!options.shortcuts) return;
    // The map's shortcuts open from anywhere: they start walks of their own, after the walk on foot.
    std::vector<Move> shortcuts;
    for (const auto& s : zoom_tables::kShortcuts)
        shortcuts.push_back({s.to, "shortcut map, case " + std::to_string(s.expandNum)});
    walkFrom(shortcuts);
}

// From the seeds, breadth first, so that each view keeps its shortest walk.
void Walk::walkFrom(const std::vector<Move>& seeds) {
    std::deque<View> queue;
    for (const Move& s : seeds)
        if (reached.emplace(s.to, Reached{s.to, s.how, true}).second) queue.push_back(s.to);
    while (!queue.empty()) {
        const View here = queue.front();
        queue.pop_front();
        if (!pictures.contains(here))
            problems.push_back(str(here) + ", reached by " + route(here) + ", has no picture");
        for (const Move& m : movesFrom(here)) {
            if (m.passing) {
                passedThrough.insert(m.to);
                continue;
            }
            if (reached.emplace(m.to, Reached{here, m.how}).second) queue.push_back(m.to);
        }
    }
}

std::vector<Move> Walk::movesFrom(View here) {
    std::vector<Move> moves;
    const unsigned arrows = arrowsShown(here);
    for (const auto& s : arrow_tables::kSteps) {
        if (s.from != here) continue;
        if ((arrows & arrow_tables::L) && s.hasLeft) moves.push_back({s.left, "left arrow"});
        if ((arrows & arrow_tables::R) && s.hasRight) moves.push_back({s.right, "right arrow"});
    }
    if (arrows & arrow_tables::B) {
        for (const auto& b : arrow_tables::kBack) {
            if (b.from != here) continue;
            if (b.kind == arrow_tables::BackKind::TransitFade)
                moves.push_back({b.transit, "back arrow", true});
            moves.push_back({b.to, "back arrow"});
        }
    }
    if (auto it = zoomButtons.find(here); it != zoomButtons.end())
        for (const SceneObject* button : it->second) zoomMoves(*button, here, moves);
    return moves;
}

// Where a zoom button's case takes the player who taps it here. Cases that only open a panel, toggle a
// picture or start a sequence in place lead nowhere.
void Walk::zoomMoves(const SceneObject& button, View here, std::vector<Move>& moves) {
    const int n = zoom_tables::zoomButtonNumber(button.name());
    const std::string how = button.name();
    auto fade = [&](const zoom_tables::FadeCase& f) {
        // The fade starts from its own view; a button elsewhere would jump the player from there.
        if (f.from != here)
            problems.push_back(button.origin() + ": " + how + ": stands in " + str(here) +
                               " but its fade starts from " + str(f.from));
        moves.push_back({f.to, how});
    };
    for (const auto& v : zoom_tables::kViewCases)
        if (v.expandNum == n) moves.push_back({v.view, how});
    for (const auto& f : zoom_tables::kFades)
        if (f.expandNum == n) fade(f);
    for (const auto& t : zoom_tables::kTransitFades) {
        if (t.expandNum != n) continue;
        moves.push_back({t.transit, how, true});
        moves.push_back({t.to, how});
    }
    for (const auto& s : zoom_tables::kShortcuts)
        if (s.expandNum == n) moves.push_back({s.to, how});
    if (n == zoom_tables::kTrainLights.expandNum) moves.push_back({zoom_tables::kTrainLights.view, how});
    if (n == zoom_tables::kWiFiSign.expandNum) moves.push_back({zoom_tables::kWiFiSign.view, how});
    if (n == zoom_tables::kWayOut.expandNum) moves.push_back({zoom_tables::kWayOut.view, how});
    if (n == zoom_tables::kBoardGreenTrain.expandNum) fade(zoom_tables::kBoardGreenTrain);
}

std::string Walk::route(View v) const {
    std::vector<std::string> parts;
    for (;;) {
        auto it = reached.find(v);
        if (it == reached.end()) return "no walk";
        parts.push_back(str(v));
        if (it->second.seed) {
            parts.push_back("[" + it->second.how + "]");
            break;
        }
        parts.push_back(it->second.how);
        v = it->second.from;
    }
    std::string s;
    for (auto p = parts.rbegin(); p != parts.rend(); ++p) s += (s.empty() ? "" : " ") + *p;
    return s;
}

std::string Walk::label(View v) const {
    auto it = pictures.find(v);
    return it != pictures.end() && it->second->label() ? *it->second->label() : "(no picture)";
}

} // namespace content_check

namespace {

using namespace content_check;

// Tap targets must take a fingertip: 88 pixels of the 1080-wide reference screen, one canvas unit each.
constexpr float kMinTapSize = 88;
// Collider rectangles are compared with this much slack, in canvas units, for float positions.
constexpr float kSlack = 0.01f;
// Words smaller than this (canvas units; 8 pixels on a 360-pixel-wide phone) cannot be read.
constexpr float kMinFontSize = 24;
// A collider with this tag covers hot spots on purpose (a closed lid over what lies behind it).
constexpr std::string_view kBlockerTag = "Blocker";

// Views with arrows of their own, or views a case leads to, that no walk of a player leads to, because
// only the title, an item or a sequence shows them. The pictures that are only listed as not remembered
// (the clear views, the answers' pictures) need no walk.
struct ShownBySequence {
    View view;
    const char* reason;
};
constexpr ShownBySequence kShownBySequences[] = {
    {{0, 0}, "the title: the start-up, the return to the title (case 160) and the ending show it"},
    {{-9500, -1700}, "the spot of item 041 on (-1700, -1700) looks closer through case 37"},
    {{-5600, -5100}, "TrainA_Move1 shows its departure board, where the arrow sets show no arrow"},
};

// Hot spots of the drawn views smaller than view_check::kMinHotSpot, each with the reason the drawing
// allows no more ({"NAME", "bounded by the wheels on either side"}). None needs one now.
constexpr std::array<view_check::SmallHotSpot, 0> kSmallHotSpots{};

// The texts measured against their boxes: the chrome and panels, and the drawn views. The views still to
// draw keep their stand-in boxes until they are drawn.
bool shownText(const SceneObject& o) {
    // An item panel's name has a check of its own.
    if (o.name().starts_with("item_panel") && o.name().ends_with("_name")) return false;
    const std::optional<View> v = viewOf(&o);
    if (!v) return true;
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->viewPicture()) return view_check::isDrawnView(*p);
    return true;
}

// The step of the progress chain that each use handler meets. The pickups follow from the chain itself
// (getImageNNN is met by item_boolNNN); the uses need naming, because item 006 has two uses, the rest
// room key and the coin set flags of their own, and the last step is met by the charged card (item 025)
// on the gate reader, whose handler is Use_Item022.
struct UseStep {
    int step;
    std::string_view handler;
};
constexpr UseStep kUseSteps[] = {
    {4, "Use_Item000"},    {5, "Use_Item001"},    {7, "Use_Item002"},  {13, "Use_Item003"},
    {14, "Use_Item004_1"}, {20, "Use_Item006_1"}, {21, "Use_Item007"}, {24, "Use_Item008"},
    {25, "Use_Item005"},   {28, "Use_Item006_2"}, {32, "Use_Item012"}, {35, "Use_Item013"},
    {37, "Use_Item014"},   {40, "Use_Item015"},   {44, "Use_Item016"}, {49, "Use_Item018"},
    {55, "Use_Item020"},   {57, "Use_Item021"},   {60, "Use_Item019"}, {61, "Use_Item017"},
    {64, "Use_Item022_2"}, {65, "Use_Item024"},   {67, "Use_Item022"},
};

std::string three(int n) {
    std::string digits = std::to_string(n);
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

std::string describe(const SceneObject* o) {
    return o ? o->name() + " (" + o->origin() + ")" : std::string("nothing");
}

bool within(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// One thing of the scene in its states: the objects it switches, and which of them each state shows
// together. Two of its objects that no state shows together are alternatives, never on screen at once
// after a rebuild of the scene (a locker closed or open, a card in the slot or charged).
struct StateGroup {
    std::vector<SceneObject*> objects;
    std::vector<std::vector<SceneObject*>> states;

    bool has(const SceneObject* o) const { return std::ranges::find(objects, o) != objects.end(); }
    // The first state that shows the object, or none.
    const std::vector<SceneObject*>* stateShowing(const SceneObject* o) const {
        for (const auto& state : states)
            if (std::ranges::find(state, o) != state.end()) return &state;
        return nullptr;
    }
};

template <typename Fields> std::vector<SceneObject*> resolve(const PanelManager& pm, const Fields& fields) {
    std::vector<SceneObject*> out;
    for (auto f : fields)
        if (f) out.push_back(pm.*f);
    return out;
}

template <typename Objects, typename Rows>
StateGroup groupOf(const PanelManager& pm, const Objects& objects, const Rows& rows) {
    StateGroup g{resolve(pm, objects), {}};
    for (const auto& row : rows) g.states.push_back(resolve(pm, row.active));
    return g;
}

// The states the restoration and the clear flow rebuild the scene in, from their tables.
std::vector<StateGroup> stateGroups(const PanelManager& pm) {
    std::vector<StateGroup> groups;
    for (const auto& b : restoration_tables::kBlocks) groups.push_back(groupOf(pm, b.objects, b.rows));
    for (const auto& lid : clear_tables::kLids) {
        StateGroup g;
        for (const auto& state : {resolve(pm, lid.closed), resolve(pm, lid.open), resolve(pm, lid.emptied)}) {
            g.objects.insert(g.objects.end(), state.begin(), state.end());
            g.states.push_back(state);
        }
        groups.push_back(std::move(g));
    }
    groups.push_back(groupOf(pm, clear_tables::kBottleObjects, clear_tables::kBottleRows));
    groups.push_back(groupOf(pm, clear_tables::kCabinetObjects, clear_tables::kCabinetRows));
    groups.push_back(groupOf(pm, clear_tables::kSignalObjects, clear_tables::kSignalRows));
    groups.push_back(groupOf(pm, clear_tables::kFanObjects, clear_tables::kFanRows));
    return groups;
}

// The content comes from disk; the save that the start-up writes stays in memory, so that a check never
// touches a player's files and runs where nothing may be written.
class ContentFiles : public FileSystem {
public:
    bool exists(const std::string& path) override { return written_.contains(path) || disk_.exists(path); }
    FileResult readFile(const std::string& path, std::string& out, std::size_t limit) override {
        if (auto it = written_.find(path); it != written_.end()) {
            out = it->second;
            return FileResult::success();
        }
        return disk_.readFile(path, out, limit);
    }
    std::unique_ptr<WritableFile> createNew(const std::string& path, FileResult& error) override {
        if (written_.contains(path)) {
            error = FileResult::failure(path + ": exists", FileResult::Kind::Exists);
            return nullptr;
        }
        written_[path].clear();
        return std::make_unique<MemoryFile>(written_, path);
    }
    FileResult rename(const std::string& from, const std::string& to) override {
        auto it = written_.find(from);
        if (it == written_.end()) return FileResult::failure(from + ": no such file");
        written_[to] = std::move(it->second);
        written_.erase(from);
        return FileResult::success();
    }
    FileResult remove(const std::string& path) override {
        written_.erase(path);
        return FileResult::success();
    }
    FileResult list(const std::string& dir, std::vector<std::string>& names) override {
        names.clear();
        for (const auto& [path, text] : written_)
            if (path.rfind(dir + "/", 0) == 0) names.push_back(path.substr(dir.size() + 1));
        return FileResult::success();
    }
    FileResult syncDirectory(const std::string&) override { return FileResult::success(); }
    FileResult makeDirectories(const std::string&) override { return FileResult::success(); }

private:
    class MemoryFile : public WritableFile {
    public:
        MemoryFile(std::map<std::string, std::string>& files, std::string path)
            : files_(files), path_(std::move(path)) {}
        FileResult write(std::string_view data) override {
            files_[path_].append(data);
            return FileResult::success();
        }
        FileResult sync() override { return FileResult::success(); }
        FileResult close() override { return FileResult::success(); }

    private:
        std::map<std::string, std::string>& files_;
        std::string path_;
    };
    PosixFileSystem disk_;
    std::map<std::string, std::string> written_;
};

struct Rect {
    float left, top, right, bottom; // screen pixels, y down

    bool contains(const Rect& o) const {
        return left <= o.left + kSlack && top <= o.top + kSlack && right >= o.right - kSlack &&
               bottom >= o.bottom - kSlack;
    }
    bool overlaps(const Rect& o) const {
        return left < o.right - kSlack && o.left < right - kSlack && top < o.bottom - kSlack &&
               o.top < bottom - kSlack;
    }
};

// How many lines `text` takes, wrapped at word breaks to `width`, reckoning each character at 0.6 of
// the font size: wider than the fonts' average, so that a text this passes fits when drawn.
int linesNeeded(std::string_view text, float width, float font) {
    const float perChar = 0.6f * font;
    int lines = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        float used = 0;
        int here = 1;
        for (size_t w = 0; w < line.size();) {
            size_t e = line.find(' ', w);
            if (e == std::string_view::npos) e = line.size();
            const float word = float(e - w) * perChar;
            if (used > 0 && used + perChar + word > width) {
                ++here;
                used = word;
            } else {
                used += (used > 0 ? perChar : 0) + word;
            }
            w = e + 1;
        }
        lines += here;
        start = end + 1;
    }
    return lines;
}

class Checker {
public:
    Checker(Game& game, std::vector<std::string>& errors)
        : items_(game.items()), pm_(game.panels()), scene_(game.engine().scene()),
          screen_(game.engine().screen()), walk_(scene_), groups_(stateGroups(pm_)), errors_(errors) {
        int i = 0;
        for (const SceneObject* o : scene_.objects()) order_[o] = i++;
        const ItemController& items = game.items();
        for (const SceneObject* p : items.doubleClickObjs) panels_.insert(p);
        for (const SceneObject* p : items.ScShotClickObjs) panels_.insert(p);
    }

    void run() {
        pictures();
        for (const std::string& p : walk_.problems) errors_.push_back(p);
        reachability();
        zoomButtons();
        pickupsAndUses();
        tapSizes();
        covered();
        itemPanels();
        textSizes();
        view_check::checkHotSpots(
            scene_, kSmallHotSpots,
            [this](const SceneObject* a, const SceneObject* b) { return !neverTogether(a, b); }, errors_);
        view_check::checkWords(scene_, errors_);
    }

private:
    void fail(const SceneObject& o, const std::string& what) {
        errors_.push_back(o.origin() + ": " + o.name() + ": " + what);
    }

    // --- Every view a table names has its picture, and no view has two.
    struct TableView {
        View view;
        std::string entry;
        bool walked = true; // a view a player walks to or stands in, not only one a table lists
    };

    static std::vector<TableView> tableViews() {
        std::vector<TableView> t;
        auto add = [&t](View v, std::string entry) { t.push_back({v, std::move(entry)}); };
        const std::string arrows = "src/navigation/arrow_tables.hpp: ";
        // Not remembered are also the pictures that only sequences and hints show.
        for (View v : arrow_tables::kNotRemembered)
            t.push_back({v, arrows + "kNotRemembered " + str(v), false});
        for (const auto& s : arrow_tables::kArrowSets) add(s.view, arrows + "kArrowSets " + str(s.view));
        for (const auto& s : arrow_tables::kSteps) {
            add(s.from, arrows + "kSteps from " + str(s.from));
            if (s.hasLeft) add(s.left, arrows + "kSteps, left of " + str(s.from));
            if (s.hasRight) add(s.right, arrows + "kSteps, right of " + str(s.from));
        }
        for (const auto& b : arrow_tables::kBack) {
            add(b.from, arrows + "kBack from " + str(b.from));
            if (b.kind == arrow_tables::BackKind::TransitFade)
                add(b.transit, arrows + "kBack, passage from " + str(b.from));
            add(b.to, arrows + "kBack, back from " + str(b.from));
        }
        const std::string zoom = "src/navigation/zoom_tables.hpp: ";
        auto zoomCase = [](int n) { return "case " + std::to_string(n); };
        for (const auto& c : zoom_tables::kViewCases)
            add(c.view, zoom + "kViewCases " + zoomCase(c.expandNum));
        for (const auto& f : zoom_tables::kFades) {
            add(f.from, zoom + "kFades " + zoomCase(f.expandNum) + ", from");
            add(f.to, zoom + "kFades " + zoomCase(f.expandNum) + ", to");
        }
        for (const auto& f : zoom_tables::kTransitFades) {
            add(f.transit, zoom + "kTransitFades " + zoomCase(f.expandNum) + ", passage");
            add(f.to, zoom + "kTransitFades " + zoomCase(f.expandNum) + ", to");
        }
        for (const auto& s : zoom_tables::kShortcuts) add(s.to, zoom + "kShortcuts " + zoomCase(s.expandNum));
        add(zoom_tables::kTrainLights.view, zoom + "kTrainLights");
        add(zoom_tables::kWiFiSign.view, zoom + "kWiFiSign");
        add(zoom_tables::kBoardGreenTrain.from, zoom + "kBoardGreenTrain, from");
        add(zoom_tables::kBoardGreenTrain.to, zoom + "kBoardGreenTrain, to");
        add(zoom_tables::kFirstView, zoom + "kFirstView");
        add(zoom_tables::kSealedTrain, zoom + "kSealedTrain");
        add(zoom_tables::kTitleView, zoom + "kTitleView");
        const std::string clear = "src/navigation/clear_tables.hpp: ";
        for (const auto& c : clear_tables::kClearSequences) {
            t.push_back({{c.clearView.x, c.clearView.y}, clear + c.name + ", clear view", false});
            add({c.rewardView.x, c.rewardView.y}, clear + c.name + ", reward view");
        }
        return t;
    }

    static std::vector<TableView> hintViews() {
        std::vector<TableView> t;
        const std::string hints = "src/hints/hint_tables.hpp: step ";
        for (const auto& s : hint_tables::kStepTable) {
            t.push_back({s.hint1.view, hints + three(s.step) + ", first hint", false});
            t.push_back({s.hint2.view, hints + three(s.step) + ", second hint", false});
            t.push_back({s.answer.view, hints + three(s.step) + ", answer", false});
        }
        return t;
    }

    void pictures() {
        ViewMap<const SceneObject*> first;
        for (const SceneObject* o : scene_.objects()) {
            if (!o->viewPicture()) continue;
            auto [it, fresh] = first.emplace(*viewOf(o), o);
            if (!fresh)
                fail(*o, "a second picture for view " + str(it->first) + ", after " + describe(it->second));
        }
        ViewSet told;
        std::vector<TableView> all = tableViews();
        for (TableView& h : hintViews()) all.push_back(std::move(h));
        for (const TableView& t : all) {
            // A view the walk reaches without a picture is already told, with the walk there.
            if (first.contains(t.view) || walk_.canStandIn(t.view) || !told.insert(t.view).second) continue;
            errors_.push_back(t.entry + ": view " + str(t.view) + " has no picture");
        }
    }

    // --- Every view the tables lead to can be walked to, except those only a sequence shows.
    void reachability() {
        ViewMap<std::string> bySequence;
        for (const auto& s : kShownBySequences) bySequence[s.view] = s.reason;
        ViewSet told;
        for (const TableView& t : tableViews()) {
            if (!t.walked || walk_.canStandIn(t.view) || walk_.passedThrough.contains(t.view)) continue;
            if (bySequence.contains(t.view) || !told.insert(t.view).second) continue;
            auto picture = walk_.pictures.find(t.view);
            const std::string where = picture != walk_.pictures.end()
                                          ? picture->second->origin() + ": " + picture->second->name() + ": "
                                          : t.entry + ": ";
            errors_.push_back(where + "view " + str(t.view) + " (" + t.entry.substr(t.entry.find(": ") + 2) +
                              ") is reached by no arrow, zoom button or fade from " +
                              str(zoom_tables::kFirstView));
        }
    }

    // --- The scene as a fresh game shows it, with the chrome up and the view's arrows: what a tap meets.
    void show(View v) {
        pm_.SetView(v.x, v.y);
        pm_.AllUI_true();
        pm_.SetArrows();
    }

    // What a tap at the object's centre hits in the state of the scene that shows the object: each thing
    // it lies on in the state that shows it, and the object and its parents switched on.
    const SceneObject* tapAtCentre(SceneObject& o) {
        std::vector<std::pair<SceneObject*, bool>> saved;
        auto set = [&saved](SceneObject* x, bool on) {
            if (x->activeSelf() == on) return;
            saved.emplace_back(x, x->activeSelf());
            x->setActive(on);
        };
        for (SceneObject* a = &o; a; a = a->parent())
            for (const StateGroup& g : groups_)
                if (const auto* state = g.stateShowing(a))
                    for (SceneObject* x : g.objects) set(x, std::ranges::find(*state, x) != state->end());
        for (SceneObject* a = &o; a; a = a->parent()) set(a, true);
        const SceneObject* hit = scene_.hitTest(Scene::screenCentre(o, screen_), screen_);
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) it->first->setActive(it->second);
        return hit;
    }

    // An item's zoom panel or an album photo: it opens over whatever view the player stands in.
    const SceneObject* panelOf(const SceneObject* o) const {
        for (; o; o = o->parent())
            if (panels_.contains(o)) return o;
        return nullptr;
    }

    // No state of the tables shows the two objects, or the things they lie on, at once.
    bool neverTogether(const SceneObject* x, const SceneObject* y) const {
        for (const SceneObject* a = x; a; a = a->parent())
            for (const SceneObject* b = y; b; b = b->parent())
                for (const StateGroup& g : groups_) {
                    if (a == b || !g.has(a) || !g.has(b)) continue;
                    const bool together = std::ranges::any_of(g.states, [&](const auto& state) {
                        return std::ranges::find(state, a) != state.end() &&
                               std::ranges::find(state, b) != state.end();
                    });
                    if (!together) return true;
                }
        return false;
    }

    // The object must take a tap at its centre in its view; `what` says what it is for.
    void tappable(SceneObject& o, View v, const std::string& what) {
        show(v);
        const SceneObject* hit = tapAtCentre(o);
        // A blocker that comes with a state (the dead keys of a monitor without power) is there only in
        // that state: the object is tested as the other states show it.
        std::vector<SceneObject*> away;
        while (hit && hit->tag() == kBlockerTag && hit->shownWith() && !within(hit, &o)) {
            SceneObject* blocker = nullptr;
            for (SceneObject* same : scene_.findAll(hit->name()))
                if (same == hit) blocker = same;
            if (!blocker) break;
            blocker->setActive(false);
            away.push_back(blocker);
            hit = tapAtCentre(o);
        }
        for (SceneObject* b : away) b->setActive(true);
        if (!within(hit, &o))
            fail(o, what + ": with " + str(v) + " shown, a tap at its centre hits " + describe(hit));
    }

    void zoomButtons() {
        for (SceneObject* o : scene_.objects()) {
            const int n = zoom_tables::zoomButtonNumber(o->name());
            if (n < 0) continue;
            if (n >= zoom_tables::kCases) {
                fail(*o, "case " + std::to_string(n) + " does nothing (the cases end at " +
                             std::to_string(zoom_tables::kCases - 1) + ")");
                continue;
            }
            auto v = viewOf(o);
            if (!v) {
                // The items' second pictures and the album's board pages are tapped on their panels.
                if (!panelOf(o))
                    fail(*o, "stands in no view and on no item or photo panel, so no player can tap it");
                continue;
            }
            if (!walk_.canStandIn(*v)) {
                fail(*o, "stands in " + str(*v) + ", which no walk from " + str(zoom_tables::kFirstView) +
                             " reaches");
                continue;
            }
            tappable(*o, *v, "zoom button");
        }
    }

    // --- Each pickup and use stands where the hints send the player for its step.
    void placed(SceneObject& o, int step, const std::string& what) {
        const hint_tables::Step& s = hint_tables::kStepTable[size_t(step)];
        const View want = s.answer.view;
        auto v = viewOf(&o);
        if (!v) {
            if (!panelOf(&o)) fail(o, what + " stands in no view and on no item or photo panel");
            return;
        }
        if (*v != want) {
            fail(o, what + " stands in " + str(*v) + ", but the hints of step " + three(step) + " show " +
                        str(want));
            return;
        }
        tappable(o, *v, what);
    }

    void pickupsAndUses() {
        const std::string hints = "src/hints/hint_tables.hpp: step ";
        for (int step = 0; step < hint_tables::kLastStep; ++step) {
            const hint_tables::Requirement r = hint_tables::kChain[size_t(step)];
            if (r.family != hint_tables::Family::Got) continue;
            const std::string name = "item_bool" + three(r.number);
            const std::vector<SceneObject*> spots = scene_.findAll(name);
            if (spots.empty())
                errors_.push_back(hints + three(step) + " (" + hint_tables::requirementName(r) + "): no " +
                                  name + " in the content picks the item up");
            for (SceneObject* o : spots) placed(*o, step, "pickup of item " + three(r.number));
        }
        std::unordered_map<std::string, std::vector<SceneObject*>> byOperation;
        for (SceneObject* o : scene_.objects())
            if (o->binding()) byOperation[o->binding()->operation].push_back(o);
        for (const UseStep& u : kUseSteps) {
            const std::string op = "ItemController." + std::string(u.handler);
            auto it = byOperation.find(op);
            if (it == byOperation.end()) {
                errors_.push_back(hints + three(u.step) + ": no hot spot runs " + op);
                continue;
            }
            for (SceneObject* o : it->second) placed(*o, u.step, "use spot of " + op);
        }
    }

    // --- Everything a player taps takes a finger.
    void tapSizes() {
        const float unit = screen_.pixelsPerCanvasUnit();
        for (const SceneObject* o : scene_.objects()) {
            if (!o->binding()) continue;
            const Vec2 size = Scene::screenSize(*o, screen_);
            const float w = size.x / unit, h = size.y / unit;
            if (w + kSlack < kMinTapSize || h + kSlack < kMinTapSize) {
                std::ostringstream s;
                s << "tap target of " << w << "x" << h << ", smaller than " << kMinTapSize << "x"
                  << kMinTapSize;
                fail(*o, s.str());
            }
        }
    }

    Rect rectOf(const SceneObject& o) const {
        const Vec2 c = Scene::screenCentre(o, screen_), s = Scene::screenSize(o, screen_);
        return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
    }

    // --- No hot spot lies wholly under a collider drawn after it in its view, unless that is the point.
    void covered() {
        ViewMap<std::vector<const SceneObject*>> colliders;
        for (const SceneObject* o : scene_.objects())
            if (o->hasCollider())
                if (auto v = viewOf(o)) colliders[*v].push_back(o);
        for (const auto& [view, list] : colliders) {
            for (const SceneObject* spot : list) {
                if (!spot->binding()) continue;
                const Rect r = rectOf(*spot);
                for (const SceneObject* over : list) {
                    if (order_.at(over) <= order_.at(spot) || within(over, spot)) continue;
                    if (over->tag() == kBlockerTag || !rectOf(*over).contains(r) || neverTogether(spot, over))
                        continue;
                    fail(*spot, "lies wholly under " + describe(over) + " in " + str(view) + " (tag " +
                                    over->name() + " " + std::string(kBlockerTag) +
                                    " if it blocks on purpose)");
                    break;
                }
            }
        }
    }

    // --- Every item's panel shows its whole name above its picture, clear of it, and its enlarged detail
    // inside the panel and clear of the name.
    void itemPanels() {
        const float unit = screen_.pixelsPerCanvasUnit();
        for (const SceneObject* panel : items_.doubleClickObjs) {
            const std::string n = panel->name().substr(std::string_view("item_panel").size());
            const SceneObject* name = scene_.find(panel->name() + "_name");
            const SceneObject* art = scene_.find(panel->name() + "_art");
            if (!name || name->parent() != panel || !name->text() || name->text()->empty()) {
                fail(*panel, "has no name: " + panel->name() + "_name with the item's name as its text");
                continue;
            }
            const Rect box = rectOf(*name), whole = rectOf(*panel);
            if (!whole.contains(box)) fail(*name, "sticks out of its panel");
            if (art && rectOf(*art).overlaps(box)) fail(*name, "overlaps the picture " + art->name());
            const Vec2 size = Scene::screenSize(*name, screen_);
            const float scale = name->size().x > 0 ? size.x / unit / name->size().x : 1;
            const float font = name->fontSize() * scale;
            const int lines = linesNeeded(*name->text(), size.x / unit, font);
            if (float(lines) * 1.2f * font > size.y / unit + kSlack)
                fail(*name, "\"" + *name->text() + "\" takes " + std::to_string(lines) +
                                " lines, more than its box holds");
            if (const SceneObject* detail = scene_.find("expansionItem" + n + "_2")) {
                if (!whole.contains(rectOf(*detail))) fail(*detail, "sticks out of " + panel->name());
                if (rectOf(*detail).overlaps(box)) fail(*detail, "covers the name " + name->name());
            }
        }
    }

    // --- No words too small to read on a phone.
    void textSizes() {
        const float unit = screen_.pixelsPerCanvasUnit();
        for (const SceneObject* o : scene_.objects()) {
            if (!o->text() || o->text()->find_first_not_of(" \n") == std::string::npos) continue;
            const Vec2 size = Scene::screenSize(*o, screen_);
            const float scale = o->size().x > 0 ? size.x / unit / o->size().x : 1;
            if (o->fontSize() * scale + kSlack < kMinFontSize) {
                std::ostringstream s;
                s << "words of size " << o->fontSize() * scale << ", smaller than the " << kMinFontSize
                  << " a phone shows readably";
                fail(*o, s.str());
            }
        }
    }

    const ItemController& items_;
    PanelManager& pm_;
    Scene& scene_;
    const ScreenMapping& screen_;
    Walk walk_;
    std::vector<StateGroup> groups_;
    std::vector<std::string>& errors_;
    std::unordered_map<const SceneObject*, int> order_;
    std::set<const SceneObject*> panels_;
};

// Words from a table, not the scene, shown in a scene object's box: whether they fit it as the scene's
// own texts fit theirs (no word wider than the box, no more lines than it holds).
bool fitsBox(const SceneObject& box, std::string_view words,
             const std::vector<font_coverage::Metrics>& fonts) {
    const view_check::TextLayout l = view_check::layOut(words, box.fontSize(), box.size().x, fonts);
    return l.brokenWord.empty() && l.height <= box.size().y;
}

// The caption's words: the locks', the sealed map's and the scenery's.
void checkCaptions(const SceneObject& caption, const std::vector<font_coverage::Metrics>& fonts,
                   std::vector<std::string>& errors) {
    auto check = [&](std::string_view table, std::string_view key, std::string_view words) {
        if (fitsBox(caption, words, fonts)) return;
        errors.push_back(std::string(table) + ": " + std::string(key) + ": \"" + std::string(words) +
                         "\" does not fit " + caption.name() + " (" + caption.origin() + ")");
    };
    for (const auto& w : lock_tables::kLockedWords) check("kLockedWords", w.picture, w.words);
    check("kSealedMapWords", "the map", lock_tables::kSealedMapWords);
    for (const auto& w : scenery_tables::kSceneryWords) check("kSceneryWords", w.catcher, w.words);
}

// The words of a right answer that waits for something elsewhere replace the message's own.
void checkPrerequisiteWords(const SceneObject& message, const std::vector<font_coverage::Metrics>& fonts,
                            std::vector<std::string>& errors) {
    for (size_t m = 0; m < prerequisite_words::kWords.size(); ++m) {
        const char* words = prerequisite_words::kWords[m];
        if (!words || fitsBox(message, words, fonts)) continue;
        errors.push_back("prerequisite_words::kWords: M" + std::to_string(m) + ": its words do not fit " +
                         message.name() + " (" + message.origin() + ")");
    }
}

} // namespace

int checkContent(const std::string& assetsDirectory, std::ostream& out, std::ostream& err) {
    ContentFiles files;
    RecordingLog log;
    Random random;
    Services services;
    services.files = &files;
    services.log = &log;
    services.random = &random;
    // Never read from disk: the check plays a fresh game.
    services.dataDirectory = "/nonexistent/terminus-check";
    Game game(services, assetsDirectory);
    std::vector<std::string> errors = game.errors();
    std::vector<std::string> notes;
    if (errors.empty()) {
        game.start();
        Checker(game, errors).run();
    }
    // The drawings: the SVG subset, missing and unused files, pictures still flat (docs/art.md).
    if (game.ok()) art_check::checkDrawings(game.engine().scene(), assetsDirectory + "/art", errors, notes);
    // The glyphs: every character shown must be in a font the front ends draw with.
    if (game.ok()) {
        std::vector<font_coverage::Coverage> fonts;
        for (const char* path : {font_coverage::kSignageFont, font_coverage::kFallbackFont}) {
            font_coverage::Coverage c = font_coverage::Coverage::fromFile(path);
            if (c.ok())
                fonts.push_back(std::move(c));
            else
                notes.push_back("the font " + std::string(path) +
                                " is not here, so its characters go unchecked");
        }
        if (!fonts.empty()) font_coverage::checkTexts(game.engine().scene(), fonts, errors);
        // The words against their boxes, measured with the fonts the front ends draw with.
        std::vector<font_coverage::Metrics> metrics;
        for (const char* path : {font_coverage::kSignageFont, font_coverage::kFallbackFont}) {
            font_coverage::Metrics m = font_coverage::Metrics::fromFile(path);
            if (m.ok()) metrics.push_back(std::move(m));
        }
        if (!metrics.empty()) {
            view_check::checkTexts(game.engine().scene(), metrics, shownText, errors);
            checkCaptions(*game.engine().scene().find("Tap_caption"), metrics, errors);
            checkPrerequisiteWords(*game.engine().scene().find("Slider2"), metrics, errors);
        } else
            notes.push_back("no font of the game is here, so the words go unmeasured against their boxes");
    }
    for (const std::string& n : notes) out << "note: " << n << "\n";
    for (const std::string& e : errors) err << e << "\n";
    if (!game.ok()) {
        err << errors.size() << " error(s) in the scene content; the layout checks need content that loads\n";
        return 1;
    }
    if (!errors.empty()) {
        err << errors.size() << " error(s) in the scene content\n";
        return 1;
    }
    out << "scene content ok: " << game.engine().scene().size() << " objects\n";
    return 0;
}

} // namespace terminus
