#include <algorithm>
#include <iterator>

#include "ads/admob.hpp"
#include "audio/sound_manager.hpp"
#include "inventory/item_controller.hpp"
#include "links/url_manager.hpp"
#include "memo/memo_manager.hpp"
#include "navigation/how_to_play.hpp"
#include "navigation/lock_tables.hpp"
#include "navigation/panel_manager.hpp"
#include "navigation/play_record.hpp"
#include "navigation/zoom_tables.hpp"
#include "state/game_data_manager.hpp"

namespace terminus {

using namespace zoom_tables;

namespace {

template <typename Table> const auto* findCase(const Table& table, int expandNum) {
    auto it = std::find_if(std::begin(table), std::end(table),
                           [expandNum](const auto& e) { return e.expandNum == expandNum; });
    return it == std::end(table) ? nullptr : &*it;
}

void setAlpha(SceneObject& o, float alpha) {
    Color c = o.color();
    c.a = alpha;
    o.setColor(c);
}

bool hasPicture(const SceneObject& world, View v) {
    return std::ranges::any_of(world.children(), [v](const SceneObject* o) {
        const auto& p = o->viewPicture();
        return p && p->x == v.x && p->y == v.y;
    });
}

// Where Continue takes the player: back where they stood. Sealed in the green train, its inside, as
// always; with nothing remembered (a fresh save, or only the title), or a view that is not there or lies
// behind a lock still shut (a save from elsewhere), platform 1 as a new game.
View continueView(const GameData& d, const SceneObject& world) {
    if (d.isGreenSealed) return kSealedTrain;
    View v{d.before_cameraXpos, d.before_cameraYpos};
    if (v == kTitleView) return kFirstView;
    using arrow_tables::kBack;
    using arrow_tables::kNotRemembered;
    if (std::ranges::find(kNotRemembered, v) != std::end(kNotRemembered)) {
        auto instead = std::find_if(std::begin(kResumeInstead), std::end(kResumeInstead),
                                    [v](const Resume& r) { return r.shown == v; });
        auto back = std::find_if(std::begin(kBack), std::end(kBack),
                                 [v](const arrow_tables::Back& b) { return b.from == v; });
        if (instead != std::end(kResumeInstead))
            v = instead->resumeAt;
        else if (back != std::end(kBack))
            v = back->to;
        else
            return kFirstView;
    }
    if (!hasPicture(world, v) || lock_tables::holdingLockBehind(d, v)) return kFirstView;
    return v;
}

} // namespace

// The tap has already run this object's binding; hit-testing again finds the same object, and only its
// name says which case it is.
void PanelManager::PanelMove_expand_1() {
    SceneObject* hit = engine_.hitTestTap();
    if (!hit) return;
    ClickExpand = hit;
    const int number = zoomButtonNumber(ClickExpand->name());
    if (number >= 0 && number < ExpandQuantity) PanelMove_expand_2(number);
}

void PanelManager::PanelMove_expand_2(int expandNum) {
    if (expandNum < 0 || expandNum >= kCases) return;
    GameData& d = *gameDataManager->data;

    auto showView = [this](View v) {
        SetView(v.x, v.y);
        SetArrows();
    };
    auto fade = [this](const FadeCase& f) {
        soundManager->Play_SE_000();
        engine_.sequencer().start(DarkMove1(f.from.x, f.from.y, f.to.x, f.to.y), "DarkMove1");
    };
    auto overlay = [this](const char* sequence) {
        AllUI_false();
        engine_.sequencer().start(sequence);
    };
    auto leaveTitle = [this](View to) {
        if (playRecord) playRecord->GameStarted();
        engine_.sequencer().start(DarkMove4(to.x, to.y), "DarkMove4");
        // Over the first view, while its fade plays on under them.
        if (howToPlay) howToPlay->GameStarted();
    };
    // The train-switch panel covers the world with a clear shield; closing it hands the world back.
    auto closeTrainSwitch = [this] {
        AllUI_true();
        SetArrows();
        setAlpha(*BlackPanel_zero, 1);
        BlackPanel_zero->setActive(false);
    };

    if (const ViewCase* v = findCase(kViewCases, expandNum)) {
        showView(v->view);
        return;
    }
    if (const FadeCase* f = findCase(kFades, expandNum)) {
        fade(*f);
        return;
    }
    if (const TransitCase* t = findCase(kTransitFades, expandNum)) {
        SetView(t->transit.x, t->transit.y);
        soundManager->Play_SE_000();
        engine_.sequencer().start(DarkMove2(t->transit.x, t->transit.y, t->to.x, t->to.y), "DarkMove2");
        return;
    }
    if (const ToggleCase* t = findCase(kToggles, expandNum)) {
        SceneObject* o = this->*t->object;
        o->setActive(!o->activeSelf());
        return;
    }
    if (const ShortcutCase* s = findCase(kShortcuts, expandNum)) {
        soundManager->Play_SE_033();
        BlackPanel_shortCut->setActive(false);
        engine_.sequencer().start(DarkMove3(s->to.x, s->to.y), "DarkMove3");
        return;
    }

    switch (expandNum) {
    case 5: // open the album
        soundManager->Play_SE_033();
        BlackPanel_ScShotCut->setActive(true);
        ScShot_Move();
        break;
    case 6: // close the album
        soundManager->Play_SE_033();
        BlackPanel_ScShotCut->setActive(false);
        break;
    case 7: itemController->ScShot_Image(); break;
    case 8:
        showView(kTrainLights.view);
        StartViewAnimation();
        break;
    case 10: overlay("SliderNum_1"); break;
    case 50: MonitorBard_left(); break;
    case 51: MonitorBard_right(); break;
    case 52: MonitorBardSc_left(); break;
    case 53: MonitorBardSc_right(); break;
    case 56: overlay("SliderNum_2"); break;
    case 91: // open the train switch, unless item 020 has fixed the trains for good
        if (d.AfterUseImage[20]) {
            engine_.sequencer().start("SliderNum_8");
            break;
        }
        soundManager->Play_SE_033();
        AllUI_false();
        BlackPanel_zero->setActive(true);
        setAlpha(*BlackPanel_zero, 0);
        SlideIn(Slider[3]);
        break;
    case 92: // close the train switch
        soundManager->Play_SE_033();
        closeTrainSwitch();
        SlideOut(Slider[3]);
        break;
    case 93: // switch the trains: the flags always change as a pair, and the sequence shows it
        soundManager->Play_SE_033();
        SlideOut(Slider[3]);
        if (d.isRedTrain && !d.isGreenTrain) {
            d.isRedTrain = false;
            d.isGreenTrain = true;
            gameDataManager->Save();
            engine_.sequencer().start("TrainEtoF_Move1");
        } else if (d.isGreenTrain && !d.isRedTrain) {
            d.isRedTrain = true;
            d.isGreenTrain = false;
            gameDataManager->Save();
            engine_.sequencer().start("TrainFtoE_Move1");
        } else {
            // no train at the platform to switch: the press only closes the panel
            closeTrainSwitch();
        }
        break;
    case 95: // board the green train; the first time, it is sealed behind the player
        fade(kBoardGreenTrain);
        if (!d.isGreenSealed && !d.isGreenSealed_Comp) {
            AllUI_false();
            d.isGreenSealed = true;
            d.isGreenSealed_Comp = false;
            gameDataManager->Save();
            engine_.sequencer().start("TrainF_Sealed");
        }
        break;
    case 96: overlay("SliderNum_4"); break;
    case 119: overlay("SliderNum_6"); break;
    case 121:
        showView(kWiFiSign.view);
        StartViewAnimation();
        break;
    case 147: // open the shortcut map; once sealed in the train there is nowhere to go, and it says so
        if (!d.isGreenSealed) {
            soundManager->Play_SE_033();
            ShortCut_Move();
        } else {
            soundManager->Play_SE_locked();
            ShowCaption(lock_tables::kSealedMapWords);
        }
        break;
    case 148: // close the shortcut map
        soundManager->Play_SE_033();
        BlackPanel_shortCut->setActive(false);
        break;
    case 149: urlManager->Click_URL1(); break;
    case 150: urlManager->Click_URL2(); break;
    case 151: // continue, where the player stood
        soundManager->Play_SE_033();
        leaveTitle(continueView(d, *worldRoot));
        break;
    case 152: { // start: ask first when a game is under way; a fresh record needs no reset
        soundManager->Play_SE_033();
        if (GameUnderWay(d)) {
            SkelBlackPanel_zero->setActive(true);
            SkelbackArrow->setActive(false);
            SlideIn(Slider[105]);
        } else {
            leaveTitle(kFirstView);
        }
        break;
    }
    case 153: // new game confirmed
        soundManager->Play_SE_033();
        SkelBlackPanel_zero->setActive(false);
        AllUI_true();
        SlideOut(Slider[105]);
        itemController->ResetGameData();
        memoManager->ClearTexture();
        if (playRecord) playRecord->NewGame();
        leaveTitle(kFirstView);
        break;
    case 154: // new game cancelled
        soundManager->Play_SE_033();
        SkelBlackPanel_zero->setActive(false);
        SlideOut(Slider[105]);
        break;
    case 155: // open the menu
        soundManager->Play_SE_033();
        BlackPanel_menu->setActive(true);
        Slider[0]->setActive(true);
        if (playRecord) playRecord->ShowProgress(d);
        break;
    case 156: // close the menu
        soundManager->Play_SE_033();
        BlackPanel_menu->setActive(false);
        break;
    case 157: // open the memo pad
        soundManager->Play_SE_033();
        Paint_RawImage->setActive(true);
        memoManager->isMemoAction = true;
        break;
    case 158: // close the memo pad; an interstitial shown meanwhile wants its successor loaded
        soundManager->Play_SE_033();
        Paint_RawImage->setActive(false);
        memoManager->isMemoAction = false;
        memoManager->KeepSheet(false);
        if (itemController->isShowInterstitial) {
            adMobInterstitial->LoadInterstitialAd();
            itemController->isShowInterstitial = false;
        }
        break;
    case 159: // ask before returning to the title
        soundManager->Play_SE_033();
        SlideIn(Slider[106]);
        Slider[0]->setActive(false);
        break;
    case 160: // return to the title: the scene as the save has it, nothing of the game left on screen
        All_PanelChange();
        soundManager->Play_SE_033();
        SlideOut(Slider[106]);
        SetView(kTitleView.x, kTitleView.y);
        BlackPanel_menu->setActive(false);
        Paint_RawImage->setActive(false);
        BlackPanel_shortCut->setActive(false);
        AllUI_false();
        BlackPanel_zero->setActive(false);
        SkelBlackPanel_zero->setActive(false);
        if (playRecord) playRecord->LeftGame();
        Title_Animation_Start();
        break;
    case 161: // stay in the game
        soundManager->Play_SE_033();
        SlideOut(Slider[106]);
        Slider[0]->setActive(true);
        break;
    case 162: // which hint?
        soundManager->Play_SE_033();
        SlideIn(Slider[13]);
        Slider[0]->setActive(false);
        break;
    case 163:
        soundManager->Play_SE_033();
        SlideOut(Slider[13]);
        Slider[0]->setActive(true);
        break;
    case 164:
        soundManager->Play_SE_033();
        SlideOut(Slider[13]);
        BlackPanel_menu->setActive(false);
        Hint_1();
        break;
    case 165:
        soundManager->Play_SE_033();
        SlideOut(Slider[13]);
        BlackPanel_menu->setActive(false);
        Hint_2();
        break;
    case 166: // really see the answer?
        soundManager->Play_SE_033();
        SlideIn(Slider[14]);
        Slider[0]->setActive(false);
        break;
    case 167:
        soundManager->Play_SE_033();
        SlideOut(Slider[14]);
        Slider[0]->setActive(true);
        break;
    case 168:
        soundManager->Play_SE_033();
        SlideOut(Slider[14]);
        BlackPanel_menu->setActive(false);
        AnswerMystery();
        break;
    case 169: { // back to the game from a hint or an answer; the menu pages stay where they are
        soundManager->Play_SE_033();
        Call_CameraPos();
        AllUI_true();
        SkelBlackPanel_zero->setActive(false);
        for (int i = kFirstHintPanel; i <= kLastHintPanel; ++i) {
            const bool menuPage =
                std::find(std::begin(kMenuPages), std::end(kMenuPages), i) != std::end(kMenuPages);
            if (!menuPage && Slider[size_t(i)]) SlideOut(Slider[size_t(i)]);
        }
        if (itemController->isShowInterstitial) {
            adMobInterstitial->LoadInterstitialAd();
            itemController->isShowInterstitial = false;
        } else if (isShowReward) {
            adMobReward->LoadRewardedAd();
            isShowReward = false;
        }
        break;
    }
    case 170: // the menu's second page
        soundManager->Play_SE_033();
        SlideIn(Slider[104]);
        Slider[0]->setActive(false);
        break;
    case 171:
        soundManager->Play_SE_033();
        SlideOut(Slider[104]);
        Slider[0]->setActive(true);
        AllUI_true();
        SetArrows();
        break;
    case 172: urlManager->Click_URL3(); break;
    case 173: urlManager->Click_URL4(); break;
    case 174: // the way out
        if (playRecord) playRecord->Escaping();
        AllUI_false();
        engine_.sequencer().start("GameClear");
        break;
    default: break;
    }
}

// The two views whose lights run while the player stands there, started as the player comes in: through
// their zoom cases (8 and 121), or by a continued game that resumes there. The WiFi sign is only alive
// once M15 is solved.
void PanelManager::StartViewAnimation() {
    const View here{cameraXpos, cameraYpos};
    if (here == kTrainLights.view) {
        isTrainLight_Cor2 = true;
        TrainLight_Cor1();
    } else if (here == kWiFiSign.view) {
        if (gameDataManager->data->isClear_m[15]) {
            isTrainWiFi_Cor2 = true;
            TrainWiFi_Cor1();
        } else {
            TrainWifi_OFF();
            R1_140_5_wifiOFF->setActive(true);
        }
    }
}

void PanelManager::registerZoomButtons() {
    auto& ops = engine_.operations();
    ops.add("PanelManager.PanelMove_expand_1", [this] { PanelMove_expand_1(); });
    ops.addInt("PanelManager.PanelMove_expand_2", [this](int n) { PanelMove_expand_2(n); });
}

} // namespace terminus
