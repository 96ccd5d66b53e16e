#include "game/game.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <limits>

#include "ads/ad_settings.hpp"
#include "ads/admob.hpp"
#include "audio/sound_manager.hpp"
#include "game/save_notice.hpp"
#include "game/save_transfer.hpp"
#include "game/station_ambience.hpp"
#include "inventory/item_controller.hpp"
#include "links/url_manager.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/how_to_play.hpp"
#include "navigation/options_page.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/play_record.hpp"
#include "platform/content.hpp"
#include "puzzles/pass_manager.hpp"
#include "state/game_data_manager.hpp"
#include "video/video_manager.hpp"

namespace terminus {

namespace {

// For runs that want no sound at all (the content check, benchmarks).
class SilentOutput : public AudioOutput {
public:
    void playOnce(const std::string&) override {}
    void stop() override {}
    // Reports idle even straight after playOnce, so no sound ever appears to be in progress.
    bool isPlaying() const override { return false; }
    void setGain(float) override {}
};

// Called once for each sound manager, so the short and the long sounds have separate outputs; the
// prefix, "" or "long:", tells the factory which one it is making.
std::unique_ptr<AudioOutput> makeOutput(Services& services, const std::string& prefix) {
    if (services.makeAudioOutput) return services.makeAudioOutput(prefix);
    return std::make_unique<SilentOutput>();
}

// The SDK the advert controllers talk to, and their unit identifiers. Without an SDK, or without usable
// settings (already logged), the run has no adverts: the controllers get no SDK and do nothing.
AdSdk* advertSdk(Services& services, const std::string& assetsDirectory, AdUnitIds& units) {
    if (!services.ads) return nullptr;
    auto ids = loadAdUnitIds(*services.files, assetsDirectory + "/ads.txt", *services.log);
    if (!ids) return nullptr;
    // `units` is written only once the settings have loaded; on the earlier returns it stays as
    // the caller made it.
    units = std::move(*ids);
    services.ads->setScreen(services.screen);
    return services.ads;
}

// One engine event: the saves made in it reach the disk once, at its end, as the record the whole event
// left. An event cut short by an exception writes nothing; its save waits for the next event's end.
// What the store has to tell the player comes out at the event's end, where its writes happen.
class EngineEvent {
public:
    // Remembers how many exceptions are already in flight, so the destructor can tell a new one
    // from an old one. An event opened during unwinding starts at 1, still sees 1 at its end and
    // closes normally; one that starts at 0 and sees 1 is abandoned.
    EngineEvent(GameDataManager& store, SaveNotice& notice)
        : store_(store), notice_(notice), exceptions_(std::uncaught_exceptions()) {
        store_.beginEvent();
    }
    ~EngineEvent() {
        if (std::uncaught_exceptions() > exceptions_) {
            // Returns without taking the store's notices, so none is shown while an exception is
            // passing through.
            store_.abandonEvent();
            return;
        }
        store_.endEvent();
        for (std::string& text : store_.takeNotices()) notice_.Show(std::move(text));
    }
    // A copy would close the same event a second time when destroyed.
    EngineEvent(const EngineEvent&) = delete;
    EngineEvent& operator=(const EngineEvent&) = delete;

private:
    GameDataManager& store_;
    SaveNotice& notice_;
    int exceptions_;
};

} // namespace

// An empty variable counts as unset and gives the folder fixed at build time.
std::string defaultAssetsDirectory() {
    if (const char* env = std::getenv("TERMINUS_ASSETS"); env && *env) return env;
    return TERMINUS_ASSETS_DIR;
}

Game::Game(Services& services, std::string assetsDirectory)
    : Game(services, std::move(assetsDirectory), InSteps{}) {
    while (!loadStep()) {}
}

Game::Game(Services& services, std::string assetsDirectory, InSteps)
    : services_(services), assets_(assetsDirectory) {
    engine_ = std::make_unique<Engine>(services);
    store_ = std::make_unique<GameDataManager>(*services.files, *services.log, services.dataDirectory);
    panels_ = std::make_unique<PanelManager>(*engine_);
    items_ = std::make_unique<ItemController>(*engine_);
    pass_ = std::make_unique<PassManager>(*engine_);
    sounds_ = std::make_unique<SoundManager>(makeOutput(services, ""));
    longSounds_ = std::make_unique<SoundManager_long>(makeOutput(services, "long:"));
    memo_ = std::make_unique<MemoManager>(*engine_);
    urls_ = std::make_unique<URLManager>(services.urls, *services.log);
    videoPlayer_ = std::make_unique<VideoPlayer>(VideoManager::kClipSeconds);
    video_ = std::make_unique<VideoManager>(*engine_);
    AdUnitIds adUnits;
    AdSdk* ads = advertSdk(services, assetsDirectory, adUnits);
    interstitial_ = std::make_unique<AdMobInterstitial>(ads, *services.log, adUnits.interstitial);
    reward_ = std::make_unique<AdMobReward>(ads, *services.log, adUnits.rewarded);
    bannerTop_ = std::make_unique<AdMobBanner_Top>(ads, *services.log, adUnits.bannerTop);
    bannerBottom_ = std::make_unique<AdMobBanner_Bottom>(ads, *services.log, adUnits.bannerBottom);
    bannerVisibility_ = std::make_unique<BannerVisibilityController>(*engine_, *services.log);
    notice_ = std::make_unique<SaveNotice>(*engine_);
    record_ = std::make_unique<PlayRecord>(*engine_, *services.files, *services.log, services.dataDirectory,
                                           services.ads);
    transfer_ = std::make_unique<SaveTransfer>(*store_, *notice_, services.saveFiles, *services.log);
    options_ = std::make_unique<OptionsPage>(*engine_, *services.files, *services.log, services.dataDirectory,
                                             !services.realPlayer);
    howToPlay_ = std::make_unique<HowToPlay>(*engine_);
    // Every view of the station lies below the title and its backdrop.
    ambience_ = std::make_unique<StationAmbience>(
        *longSounds_, [this, on = services.stationAmbience] { return on && panels_->cameraYpos < 0; },
        [ads] { return ads && ads->onScreen() != nullptr; });

    // References between controllers, as the scene wires them.
    panels_->gameDataManager = store_.get();
    panels_->itemController = items_.get();
    panels_->soundManager = sounds_.get();
    panels_->soundManager_long = longSounds_.get();
    panels_->memoManager = memo_.get();
    panels_->urlManager = urls_.get();
    panels_->playRecord = record_.get();
    panels_->howToPlay = howToPlay_.get();
    panels_->adMobInterstitial = interstitial_.get();
    panels_->adMobReward = reward_.get();
    panels_->passManager = pass_.get();
    pass_->gameDataManager = store_.get();
    pass_->panelManager = panels_.get();
    pass_->soundManager = sounds_.get();
    pass_->itemController = items_.get();
    items_->passManager = pass_.get();
    items_->panelManager = panels_.get();
    items_->soundManager = sounds_.get();
    items_->gameDataManager = store_.get();
    sounds_->gameDataManager = store_.get();
    longSounds_->gameDataManager = store_.get();
    memo_->itemController = items_.get();
    video_->videoPlayer = videoPlayer_.get();
    interstitial_->adMobBanner_Top = bannerTop_.get();
    interstitial_->adMobBanner_Bottom = bannerBottom_.get();
    interstitial_->adMobReward = reward_.get();
    interstitial_->bannerVisibilityController = bannerVisibility_.get();
    bannerVisibility_->adMobBanner_Top = bannerTop_.get();
    options_->soundManager = sounds_.get();
    options_->soundManager_long = longSounds_.get();
    options_->howToPlay = howToPlay_.get();
    howToPlay_->optionsPage = options_.get();
    howToPlay_->soundManager = sounds_.get();

    // The operations, the content and the wiring come in loadStep().
}

// The load's parts besides the scene files, called through a table so that none is folded into another:
// the browser compiles a function the first time it runs, and one function of all of them would make one
// long task of the compiling.
bool Game::loadStep() {
    using Part = void (Game::*)();
    static constexpr std::array<Part, 4> kParts = {&Game::registerAllOperations, &Game::wireViews,
                                                   &Game::wireItemsPuzzles, &Game::wireTheRest};
    if (loadPart_ >= int(kParts.size())) return true;
    // After the operations, the scene files one a step.
    if (loadPart_ == 1 && loader_) {
        if (loader_->step()) loader_.reset();
        return false;
    }
    (this->*kParts[std::size_t(loadPart_++)])();
    // Content with errors is not wired.
    if (loadPart_ == 2 && !errors_.empty()) loadPart_ = int(kParts.size());
    loaded_ = loadPart_ >= int(kParts.size());
    return loaded_;
}

void Game::registerAllOperations() {
    // Operations first: loading the content checks every binding against them.
    panels_->registerOperations();
    pass_->registerOperations();
    items_->registerOperations();
    sounds_->registerOperations(engine_->operations());
    longSounds_->registerOperations(engine_->operations());
    memo_->registerOperations(engine_->operations());
    video_->registerOperations(engine_->operations());
    interstitial_->registerOperations(engine_->operations());
    reward_->registerOperations(engine_->operations());
    bannerTop_->registerOperations(engine_->operations());
    bannerBottom_->registerOperations(engine_->operations());
    bannerVisibility_->registerOperations(engine_->operations());
    notice_->registerOperations(engine_->operations());
    record_->registerOperations(engine_->operations());
    transfer_->registerOperations(engine_->operations());
    options_->registerOperations(engine_->operations());
    howToPlay_->registerOperations(engine_->operations());
    registerStoreOperations();
    loader_ = std::make_unique<ContentLoader>(*services_.files, assets_ + "/scene", engine_->scene(),
                                              engine_->operations(), errors_);
}

void Game::wireViews() {
    // The link addresses are settings; a missing or bad file only leaves the links without a page.
    urls_->LoadAddresses(*services_.files, assets_ + "/links.txt");
    wiring_ = std::make_unique<Wiring>(engine_->scene());
    if (!errors_.empty()) return;
    panels_->wire(*wiring_);
}

void Game::wireItemsPuzzles() {
    items_->wire(*wiring_);
    pass_->wire(*wiring_);
}

void Game::wireTheRest() {
    memo_->wire(*wiring_);
    video_->wire(*wiring_);
    bannerVisibility_->wire(*wiring_);
    notice_->wire(*wiring_);
    record_->wire(*wiring_);
    options_->wire(*wiring_);
    howToPlay_->wire(*wiring_);
    errors_.insert(errors_.end(), wiring_->errors().begin(), wiring_->errors().end());
}

// Defined here, where the controller types are complete, because the header only declares them and
// unique_ptr needs the full type to delete. Members go in reverse order of declaration, so the
// engine outlives the controllers that refer to it.
Game::~Game() = default;

// The store's public operations, for scripts and the console as for any controller; the store itself
// knows nothing of the registry.
void Game::registerStoreOperations() {
    // The operations capture `this`, so they are valid only as long as this Game; it can't be
    // copied, which keeps the pointer right.
    Operations& ops = engine_->operations();
    ops.add("GameDataManager.Awake", [this] { store_->Awake(); });
    ops.add("GameDataManager.Load", [this] { store_->Load(); });
    ops.add("GameDataManager.Save", [this] { store_->Save(); });
    ops.add("GameDataManager.Hoge", [this] { store_->Hoge(); });
    // The argument comes as a whole number: 0 means resumed, anything else paused.
    ops.addInt("GameDataManager.OnApplicationPause",
               [this](int pause) { store_->OnApplicationPause(pause != 0); });
    ops.add("GameDataManager.OnApplicationQuit", [this] { store_->OnApplicationQuit(); });
}

void Game::start() {
    if (!ok() || started_ || !loaded_ || startPart_ > 0) return;
    EngineEvent event(*store_, *notice_);
    while (!startStep()) {}
}

bool Game::startStep() {
    if (started_) return true;
    if (!ok() || !loaded_) return false;
    // One event from the first part to the last, however many tasks lie between: the start-up saves once.
    if (startPart_ == 0) store_->beginEvent();
    try {
        switch (startPart_++) {
        case 0:
            store_->Awake();
            // The sound settings hold before the first effect.
            options_->Start();
            panels_->Start();
            return false;
        case 1:
            items_->Start();
            pass_->Start();
            interstitial_->Start();
            return false;
        case 2: memo_->Start(); return false;
        default:
            video_->Start();
            notice_->Start();
            record_->Start();
            panels_->Title_Animation_Start();
            // Per-frame callbacks, in this order every frame.
            engine_->onFrame([this] { panels_->Update(); });
            engine_->onFrame([this] { ambience_->Update(); });
            engine_->onFrame([this] { longSounds_->Update(); });
            engine_->onFrame([this] {
                videoPlayer_->advance(engine_->clock().deltaTime);
                video_->Update();
            });
            started_ = true;
            endEvent();
            return true;
        }
    } catch (...) {
        store_->abandonEvent();
        throw;
    }
}

void Game::frame(float dt) {
    EngineEvent event(*store_, *notice_);
    engine_->step(dt);
}

double Game::secondsUntilDue() const {
    if (!started_) return std::numeric_limits<double>::infinity();
    const Engine& e = *engine_;
    if (e.tweens().running() > 0 || videoPlayer_->isPlaying() || longSounds_->isON_SE_000_3 ||
        longSounds_->isOFF_SE_000_3 || (services_.ads && services_.ads->hasPending()))
        return 0;
    double due = std::min(e.sequencer().nextDue() - e.clock().time, notice_->secondsLeft());
    return std::max(0.0, due);
}

void Game::pause(bool paused) {
    EngineEvent event(*store_, *notice_);
    store_->OnApplicationPause(paused);
    record_->Pause(paused);
    ambience_->Pause(paused);
    if (paused) memo_->KeepSheet(true);
}

void Game::quit() {
    EngineEvent event(*store_, *notice_);
    store_->OnApplicationQuit();
    record_->Quit();
}

// The manual form of EngineEvent, for drivers. It has no exception check, so the caller must pair
// each beginEvent() with its own endEvent().
void Game::beginEvent() {
    store_->beginEvent();
}

void Game::endEvent() {
    store_->endEvent();
    for (std::string& text : store_->takeNotices()) notice_->Show(std::move(text));
}

SceneObject* Game::tap(Vec2 p) {
    EngineEvent event(*store_, *notice_);
    engine_->setTapPosition(p);
    SceneObject* hit = engine_->hitTestTap();
    if (hit && hit->binding()) {
        if (auto err = engine_->operations().call(hit->binding()->operation, hit->binding()->argument))
            services_.log->error(hit->origin() + ": " + *err);
    }
    // Every tap answers: an item tried on nothing in particular says that nothing happens.
    if (!hit) items_->TappedNothing(engine_->screen().screenToCanvas(p));
    return hit;
}

void Game::press(Vec2 p) {
    EngineEvent event(*store_, *notice_);
    engine_->setTapPosition(p);
    // Kept for the whole gesture: a press at 3.0 s followed by a drag at 3.4 s raises both events
    // with 3.0, so a listener can measure from the start of the press.
    pressTime_ = engine_->clock().time;
    engine_->raisePointer({Engine::Pointer::Press, p, pressTime_});
}

void Game::drag(Vec2 p) {
    EngineEvent event(*store_, *notice_);
    engine_->setTapPosition(p);
    engine_->raisePointer({Engine::Pointer::Drag, p, pressTime_});
}

void Game::release(Vec2 p) {
    EngineEvent event(*store_, *notice_);
    engine_->setTapPosition(p);
    engine_->raisePointer({Engine::Pointer::Release, p, pressTime_});
}

void Game::resize(ScreenSize screen) {
    const ScreenSize now = engine_->screen().screen();
    // An unchanged size stops here, so repeated notifications neither remake the banners nor lay
    // the scene out again.
    if (screen.width == now.width && screen.height == now.height) return;
    EngineEvent event(*store_, *notice_);
    // `services_` is a reference, so the caller's own Services gets the new size as well.
    services_.screen = screen;
    if (services_.ads) services_.ads->setScreen(screen);
    engine_->setScreen(screen);
    // The bottom banner stays once the adverts have started: then both are made again at the new width
    // and the top one goes again if the new shape is too squat for it.
    if (started_ && bannerBottom_->_bannerView) {
        bannerTop_->CreateBannerView();
        bannerTop_->LoadAd();
        bannerBottom_->CreateBannerView();
        bannerBottom_->LoadAd();
        // Runs after both banners have been remade, since it may take away the top one that was
        // just created.
        bannerVisibility_->CheckAndAdjustBannerVisibility();
    }
    // Comes last, once the engine has the new size and any banners have been remade.
    engine_->relayout();
}

void Game::slide(SceneObject* slider, float value) {
    // A null pointer or an object without a slider is ignored before any event opens.
    if (!slider || !slider->slider()) return;
    EngineEvent event(*store_, *notice_);
    // The value is set before the event is raised, because the event passes only the slider and a
    // listener has to read the value from it.
    slider->setSliderValue(value);
    engine_->raiseSliderChanged(slider);
}

std::string Game::importSave(std::string_view text) {
    EngineEvent event(*store_, *notice_);
    return transfer_->Imported(text);
}

SceneObject* Game::resolve(const std::string& name, std::string* error) const {
    // A dot sends the name to the wiring, as in "Controller.field[i]"; a name without one is
    // looked up in the scene. A scene object with a dot in its name can't be reached by that name
    // here.
    if (name.find('.') != std::string::npos) return wiring_->resolve(name, error);
    SceneObject* o = engine_->scene().find(name);
    // `error` may be null, and a successful scene lookup leaves it untouched, so callers should
    // judge by the returned pointer.
    if (!o && error) *error = "no scene object named \"" + name + "\"";
    return o;
}

} // namespace terminus
