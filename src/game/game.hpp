#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class GameDataManager;
class PanelManager;
class ItemController;
class PassManager;
class SoundManager;
class MemoManager;
class URLManager;
class VideoManager;
class AdMobInterstitial;
class AdMobReward;
class AdMobBanner_Top;
class AdMobBanner_Bottom;
class BannerVisibilityController;
class SoundManager_long;
class StationAmbience;
class SaveNotice;
class PlayRecord;
class SaveTransfer;
class OptionsPage;
class HowToPlay;
class ContentLoader;

// Where the scene content lives: $TERMINUS_ASSETS, else the folder the build was made from.
std::string defaultAssetsDirectory();

// The composition root: builds the scene from the content, creates and wires the controllers, runs
// their start-ups, the frame loop, the pause notification and the input routing.
class Game {
public:
    // Loads and checks the content; nothing runs until start(). Check ok() first.
    Game(Services& services, std::string assetsDirectory = defaultAssetsDirectory());
    // The same, with the content loaded later by loadStep() a piece at a time (the browser gives its page
    // back between pieces).
    struct InSteps {};
    Game(Services& services, std::string assetsDirectory, InSteps);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads the next piece of the content (a scene file), then the links and the wiring; true once it is
    // all done, when ok() says whether it went well. start() waits for it.
    bool loadStep();
    bool ok() const { return errors_.empty(); }
    // The content folder: scene/, art/ and the rest.
    const std::string& assetsDirectory() const { return assets_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // The store's creation set-up, then the start-ups: views, items, puzzles, adverts, memo pad, video.
    void start();
    // The same start-up a part at a time (the browser gives its page back between parts), as one engine
    // event: true once the last part has run. Nothing else may run between the parts.
    bool startStep();
    void frame(float dt);
    // Seconds of play until a frame would change anything by itself (a sequence's wait ending, a delayed
    // call, the notice closing): 0 while something moves every frame, infinity when only input can. A
    // front end that saves the battery sleeps that long between frames.
    double secondsUntilDue() const;
    void pause(bool paused);
    void quit();

    // Each engine event (start(), frame(), tap() and the other input) saves at most once, at its end. A
    // driver that calls operations directly brackets each of its commands the same way; events nest,
    // and only the outermost end writes.
    void beginEvent();
    void endEvent();

    // A tap at a screen pixel: the top-most active collider under it runs its binding. Returns the hit.
    SceneObject* tap(Vec2 screenPoint);
    // Press, drag and release of one gesture (the memo pad draws with them).
    void press(Vec2 screenPoint);
    void drag(Vec2 screenPoint);
    void release(Vec2 screenPoint);
    // The player moves a slider to `value`, which raises its value-changed event.
    void slide(SceneObject* slider, float value);
    // The back gesture, the back button or Escape: closes what is open as its own close button does, else
    // walks back out of a close-up. False on the title, where back leaves the game.
    bool back();
    // The window or the page took another size: the game lays itself out again, and banners already up
    // are made again for the new width and the top banner's height check runs again.
    void resize(ScreenSize screen);

    Engine& engine() { return *engine_; }
    const Wiring& wiring() const { return *wiring_; }
    GameDataManager& store() { return *store_; }
    PanelManager& panels() { return *panels_; }
    ItemController& items() { return *items_; }
    PassManager& puzzles() { return *pass_; }
    SoundManager& sounds() { return *sounds_; }
    SoundManager_long& longSounds() { return *longSounds_; }
    MemoManager& memo() { return *memo_; }
    VideoManager& video() { return *video_; }
    VideoPlayer& videoPlayer() { return *videoPlayer_; }
    URLManager& links() { return *urls_; }
    AdMobInterstitial& interstitial() { return *interstitial_; }
    AdMobReward& reward() { return *reward_; }
    AdMobBanner_Top& bannerTop() { return *bannerTop_; }
    AdMobBanner_Bottom& bannerBottom() { return *bannerBottom_; }
    BannerVisibilityController& bannerVisibility() { return *bannerVisibility_; }
    SaveNotice& saveNotice() { return *notice_; }
    PlayRecord& playRecord() { return *record_; }
    SaveTransfer& saveTransfer() { return *transfer_; }
    OptionsPage& options() { return *options_; }
    HowToPlay& howToPlay() { return *howToPlay_; }
    // A save file the player chose to import (SaveTransfer::Imported), as one engine event. "": it is the
    // save now, and the front end starts the game again from it.
    std::string importSave(std::string_view text);

    // An object by scene name, or by "Controller.field" / "Controller.field[i]".
    SceneObject* resolve(const std::string& name, std::string* error = nullptr) const;

private:
    void registerStoreOperations();
    void registerAllOperations();
    void wireViews();
    void wireItemsPuzzles();
    void wireTheRest();

    Services& services_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Wiring> wiring_;
    std::unique_ptr<ContentLoader> loader_;
    std::unique_ptr<GameDataManager> store_;
    std::unique_ptr<PanelManager> panels_;
    std::unique_ptr<ItemController> items_;
    std::unique_ptr<PassManager> pass_;
    std::unique_ptr<SoundManager> sounds_;
    std::unique_ptr<SoundManager_long> longSounds_;
    std::unique_ptr<StationAmbience> ambience_;
    std::unique_ptr<MemoManager> memo_;
    std::unique_ptr<URLManager> urls_;
    std::unique_ptr<VideoPlayer> videoPlayer_;
    std::unique_ptr<VideoManager> video_;
    std::unique_ptr<AdMobInterstitial> interstitial_;
    std::unique_ptr<AdMobReward> reward_;
    std::unique_ptr<AdMobBanner_Top> bannerTop_;
    std::unique_ptr<AdMobBanner_Bottom> bannerBottom_;
    std::unique_ptr<BannerVisibilityController> bannerVisibility_;
    std::unique_ptr<SaveNotice> notice_;
    std::unique_ptr<PlayRecord> record_;
    std::unique_ptr<SaveTransfer> transfer_;
    std::unique_ptr<OptionsPage> options_;
    std::unique_ptr<HowToPlay> howToPlay_;
    std::vector<std::string> errors_;
    std::string assets_;
    bool started_ = false;
    int startPart_ = 0;
    int loadPart_ = 0;
    bool loaded_ = false;
    double pressTime_ = 0;
};

} // namespace terminus
