/*
 * Answers print and expect commands about a running game and finds the object a tap command names.
 * A command arrives already split into words: the second picks the subject and the later ones are
 * its arguments. Print turns the game's state into a JSON object, while expect compares that state
 * with the words and hands back a text that is empty on a match. Both read through the same small
 * helpers, so a value has one spelling in either. A command that can't be carried out at all
 * leaves by an InspectError instead. Some reads also empty the list they report, so the order of
 * commands matters.
 */
#include "automation/inspect.hpp"

#include <charconv>
#include <cmath>

#include "game/game.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/play_record.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"
#include "state/stats.hpp"

namespace terminus {
namespace {

using json = nlohmann::ordered_json;

// Being noreturn lets callers end a branch, or a whole function with a result, on this call
// without a return after it.
[[noreturn]] void fail(const std::string& message) {
    throw InspectError{message};
}

// The commands have been checked: numbers parse.
double number(const std::string& s) {
    std::string_view v = s;
    // from_chars accepts a minus sign but no plus, so "+12" has to become "12" first.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    // Stays 0 if nothing parses, because from_chars leaves its target alone on failure.
    double d = 0;
    std::from_chars(v.data(), v.data() + v.size(), d);
    return d;
}

// Floats print as their shortest text ("-0.6", not "-0.6000000238418579").
double clean(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    // Reading the short text back as a double gives the double nearest to "-0.6". Widening the
    // float directly would keep its rounding error, and the JSON would print all those digits.
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

// A float as the shortest text that reads back the same: "-1700", "12.5".
std::string text(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

json vec(std::initializer_list<float> v) {
    json a = json::array();
    for (float f : v) a.push_back(clean(f));
    return a;
}

// Never returns null: a name that doesn't resolve ends the command with the reason the game gave.
SceneObject* object(Game& game, const std::string& name) {
    std::string why;
    SceneObject* o = game.resolve(name, &why);
    if (!o) fail(why);
    return o;
}

// The reference is to the entry findSaveField found, not to a copy; an unknown key throws.
const SaveField& field(const std::string& key) {
    const SaveField* f = findSaveField(key);
    if (!f) fail("unknown save field \"" + key + "\"");
    return *f;
}

// Every key is present whatever the object has: a missing image, text, label, art, slider or view
// picture shows as null. "active" is the object's own switch, while "visible" also needs its
// parents to be on, so a switched-on object under a switched-off parent gives true and false.
json objectJson(Game& game, const std::string& name) {
    SceneObject* o = object(game, name);
    const ScreenMapping& m = game.engine().screen();
    Vec3 l = o->localPosition(), w = o->worldPosition();
    Vec2 s = Scene::screenCentre(*o, m), size = Scene::screenSize(*o, m);
    json j = {{"object", name},
              {"active", o->activeSelf()},
              {"visible", o->activeInHierarchy()},
              {"local", vec({l.x, l.y, l.z})},
              {"world", vec({w.x, w.y, w.z})},
              {"screen", vec({s.x, s.y})},
              {"size", vec({size.x, size.y})}};
    if (o->hasImage()) {
        Color c = o->color();
        j["color"] = vec({c.r, c.g, c.b, c.a});
    } else {
        j["color"] = nullptr;
    }
    j["text"] = o->text() ? json(*o->text()) : json(nullptr);
    j["label"] = o->label() ? json(*o->label()) : json(nullptr);
    j["art"] = o->art().empty() ? json(nullptr) : json(o->art());
    j["value"] = o->slider() ? json(clean(o->slider()->value)) : json(nullptr);
    j["view"] = nullptr;
    // The search starts at the object itself and climbs, so the nearest view picture wins over one
    // further up.
    for (SceneObject* p = o; p; p = p->parent())
        if (p->viewPicture()) {
            j["view"] = vec({p->viewPicture()->x, p->viewPicture()->y});
            break;
        }
    return j;
}

// The sheet's ink in row order, bottom row first, as the sheet counts its rows.
json memoJson(Game& game) {
    const Texture* sheet = game.memo().m_texture.get();
    if (!sheet) fail("print memo: the memo pad has no sheet");
    json black = json::array();
    // Only pixels exactly equal to the black ink are listed, each as an [x, y] pair; any other
    // colour is left out.
    for (int y = 0; y < sheet->height(); ++y)
        for (int x = 0; x < sheet->width(); ++x)
            if (sheet->pixel(x, y) == MemoManager::kInkBlack) black.push_back({x, y});
    return {{"memo", {{"width", sheet->width()}, {"height", sheet->height()}, {"black", black}}}};
}

// A record file as JSON for `print`. The game skips unknown members of any depth, but copying or
// writing a value is one call deeper for each level of it: a container nested deeper than this is shown
// as a note in its place, so that a file of a million `[` costs no more stack than a plain one.
constexpr int kShownDepth = 32;

json parseForPrint(const std::string& text) {
    // The parser calls this as each container closes, with the number of containers around it as
    // the depth. The outermost closes at depth 0, so with 40 nested arrays the outer 32 are shown
    // and the 33rd, at depth 32, is replaced by the note along with everything inside it.
    json::parser_callback_t cut = [](int depth, json::parse_event_t event, json& parsed) {
        const bool closing =
            event == json::parse_event_t::object_end || event == json::parse_event_t::array_end;
        if (closing && depth == kShownDepth)
            parsed = "(nested deeper than " + std::to_string(kShownDepth) + " levels, not shown)";
        // True keeps the value, which by now may be the note; false would drop it from its parent.
        return true;
    };
    // The last argument turns exceptions off: broken text comes back as a discarded value, which
    // callers must test for before using it.
    return json::parse(text, cut, false);
}

// A save that is absent or can't be read gives a bare null; one that reads but isn't JSON adds
// "damaged", so the two cases can be told apart.
json saveJson(Game& game) {
    PosixFileSystem files;
    std::string path = game.store().GetFilePath(game.store().file), text;
    if (!files.exists(path) || !files.readAll(path, text)) return {{"save", nullptr}};
    json parsed = parseForPrint(text);
    if (parsed.is_discarded()) return {{"save", nullptr}, {"damaged", true}};
    return {{"save", parsed}};
}

// The record of play as it is on disk, and the count in memory (time goes on between writes).
json statsJson(Game& game) {
    PosixFileSystem files;
    const std::string path = game.store().dataDirectory() + "/" + StatsFile::kName;
    std::string text;
    json onDisk = nullptr;
    if (files.exists(path) && files.readAll(path, text)) {
        onDisk = parseForPrint(text);
        // A discarded value must not go into the output, so a plain word takes its place. A file
        // that is absent or unreadable leaves the null from above.
        if (onDisk.is_discarded()) onDisk = "damaged";
    }
    return {{"stats", onDisk}, {"counting", json::parse(serializeStats(game.playRecord().stats()))}};
}

Wiring::Value controllerValue(Game& game, const std::string& name) {
    std::string why;
    auto v = game.wiring().readValue(name, &why);
    if (!v) fail(why);
    return *v;
}

// Floats go through clean so that they compare equal to an expected value prepared the same way;
// the other types convert as they are.
json valueJson(const Wiring::Value& v) {
    return std::visit(
        [](auto x) {
            if constexpr (std::is_same_v<decltype(x), float>)
                return json(clean(x));
            else
                return json(x);
        },
        v);
}

// Gives the digit form in which expect arrows takes its words, so the two sides can be compared as
// strings.
std::string bit(const SceneObject* o) {
    return o->activeInHierarchy() ? "1" : "0";
}

} // namespace

// A name with a dot must resolve to one object; a plain name may belong to several, and the first
// that is active with its centre on screen is taken. The edges count as on screen: at a width of
// 1080, a centre at x 1080 passes and 1081 doesn't. The result is never null, and the error tells
// apart objects that are all inactive from active ones that lie outside.
SceneObject* tapTarget(Game& game, const std::string& name) {
    std::vector<SceneObject*> candidates;
    if (name.find('.') != std::string::npos)
        candidates.push_back(object(game, name));
    else
        candidates = game.engine().scene().findAll(name);
    if (candidates.empty()) fail("no scene object named \"" + name + "\"");
    const ScreenSize screen = game.engine().screen().screen();
    bool anyActive = false;
    for (SceneObject* o : candidates) {
        if (!o->activeInHierarchy()) continue;
        anyActive = true;
        Vec2 c = Scene::screenCentre(*o, game.engine().screen());
        if (c.x < 0 || c.y < 0 || c.x > float(screen.width) || c.y > float(screen.height)) continue;
        return o;
    }
    fail(anyActive ? "\"" + name + "\" is not on screen" : "\"" + name + "\" is not active in the hierarchy");
}

// Words are indexed without a length check, so the caller must have made sure that the subject's
// arguments are there.
json printCommand(const Inspected& from, const std::vector<std::string>& w) {
    Game& game = from.game;
    const std::string& what = w[1];
    PanelManager& pm = game.panels();
    if (what == "view") {
        const GameData& d = *game.store().data;
        return {{"view", vec({pm.cameraXpos, pm.cameraYpos})},
                {"remembered", vec({d.before_cameraXpos, d.before_cameraYpos})}};
    }
    if (what == "arrows")
        return {{"arrows",
                 {{"left", pm.left_arrow->activeInHierarchy()},
                  {"right", pm.right_arrow->activeInHierarchy()},
                  {"back", pm.back_arrow->activeInHierarchy()}}}};
    if (what == "object") return objectJson(game, w[2]);
    if (what == "field") return {{"field", w[2]}, {"value", fieldToJson(*game.store().data, field(w[2]))}};
    if (what == "save") return saveJson(game);
    if (what == "sounds") return {{"sounds", from.audio.take()}};
    if (what == "log") {
        json a = json::array();
        for (const auto& e : from.log) a.push_back({{"level", logLevelName(e.level)}, {"text", e.text}});
        // Emptied once copied, so the next print log shows only what was logged since this one.
        from.log.clear();
        return {{"log", a}};
    }
    if (what == "ads") return {{"ads", from.ads.takeCalls()}};
    if (what == "urls") {
        json j = {{"urls", from.urls}};
        from.urls.clear();
        return j;
    }
    if (what == "sequences") return {{"sequences", game.engine().sequencer().runningNames()}};
    if (what == "memo") return memoJson(game);
    if (what == "stats") return statsJson(game);
    if (what == "value") return {{"name", w[2]}, {"value", valueJson(controllerValue(game, w[2]))}};
    if (what == "hit") {
        Vec2 p{float(number(w[2])), float(number(w[3]))};
        SceneObject* hit = game.engine().scene().hitTest(p, game.engine().screen());
        return {{"hit", hit ? json(hit->name()) : json(nullptr)}};
    }
    fail("unknown print \"" + what + "\"");
}

// A mismatch is returned as text, while an unknown subject, a name that isn't found or a value
// that doesn't parse throws. The caller can so tell a failed expectation from a command that makes
// no sense. The same need for checked word counts holds as for printCommand.
std::string expectCommand(const Inspected& from, const std::vector<std::string>& w) {
    Game& game = from.game;
    const std::string& what = w[1];
    PanelManager& pm = game.panels();
    auto failed = [](const std::string& expected, const std::string& got) {
        return "expected " + expected + ", got " + got;
    };
    if (what == "view") {
        // The comparison is exact, with no tolerance: the expected number is rounded to float
        // first, since a double 0.1 would not equal a float 0.1.
        if (pm.cameraXpos != float(number(w[2])) || pm.cameraYpos != float(number(w[3])))
            return failed("view " + w[2] + " " + w[3],
                          "view " + text(pm.cameraXpos) + " " + text(pm.cameraYpos));
    } else if (what == "arrows") {
        std::string got = bit(pm.left_arrow) + " " + bit(pm.right_arrow) + " " + bit(pm.back_arrow);
        std::string want = w[2] + " " + w[3] + " " + w[4];
        if (got != want) return failed("arrows " + want, "arrows " + got);
    } else if (what == "active" || what == "visible") {
        SceneObject* o = object(game, w[2]);
        bool got = what == "active" ? o->activeSelf() : o->activeInHierarchy();
        if (got != (w[3] == "true")) return failed(what + " " + w[2] + " " + w[3], got ? "true" : "false");
    } else if (what == "field") {
        const SaveField& f = field(w[2]);
        // The expected text is parsed into a copy of the game's data, so it goes through the
        // field's own conversion and the live data isn't overwritten. Both sides are then compared
        // as JSON.
        GameData scratch = *game.store().data;
        if (!fieldFromText(scratch, f, w[3])) fail("bad value \"" + w[3] + "\" for " + w[2]);
        json want = fieldToJson(scratch, f), got = fieldToJson(*game.store().data, f);
        if (want != got) return failed(w[2] + " = " + want.dump(), got.dump());
    } else if (what == "value") {
        Wiring::Value got = controllerValue(game, w[2]);
        json want;
        if (std::holds_alternative<bool>(got)) {
            if (w[3] != "true" && w[3] != "false")
                fail("bad value \"" + w[3] + "\" for " + w[2] + " (true or false)");
            want = w[3] == "true";
        } else {
            double d;
            auto [p, ec] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), d);
            // The whole word must be used up: "12x" parses as 12 but stops before the end, and is
            // refused.
            if (ec != std::errc() || p != w[3].data() + w[3].size())
                fail("bad value \"" + w[3] + "\" for " + w[2]);
            // The controller's own type decides how the word is read. For an int, "5.0" is
            // accepted as 5 and "2.5" is refused just below; for a float, the word is rounded to
            // float and cleaned, just as the value it is compared with.
            want = std::holds_alternative<int>(got) ? json(int(d)) : json(clean(float(d)));
            if (std::holds_alternative<int>(got) && double(int(d)) != d)
                fail("bad value \"" + w[3] + "\" for " + w[2] + " (a whole number)");
        }
        if (valueJson(got) != want) return failed(w[2] + " = " + want.dump(), valueJson(got).dump());
    } else if (what == "sounds") {
        // The whole list has to match in order, and with no names given the command expects that
        // there were no sounds.
        std::vector<std::string> want(w.begin() + 2, w.end()), got = from.audio.take();
        if (want != got) return failed("sounds " + json(want).dump(), json(got).dump());
    } else {
        fail("unknown expect \"" + what + "\"");
    }
    return "";
}

} // namespace terminus
