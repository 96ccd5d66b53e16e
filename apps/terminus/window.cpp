#include "window.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <vector>

#include "audio.hpp"
#include "console.hpp"
#include "desktop.hpp"
#include "game/game.hpp"
#include "game/pointer.hpp"
#include "game/save_notice.hpp"
#include "game/save_transfer.hpp"
#include "game_view.hpp"
#include "navigation/panel_manager.hpp"
#include "platform/draw_list.hpp"
#include "png.hpp"
#include "sdl_draw.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

namespace {

// A press that moves further than this (in the game's pixels) is a drag, not a tap.
// A frame longer than this is counted as this long, so that a stall does not skip a whole sequence.
constexpr double kLongestFrame = 0.1;

const char* kHelpText = "Keys\n\n"
                        "Click or tap: tap\n"
                        "Drag: draw on the memo pad, move the seek bar\n"
                        "H held, or two fingers: show every hot spot\n"
                        "F1: this help\n"
                        "F11: full screen\n"
                        "` (backquote): developer console\n"
                        "Esc: back (closes what is open; on the title, leaves)";

Viewport fit(int outputWidth, int outputHeight) {
    float scale = std::min(float(outputWidth) / kCanvasWidth, float(outputHeight) / kCanvasHeight);
    int w = int(std::lround(kCanvasWidth * scale)), h = int(std::lround(kCanvasHeight * scale));
    return {float(outputWidth - w) / 2, float(outputHeight - h) / 2, scale, w, h};
}

DrawCommand text(Rect r, std::string s, float size, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.rect = r;
    d.text = std::move(s);
    d.fontSize = size;
    d.color = c;
    return d;
}

DrawCommand panel(Rect r, Color c) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Fill;
    d.rect = r;
    d.color = c;
    return d;
}

// The view the player stands in and its developer label, for the console's first line.
std::string viewLine(Game& game) {
    const PanelManager& pm = game.panels();
    std::string line =
        "view (" + std::to_string(int(pm.cameraXpos)) + ", " + std::to_string(int(pm.cameraYpos)) + ")";
    for (const SceneObject* o : game.engine().scene().objects())
        if (const auto& v = o->viewPicture(); v && v->x == pm.cameraXpos && v->y == pm.cameraYpos) {
            if (o->label()) line += ": " + *o->label();
            break;
        }
    return line;
}

// The console over the lower half of the screen: where the player stands, the latest lines, then the line
// being typed.
DrawList consoleOverlay(const Console& console, const std::string& header) {
    DrawList list;
    const float top = kCanvasHeight * 0.55f, lineHeight = 38, size = 28;
    list.push_back(panel({0, top, kCanvasWidth, kCanvasHeight - top}, {0.02f, 0.03f, 0.05f, 0.96f}));
    list.push_back(text({20, top, 0, lineHeight}, header, size, {1, 0.85f, 0.1f, 1}));
    const float first = top + lineHeight;
    int rows = int((kCanvasHeight - first - 2 * lineHeight) / lineHeight);
    const auto& lines = console.lines();
    std::size_t from = lines.size() > std::size_t(rows) ? lines.size() - std::size_t(rows) : 0;
    float y = first + lineHeight / 2;
    for (std::size_t i = from; i < lines.size(); ++i, y += lineHeight) {
        std::string s = lines[i].size() > 70 ? lines[i].substr(0, 69) + "\xe2\x80\xa6" : lines[i];
        list.push_back(text({20, y - lineHeight / 2, 0, lineHeight}, s, size, {0.85f, 0.9f, 0.85f, 1}));
    }
    list.push_back(text({20, kCanvasHeight - 1.5f * lineHeight, 0, lineHeight}, "` " + console.input + "_",
                        size, {1, 0.95f, 0.6f, 1}));
    return list;
}

DrawList helpOverlay() {
    DrawList list;
    Rect r{90, 520, kCanvasWidth - 180, 760};
    list.push_back(panel(r, {0.02f, 0.03f, 0.05f, 0.9f}));
    list.push_back(text(r, kHelpText, 40, {0.95f, 0.93f, 0.86f, 1}));
    return list;
}

// A label without a width is centred on its box's left edge; the console's lines start there instead.
void alignLeft(DrawList& list, Fonts& fonts, float scale) {
    for (DrawCommand& d : list) {
        if (d.kind != DrawCommand::Kind::Text || d.rect.w != 0) continue;
        TTF_Font* f = fonts.get(int(std::lround(d.fontSize * scale)));
        int w = 0, h = 0;
        if (f && TTF_SizeUTF8(f, std::string(drawableText(d.text)).c_str(), &w, &h) == 0)
            d.rect.x += float(w) / scale / 2;
    }
}

class Window {
public:
    Window(const WindowOptions& options, Fonts& fonts) : options_(options), fonts_(fonts) {}
    ~Window() {
        draw_.reset();
        worker_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    int run() {
        if (!setUp()) return 2;
        loop();
        // Closing the window is the app going away: the pause notification, then the quit.
        setPaused(true);
        game_->quit();
        return 0;
    }

private:
    bool setUp() {
        std::string sound = audio_.open();
        if (!sound.empty()) std::cerr << "terminus: " << sound << "; playing without sound\n";
        std::uint64_t seed = options_.seed ? *options_.seed : std::random_device{}();
        random_.reseed(seed);
        ads_.setClosesByItself(false);
        services_.files = &files_;
        services_.log = &log_;
        services_.random = &random_;
        services_.urls = &urls_;
        services_.ads = &ads_;
        services_.saveFiles = &saveFiles_;
        services_.dataDirectory =
            options_.dataDirectory.empty() ? defaultDataDirectory() : options_.dataDirectory;
        // Two games on one save would write over each other's progress.
        std::string why;
        bool busy = false;
        lock_ = FolderLock::acquire(services_.dataDirectory, why, &busy);
        if (!lock_) {
            // Without the lock nothing would keep a second game from writing over this one's progress.
            std::string message = busy ? "Terminus is already running on " + services_.dataDirectory +
                                             ". Go on playing there, or close it first."
                                       : "Terminus cannot play on " + services_.dataDirectory + ": " + why +
                                             ". Give it a data folder it can lock (--data-dir DIR).";
            std::cerr << "terminus: " << message << "\n";
            SDL_ShowSimpleMessageBox(busy ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR, "Terminus",
                                     message.c_str(), nullptr);
            return false;
        }
        // A phone's shape, about 9:19.5, as tall as the display allows.
        int w = options_.width, h = options_.height;
        if (w <= 0 || h <= 0) {
            SDL_Rect usable{0, 0, 540, 1170};
            SDL_GetDisplayUsableBounds(0, &usable);
            h = int(usable.h * 0.92);
            w = int(std::lround(h * 9 / 19.5));
            if (w > usable.w * 0.9) {
                w = int(usable.w * 0.9);
                h = int(std::lround(w * 19.5 / 9));
            }
        }
        // The game sees the window's own shape and lays itself out in it; the first frame corrects this
        // to the drawing's pixels where they differ from the window's units.
        services_.screen = {w, h};
        services_.realPlayer = true;
        services_.stationAmbience = true;
        services_.makeAudioOutput = [this](const std::string& prefix) {
            return audio_.makeOutput(prefix, recorder_);
        };
        if (!makeGame()) return false;

        window_ = SDL_CreateWindow("Terminus", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::cerr << "terminus: cannot open a window: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 180, 320);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            std::cerr << "terminus: cannot draw in the window: " << SDL_GetError() << "\n";
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // Drawings are rasterised on a worker and kept on disk across runs; a frame never waits for one.
        drawings_ = std::make_unique<Drawings>(game_->assetsDirectory() + "/art", defaultArtCacheDirectory());
        Uint32 format = SDL_GetWindowPixelFormat(window_);
        worker_ = std::make_unique<ArtWorker>(*drawings_, format);
        draw_ = std::make_unique<SdlDraw>(renderer_, fonts_, drawings_.get(), format);
        draw_->setWorker(worker_.get());
        // Text input stays on: the keys typed straight after the backquote arrive in the same batch of
        // events as the backquote itself, and must reach the console.
        SDL_StartTextInput();
        startGame();
        return true;
    }

    bool makeGame() {
        game_ =
            std::make_unique<Game>(services_, options_.assetsDirectory.empty() ? defaultAssetsDirectory()
                                                                               : options_.assetsDirectory);
        if (!game_->ok()) {
            for (const auto& e : game_->errors()) std::cerr << e << "\n";
            std::cerr << "terminus: " << game_->errors().size() << " error(s) in the scene content\n";
            return false;
        }
        return true;
    }

    void startGame() {
        view_ = std::make_unique<GameView>(*game_);
        overlay_ = std::make_unique<AdvertOverlay>(ads_);
        pointer_ = std::make_unique<PointerInput>(*game_, *overlay_);
        console_ = std::make_unique<Console>(Console::Context{
            *game_, recorder_, urls_, log_, ads_, random_,
            [this](const std::string& path) { shots_.push_back(path); }, options_.shotsDirectory});
        game_->start();
    }

    // A save file dropped onto the window, read by the rules of a load (a regular file, not too large). A
    // good one is the save now, and the game starts again from it, as after a kill; otherwise the game says
    // why and goes on.
    void dropped(const std::string& path) {
        std::string text;
        FileResult read = files_.readFile(path, text, GameDataManager::kSaveSizeLimit);
        if (!read && read.kind != FileResult::Kind::TooLarge) {
            game_->saveNotice().Show("Could not read " + path + " (" + read.error +
                                     "). Your game is as it was.");
            return;
        }
        // One byte past the limit stands for a file too large: the game refuses it with its own words.
        if (!read) text.assign(GameDataManager::kSaveSizeLimit + 1, ' ');
        if (!game_->importSave(text).empty()) return;
        std::cerr << "terminus: imported the save from " << path << "\n";
        console_.reset();
        pointer_.reset();
        overlay_.reset();
        view_.reset();
        game_.reset();
        if (!makeGame()) return;
        startGame();
        game_->saveNotice().Show(SaveTransfer::kImported);
    }

    void setPaused(bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        game_->pause(paused);
    }

    // A window pixel (in SDL's window units) as a pixel of the game's screen.
    Vec2 toGame(float windowX, float windowY) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        float ox = windowX * float(ow) / float(std::max(ww, 1)),
              oy = windowY * float(oh) / float(std::max(wh, 1));
        return outputToGame(ox, oy);
    }
    // The game's screen is the window's drawing: its pixels are the game's.
    Vec2 outputToGame(float ox, float oy) const { return {ox, oy}; }

    void press(Vec2 p) {
        pointer_->press(p);
        if (fingers_ > 1) pointer_->notATap();
    }
    void drag(Vec2 p) { pointer_->drag(p); }
    void release(Vec2 p) { pointer_->release(p); }

    void key(const SDL_KeyboardEvent& e, bool downEvent) {
        SDL_Keycode k = e.keysym.sym;
        if (console_->open) {
            if (!downEvent) return;
            if (k == SDLK_BACKQUOTE || k == SDLK_ESCAPE) {
                console_->open = false;
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                if (!console_->input.empty()) {
                    console_->history.push_back(console_->input);
                    console_->submit(console_->input);
                }
                console_->input.clear();
                console_->historyPos = console_->history.size();
            } else if (k == SDLK_BACKSPACE) {
                std::string& s = console_->input;
                while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xc0) == 0x80) s.pop_back();
                if (!s.empty()) s.pop_back();
            } else if (k == SDLK_UP && console_->historyPos > 0) {
                console_->input = console_->history[--console_->historyPos];
            } else if (k == SDLK_DOWN && console_->historyPos < console_->history.size()) {
                ++console_->historyPos;
                console_->input = console_->historyPos < console_->history.size()
                                      ? console_->history[console_->historyPos]
                                      : "";
            }
            return;
        }
        if (k == SDLK_h) hotKey_ = downEvent;
        if (!downEvent || e.repeat) return;
        if (k == SDLK_BACKQUOTE) {
            console_->open = true;
            help_ = false;
        } else if (k == SDLK_F1) {
            help_ = !help_;
        } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            // Escape is the phone's back: the help first, then a full-screen advert (closed once its
            // countdown is over, and never the game behind it), then what the game has open; on the
            // title it leaves the game.
            if (help_)
                help_ = false;
            else if (overlay_->back(game_->engine().clock().time))
                return;
            else if (!game_->back())
                leaving_ = true;
        } else if (k == SDLK_F11) {
            bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
    }

    void windowEvent(const SDL_WindowEvent& e) {
        switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            setPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: setPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            minimised_ = false;
            setPaused(false);
            break;
        default: break;
        }
    }

    // Returns false when the player closes the window.
    bool events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
            case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
            case SDL_WINDOWEVENT: windowEvent(e.window); break;
            case SDL_DROPFILE:
                if (e.drop.file) {
                    dropped(e.drop.file);
                    SDL_free(e.drop.file);
                }
                break;
            case SDL_KEYDOWN: key(e.key, true); break;
            case SDL_KEYUP: key(e.key, false); break;
            case SDL_TEXTINPUT:
                if (console_->open)
                    for (const char* c = e.text.text; *c; ++c)
                        if (*c != '`') console_->input += *c;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    press(toGame(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    drag(toGame(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    release(toGame(float(e.button.x), float(e.button.y)));
                break;
            case SDL_FINGERDOWN:
                if (++fingers_ == 1) {
                    finger_ = e.tfinger.fingerId;
                    press(fingerToGame(e.tfinger));
                } else {
                    pointer_->notATap(); // a second finger makes the gesture the hot-spot help, not a tap
                }
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.fingerId == finger_) drag(fingerToGame(e.tfinger));
                break;
            case SDL_FINGERUP:
                fingers_ = std::max(0, fingers_ - 1);
                if (e.tfinger.fingerId == finger_) {
                    release(fingerToGame(e.tfinger));
                    finger_ = -1;
                }
                break;
            default: break;
            }
        }
        return !leaving_;
    }

    Vec2 fingerToGame(const SDL_TouchFingerEvent& f) const {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        return outputToGame(f.x * float(ow), f.y * float(oh));
    }

    void render() {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        game_->resize({ow, oh});
        viewport_ = {0, 0, 1, ow, oh};
        uiViewport_ = fit(ow, oh);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const PanelManager& pm = game_->panels();
        if (pm.cameraXpos != aheadOf_.x || pm.cameraYpos != aheadOf_.y || viewport_.scale != aheadScale_) {
            // The player moved: what the old view led to may wait; what this one leads to goes first.
            aheadOf_ = {pm.cameraXpos, pm.cameraYpos};
            aheadScale_ = viewport_.scale;
            worker_->dropAhead();
            draw_->ahead(view_->ahead(viewport_.scale));
        }
        const int standIns = draw_->standIns();
        draw_->draw(view_->frame(overlay_.get(), hotKey_ || fingers_ > 1), viewport_);
        // A shot is a picture, not a frame: it waits (a few seconds at most) for the drawings it shows.
        const bool finished = draw_->standIns() == standIns || ++shotWaits_ > 300;
        for (const std::string& path : finished ? shots_ : std::vector<std::string>{}) {
            // The picture is the game's screen as it is in the window, without the console or the help.
            Image image;
            image.width = viewport_.width;
            image.height = viewport_.height;
            image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
            SDL_Rect r{int(std::lround(viewport_.left)), int(std::lround(viewport_.top)), image.width,
                       image.height};
            std::string why = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                                                   image.width * 4) == 0
                                  ? writePng(path, image)
                                  : std::string("cannot read the window: ") + SDL_GetError();
            console_->say(why.empty() ? "shot " + path : "shot: " + why);
            if (why.empty())
                std::cout << "{\"shot\":\"" << path << "\"}" << std::endl;
            else
                std::cerr << "terminus: shot: " << why << "\n";
        }
        if (finished) {
            shots_.clear();
            shotWaits_ = 0;
        }
        if (console_->open) {
            DrawList c = consoleOverlay(*console_, viewLine(*game_));
            alignLeft(c, fonts_, uiViewport_.scale);
            draw_->draw(c, uiViewport_);
        } else if (help_) {
            draw_->draw(helpOverlay(), uiViewport_);
        }
        SDL_RenderPresent(renderer_);
        draw_->endFrame();
    }

    void loop() {
        const double frequency = double(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        while (events()) {
            Uint64 now = SDL_GetPerformanceCounter();
            double dt = std::clamp(double(now - last) / frequency, 0.0, kLongestFrame);
            last = now;
            urls_.reap();
            if (minimised_) {
                SDL_Delay(50);
                continue;
            }
            game_->frame(float(dt));
            overlay_->update(game_->engine().clock().time);
            console_->update();
            render();
            if (!vsync_) {
                double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
                if (spent < 1.0 / 60) SDL_Delay(Uint32((1.0 / 60 - spent) * 1000));
            }
        }
    }

    WindowOptions options_;
    Fonts& fonts_;
    PosixFileSystem files_;
    std::unique_ptr<FolderLock> lock_;
    ConsoleLog log_;
    Random random_;
    DesktopUrlOpener urls_{log_};
    DesktopSaveFiles saveFiles_{files_};
    AdSdk ads_;
    AudioRecorder recorder_;
    SdlAudio audio_;
    Services services_;
    std::unique_ptr<Game> game_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::unique_ptr<Drawings> drawings_;
    std::unique_ptr<ArtWorker> worker_;
    std::unique_ptr<SdlDraw> draw_;
    Vec2 aheadOf_{1e9f, 1e9f};
    float aheadScale_ = 0;
    std::unique_ptr<GameView> view_;
    std::unique_ptr<AdvertOverlay> overlay_;
    std::unique_ptr<PointerInput> pointer_;
    std::unique_ptr<Console> console_;
    std::vector<std::string> shots_;
    int shotWaits_ = 0;
    bool leaving_ = false; // back on the title: the window closes as if the player closed it
    Viewport viewport_{0, 0, 1, int(kCanvasWidth), int(kCanvasHeight)};
    // The console and the help are laid out on the reference screen, fitted into the window.
    Viewport uiViewport_ = fit(int(kCanvasWidth), int(kCanvasHeight));

    bool paused_ = false, minimised_ = false, help_ = false, hotKey_ = false;
    int fingers_ = 0;
    SDL_FingerID finger_ = -1;
};

} // namespace

int runWindow(const WindowOptions& options, std::string& why) {
    // Touches arrive as touches, and mice as mice: neither is copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return kNoDisplay;
    }
    // Without a display SDL falls back to drivers that show nothing; only a developer asks for those.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
        SDL_Quit();
        why = "no X11 or Wayland display; set DISPLAY or WAYLAND_DISPLAY";
        return kNoDisplay;
    }
    int status;
    {
        Fonts fonts(chooseFont(options.font));
        if (!fonts.ok()) {
            std::cerr << "terminus: " << fonts.error() << "\n";
            status = 2;
        } else {
            Window window(options, fonts);
            status = window.run();
        }
    }
    SDL_Quit();
    return status;
}

} // namespace terminus
