#include "console.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "automation/script.hpp"
#include "game/game.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/clock.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

namespace {

using json = nlohmann::ordered_json;

double number(const std::string& s) {
    std::string_view v = s;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    std::from_chars(v.data(), v.data() + v.size(), d);
    return d;
}

long long integer(const std::string& s) {
    long long n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

// Floats print as their shortest text, as the driver prints them.
double clean(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

json vec(std::initializer_list<float> v) {
    json a = json::array();
    for (float f : v) a.push_back(clean(f));
    return a;
}

std::string bit(const SceneObject* o) {
    return o->activeInHierarchy() ? "1" : "0";
}

} // namespace

void Console::say(const std::string& line) {
    lines_.push_back(line);
    while (lines_.size() > 200) lines_.pop_front();
}

void Console::emit(const std::string& line) {
    std::cout << line << std::endl;
    say(line);
}

void Console::submit(const std::string& line) {
    std::vector<ScriptCommand> commands;
    std::string error;
    say("> " + line);
    if (!parseScript(line, "console", commands, error)) {
        std::cerr << error << "\n";
        say(error);
        return;
    }
    for (auto& cmd : commands) queue_.push_back(std::move(cmd.words));
}

void Console::update() {
    const Clock& clock = c_.game.engine().clock();
    while (!queue_.empty()) {
        if (waitUntilTime_ >= 0 && clock.time + kTimeEpsilon < waitUntilTime_) return;
        if (clock.frame < waitUntilFrame_) return;
        waitUntilTime_ = -1;
        auto words = std::move(queue_.front());
        queue_.pop_front();
        // Each command is one engine event, as in the driver: what it changes is saved once, at its end.
        c_.game.beginEvent();
        try {
            execute(words);
            c_.game.endEvent();
        } catch (const Fail& f) {
            c_.game.endEvent();
            std::cerr << "console: " << f.message << "\n";
            say("console: " + f.message);
            // Like a script, the commands after a failure do not run.
            queue_.clear();
        }
    }
}

void Console::execute(const std::vector<std::string>& w) {
    Game& game = c_.game;
    const std::string& c = w[0];
    auto object = [&](const std::string& name) {
        std::string why;
        SceneObject* o = game.resolve(name, &why);
        if (!o) fail(why);
        return o;
    };
    auto field = [&](const std::string& key) -> const SaveField& {
        const SaveField* f = findSaveField(key);
        if (!f) fail("unknown save field \"" + key + "\"");
        return *f;
    };
    if (c == "tap") {
        std::vector<SceneObject*> candidates;
        if (w[1].find('.') != std::string::npos)
            candidates.push_back(object(w[1]));
        else
            candidates = game.engine().scene().findAll(w[1]);
        if (candidates.empty()) fail("no scene object named \"" + w[1] + "\"");
        ScreenSize s = game.engine().screen().screen();
        for (SceneObject* o : candidates) {
            if (!o->activeInHierarchy()) continue;
            Vec2 p = Scene::screenCentre(*o, game.engine().screen());
            if (p.x < 0 || p.y < 0 || p.x > float(s.width) || p.y > float(s.height)) continue;
            game.tap(p);
            return;
        }
        fail("\"" + w[1] + "\" is not active and on screen");
    } else if (c == "tap-at") {
        game.tap({float(number(w[1])), float(number(w[2]))});
    } else if (c == "drag") {
        // No frames pass between the events here: the window's own frames go on meanwhile.
        Vec2 a{float(number(w[1])), float(number(w[2]))}, b{float(number(w[3])), float(number(w[4]))};
        long long steps = w.size() > 5 ? integer(w[5]) : 10;
        if (steps < 1 || steps > 100000) fail("drag: STEPS must be from 1 to 100000");
        game.press(a);
        for (long long i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            game.drag({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
        game.release(b);
    } else if (c == "slide") {
        SceneObject* o = object(w[1]);
        if (!o->slider()) fail("\"" + w[1] + "\" is not a slider");
        game.slide(o, float(number(w[2])));
    } else if (c == "call") {
        std::optional<int> arg;
        if (w.size() > 2) arg = int(integer(w[2]));
        if (auto e = game.engine().operations().call(w[1], arg)) fail(*e);
    } else if (c == "start") {
        if (!game.engine().routines().sequence(w[1])) fail("unknown sequence \"" + w[1] + "\"");
        game.engine().sequencer().start(w[1]);
    } else if (c == "goto") {
        game.panels().SetView(float(number(w[1])), float(number(w[2])));
        game.panels().SetArrows();
    } else if (c == "wait") {
        double s = number(w[1]);
        if (s < 0 || s > 86400) fail("wait: SECONDS must be from 0 to 86400");
        waitUntilTime_ = game.engine().clock().time + s;
    } else if (c == "frames") {
        long long n = integer(w[1]);
        if (n < 0 || n > 10000000) fail("frames: N must be from 0 to 10000000");
        waitUntilFrame_ = game.engine().clock().frame + std::uint64_t(n);
    } else if (c == "pause" || c == "resume") {
        game.pause(c == "pause");
    } else if (c == "restart") {
        fail("restart: close the window and start the game again");
    } else if (c == "set") {
        if (!fieldFromText(*game.store().data, field(w[1]), w[2]))
            fail("bad value \"" + w[2] + "\" for " + w[1]);
    } else if (c == "answer") {
        const std::string& m = w[1];
        long long mystery = m.size() >= 2 && m[0] == 'M' ? integer(m.substr(1)) : -1;
        if (mystery < 0 || mystery > 17 || m.size() < 2) fail("answer: no mystery \"" + m + "\" (M0 to M17)");
        std::string why;
        if (!game.puzzles().SetAnswer(int(mystery), std::vector<std::string>(w.begin() + 2, w.end()), why))
            fail("answer " + m + ": " + why);
    } else if (c == "seed") {
        c_.random.reseed(std::uint64_t(integer(w[1])));
    } else if (c == "ads") {
        c_.ads.setMode(w[1] == "ok"     ? AdSdk::Mode::Ok
                       : w[1] == "fail" ? AdSdk::Mode::Fail
                                        : AdSdk::Mode::Never);
    } else if (c == "shot") {
        std::error_code ec;
        std::filesystem::create_directories(c_.shotsDirectory, ec);
        c_.shoot((std::filesystem::path(c_.shotsDirectory) / (w[1] + ".png")).string());
        // The picture is of the next frame: the commands after it wait for that frame.
        waitUntilFrame_ = game.engine().clock().frame + 1;
    } else if (c == "print") {
        print(w);
    } else if (c == "expect") {
        expect(w);
    }
}

void Console::print(const std::vector<std::string>& w) {
    Game& game = c_.game;
    PanelManager& pm = game.panels();
    const GameData& d = *game.store().data;
    const std::string& what = w[1];
    if (what == "view") {
        emit(json{{"view", vec({pm.cameraXpos, pm.cameraYpos})},
                  {"remembered", vec({d.before_cameraXpos, d.before_cameraYpos})}}
                 .dump());
    } else if (what == "arrows") {
        emit(json{{"arrows",
                   {{"left", pm.left_arrow->activeInHierarchy()},
                    {"right", pm.right_arrow->activeInHierarchy()},
                    {"back", pm.back_arrow->activeInHierarchy()}}}}
                 .dump());
    } else if (what == "object") {
        std::string why;
        SceneObject* o = game.resolve(w[2], &why);
        if (!o) fail(why);
        const ScreenMapping& m = game.engine().screen();
        Vec3 l = o->localPosition(), p = o->worldPosition();
        Vec2 s = Scene::screenCentre(*o, m), size = Scene::screenSize(*o, m);
        json j = {{"object", w[2]},
                  {"active", o->activeSelf()},
                  {"visible", o->activeInHierarchy()},
                  {"local", vec({l.x, l.y, l.z})},
                  {"world", vec({p.x, p.y, p.z})},
                  {"screen", vec({s.x, s.y})},
                  {"size", vec({size.x, size.y})}};
        Color col = o->color();
        j["color"] = o->hasImage() ? vec({col.r, col.g, col.b, col.a}) : json(nullptr);
        j["text"] = o->text() ? json(*o->text()) : json(nullptr);
        j["value"] = o->slider() ? json(clean(o->slider()->value)) : json(nullptr);
        j["view"] = nullptr;
        for (SceneObject* q = o; q; q = q->parent())
            if (q->viewPicture()) {
                j["view"] = vec({q->viewPicture()->x, q->viewPicture()->y});
                break;
            }
        emit(j.dump());
    } else if (what == "field") {
        const SaveField* f = findSaveField(w[2]);
        if (!f) fail("unknown save field \"" + w[2] + "\"");
        emit(json{{"field", w[2]}, {"value", json::parse(fieldToJson(d, *f).dump())}}.dump());
    } else if (what == "save") {
        std::string path = game.store().GetFilePath(game.store().file), text;
        PosixFileSystem files;
        if (!files.exists(path) || !files.readAll(path, text)) {
            emit(json{{"save", nullptr}}.dump());
            return;
        }
        json parsed = json::parse(text, nullptr, false);
        emit(parsed.is_discarded() ? json{{"save", nullptr}, {"damaged", true}}.dump()
                                   : json{{"save", parsed}}.dump());
    } else if (what == "sounds") {
        emit(json{{"sounds", c_.audio.take()}}.dump());
    } else if (what == "log") {
        json a = json::array();
        for (const auto& e : c_.log.entries)
            a.push_back({{"level", logLevelName(e.level)}, {"text", e.text}});
        c_.log.entries.clear();
        emit(json{{"log", a}}.dump());
    } else if (what == "ads") {
        emit(json{{"ads", c_.ads.takeCalls()}}.dump());
    } else if (what == "urls") {
        emit(json{{"urls", c_.urls.opened}}.dump());
        c_.urls.opened.clear();
    } else if (what == "sequences") {
        emit(json{{"sequences", game.engine().sequencer().runningNames()}}.dump());
    } else if (what == "memo") {
        const Texture* sheet = game.memo().m_texture.get();
        if (!sheet) fail("print memo: the memo pad has no sheet");
        json black = json::array();
        for (int y = 0; y < sheet->height(); ++y)
            for (int x = 0; x < sheet->width(); ++x)
                if (sheet->pixel(x, y) == MemoManager::kInkBlack) black.push_back({x, y});
        emit(json{{"memo", {{"width", sheet->width()}, {"height", sheet->height()}, {"black", black}}}}
                 .dump());
    }
}

void Console::expect(const std::vector<std::string>& w) {
    Game& game = c_.game;
    PanelManager& pm = game.panels();
    const std::string& what = w[1];
    auto failed = [&](const std::string& want, const std::string& got) {
        fail("expected " + want + ", got " + got);
    };
    if (what == "view") {
        if (pm.cameraXpos != float(number(w[2])) || pm.cameraYpos != float(number(w[3])))
            failed("view " + w[2] + " " + w[3], json(vec({pm.cameraXpos, pm.cameraYpos})).dump());
    } else if (what == "arrows") {
        std::string got = bit(pm.left_arrow) + " " + bit(pm.right_arrow) + " " + bit(pm.back_arrow);
        std::string want = w[2] + " " + w[3] + " " + w[4];
        if (got != want) failed("arrows " + want, "arrows " + got);
    } else if (what == "active" || what == "visible") {
        std::string why;
        SceneObject* o = game.resolve(w[2], &why);
        if (!o) fail(why);
        bool got = what == "active" ? o->activeSelf() : o->activeInHierarchy();
        if (got != (w[3] == "true")) failed(what + " " + w[2] + " " + w[3], got ? "true" : "false");
    } else if (what == "field") {
        const SaveField* f = findSaveField(w[2]);
        if (!f) fail("unknown save field \"" + w[2] + "\"");
        GameData scratch = *game.store().data;
        if (!fieldFromText(scratch, *f, w[3])) fail("bad value \"" + w[3] + "\" for " + w[2]);
        auto want = fieldToJson(scratch, *f), got = fieldToJson(*game.store().data, *f);
        if (want != got) failed(w[2] + " = " + want.dump(), got.dump());
    } else if (what == "sounds") {
        std::vector<std::string> want(w.begin() + 2, w.end()), got = c_.audio.take();
        if (want != got) failed("sounds " + json(want).dump(), json(got).dump());
    }
    say("ok");
}

} // namespace terminus
