// A started game on a chosen view, shared by the benchmarks that draw it.
#pragma once

#include <filesystem>
#include <memory>

#include "game/game.hpp"
#include "navigation/panel_manager.hpp"

namespace terminus::bench {

inline constexpr ScreenSize kScreen{1080, 1920};

class NullLog : public LogSink {
public:
    void log(LogLevel, std::string_view) override {}
};

// A started game with the chrome shown, after four seconds on the title.
class Shown {
public:
    // `which`: 0 the title, 1 the busiest view, 2 the platform, the first drawn view.
    explicit Shown(int which, ScreenSize screen = kScreen) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.dataDirectory = dir_.string();
        services_.screen = screen;
        game_ = std::make_unique<Game>(services_);
        game_->start();
        for (int i = 0; i < 4 * 60; ++i) game_->frame(1.0f / 60);
        if (which == 1) showBusiestView();
        if (which == 2) game_->panels().SetView(-1700, -1700);
    }
    ~Shown() {
        game_.reset();
        std::filesystem::remove_all(dir_);
    }
    Game& game() { return *game_; }
    std::size_t commands() { return GameView(*game_).frame(nullptr, false).size(); }

private:
    void showBusiestView() {
        PanelManager& pm = game_->panels();
        pm.AllUI_true();
        Vec2 busiest{0, 0};
        std::size_t most = 0;
        for (const SceneObject* o : game_->engine().scene().objects()) {
            if (!o->viewPicture()) continue;
            pm.SetView(o->viewPicture()->x, o->viewPicture()->y);
            if (std::size_t n = commands(); n > most) {
                most = n;
                busiest = *o->viewPicture();
            }
        }
        pm.SetView(busiest.x, busiest.y);
    }

    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "terminus-bench-render";
    PosixFileSystem files_;
    NullLog log_;
    Random random_;
    Services services_;
    std::unique_ptr<Game> game_;
};

} // namespace terminus::bench
