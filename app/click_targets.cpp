// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/click_targets.h"

#if QUORVEL_HAS_SDL
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/sdl/window_app.h"
#include "engine/services/house_ads_sdk.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "gameplay/game_manager.h"
#include "gameplay/player.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/game_scene_paths.h"
#include "scenes/game_screen_reader.h"
#include "scenes/keyboard_focus.h"

using game::Player;

namespace app {

namespace {

using engine::Element;
using engine::Vec2;

// Targets must hold still this long (game time) before they are written: a card
// still flying into the row is no place to click yet.
constexpr double kSettleSeconds = 0.3;
// The clock runs in frames no longer than this, however fast it goes.
constexpr float kLongestFrame = 1.0f / 30;

// Fully up: active, not collapsed, and every fade group above at full opacity.
bool Shown(const Element* e) {
    if (!e || !e->ActiveInHierarchy() || e->IsCollapsed()) return false;
    for (const Element* p = e; p; p = p->Parent())
        if (const auto* group = p->GetComponent<engine::FadeGroup>(); group && group->alpha < 0.99f) return false;
    return true;
}

bool HasListeners(const Element& e) {
    const auto* button = e.GetComponent<engine::Button>();
    return button && button->ListenerCount() > 0;
}

struct Target {
    std::string kind;
    std::string path;
    Vec2 window;  // window points
    Element* element = nullptr;
};

class Reporter {
  public:
    Reporter(engine::Engine& engine, engine::sdl::WindowApp& window, std::ostream& out)
        : engine_(engine), window_(window), out_(out) {}

    // Writes the targets once they have settled. Returns the game seconds until it
    // must look again without anything else happening (infinity when nothing waits
    // to settle): the loop may sleep that long.
    double Poll() {
        if (engine_.ActiveSceneName() != scene_) {
            scene_ = engine_.ActiveSceneName();
            gameOverTold_ = false;
            out_ << "SCENE " << scene_ << std::endl;
        }
        // The last trick's view comes and goes with a key held, not with an answer.
        const bool lastTrick = Shown(engine_.SceneRoot().Find(gamescene::paths::kLastTrickPanel));
        if (lastTrick != lastTrickShown_) {
            lastTrickShown_ = lastTrick;
            out_ << (lastTrick ? "SHOWN" : "HIDDEN") << " LastTrickPanel" << std::endl;
        }
        const std::vector<Target> targets = Collect();
        std::ostringstream sig;
        for (const Target& t : targets)
            sig << t.kind << ' ' << t.path << ' ' << std::lround(t.window.x) << ' ' << std::lround(t.window.y) << ';';
        const double now = engine_.GetTime().time;
        constexpr double kNothing = std::numeric_limits<double>::infinity();
        if (sig.str() != seen_) {
            seen_ = sig.str();
            seenSince_ = now;
            if (seen_.empty()) written_.clear();
            return seen_.empty() ? kNothing : kSettleSeconds;
        }
        if (seen_.empty() || seen_ == written_) return kNothing;
        if (now - seenSince_ < kSettleSeconds) return kSettleSeconds - (now - seenSince_);
        written_ = seen_;
        ++block_;
        for (const Target& t : targets)
            out_ << "TARGET " << block_ << ' ' << t.kind << ' ' << std::lround(t.window.x) << ' '
                 << std::lround(t.window.y) << ' ' << t.path << '\n';
        if (const std::string keys = KeysTo(targets.front()); !keys.empty()) out_ << "KEYS " << block_ << keys << '\n';
        out_ << "READY " << block_ << std::endl;
        return kNothing;
    }

  private:
    // The key presses (xdotool's names, each after a space) that reach `target` from
    // the keyboard focus as it is now and press it: a card of the row by its number,
    // anything else by Right presses and Return; empty when the focus cannot reach it.
    std::string KeysTo(const Target& target) {
        Element* focusAt = engine_.SceneRoot().Find(gamescene::paths::kKeyFocus);
        const KeyboardFocus* focus = focusAt ? focusAt->GetComponent<KeyboardFocus>() : nullptr;
        Element* wanted = target.element;
        if (!focus || !wanted) return {};
        if (target.kind == "card" && focus->humanHand) {
            const std::vector<Element*> row = RowCards(*focus->humanHand);
            const auto at = std::find(row.begin(), row.end(), wanted);
            if (at == row.end() || at - row.begin() >= 10) return {};
            return " " + std::to_string((at - row.begin() + 1) % 10);
        }
        const std::vector<KeyboardFocus::Target> targets = focus->Targets();
        auto indexOf = [&](const Element* e) {
            for (size_t i = 0; i < targets.size(); ++i)
                if (targets[i].element == e) return static_cast<int>(i);
            return -1;
        };
        const int want = indexOf(wanted), now = indexOf(focus->Focused());
        if (want < 0) return {};
        const int n = static_cast<int>(targets.size());
        // From no target the first Right lands on the first one.
        const int rights = now < 0 ? want + 1 : (want - now + n) % n;
        std::string keys;
        for (int i = 0; i < rights; ++i) keys += " Right";
        return keys + " Return";
    }

    // Adds the element when a click at one of a few points of it reaches it: the
    // centre, else nearer its left edge (a card of a row shows its left part).
    void Add(std::vector<Target>& out, const char* kind, Element* e) {
        if (!Shown(e)) return;
        Element& canvas = *engine_.SceneRoot().Parent();
        const engine::Affine2& m = e->WorldMatrix();
        const Vec2 min = e->RectMin(), size = e->Size();
        for (Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.5f}, Vec2{0.2f, 0.8f}}) {
            const Vec2 point = m.Apply({min.x + size.x * at.x, min.y + size.y * at.y});
            Element* hit = engine::HitTest(canvas, point);
            Element* receiver = engine::TouchReceiver(hit);
            if ((receiver ? receiver : hit) != e) continue;
            const Vec2 p = window_.Viewport().CanvasToWindowPoint(point);
            if (p.x < 0 || p.y < 0) continue;
            out.push_back({kind, e->Path(), p, e});
            return;
        }
    }

    std::vector<Target> Collect() {
        std::vector<Target> out;
        if (Element* close = engine_.PersistentRoot().Find(engine::HouseAdsSdk::kInterstitialClosePath); Shown(close)) {
            Add(out, "close", close);
            return out;
        }
        if (reader_.Refresh(engine_.SceneRoot()) == GameScreenReader::Reading::None) return out;
        const GameScreen& screen = reader_.Screen();
        if (Shown(screen.backPanel.Get())) {
            Add(out, "quit", screen.quitButton.Get());
            Add(out, "stay", screen.stayButton.Get());
            return out;
        }
        if (Shown(screen.scoreCard.Get())) {
            Element* playAgain = screen.playAgain.Get();
            if (Shown(playAgain) && !gameOverTold_) {
                gameOverTold_ = true;
                const Element* titleText = screen.scoreCardTitleText.Get();
                const auto* title = titleText ? titleText->GetComponent<engine::TextLabel>() : nullptr;
                out_ << "GAMEOVER " << (title ? title->text : "") << std::endl;
            }
            Add(out, "next", screen.nextRound.Get());
            Add(out, "lobby", Shown(playAgain) ? screen.lobbyButton.Get() : nullptr);
            Add(out, "again", playAgain);
            return out;
        }
        if (Shown(screen.trumpPanel.Get())) {
            bool ticked = false;
            for (const auto& tick : screen.ticks) ticked |= Shown(tick.Get());
            if (ticked) Add(out, "confirm", screen.confirm.Get());
            for (std::size_t suit = 0; suit < screen.suitButtons.size() && !ticked; ++suit)
                Add(out, "suit", screen.suitButtons[suit].Get());
            return out;
        }
        Element* seat = screen.humanSeat.Get();
        Player* human = seat ? seat->GetComponent<Player>() : nullptr;
        if (!human) return out;
        if (human->_isTradingCards && Shown(screen.tradingPanel.Get())) {
            const std::vector<CardEntry>* cards = &human->mPlayingCards;
            const char* kind = "give";
            if (human->_isTakingTradingCard && human->mGameManager) {
                const auto index = static_cast<std::size_t>(human->_takingCardsFromPlayerIndex);
                if (index >= human->mGameManager->mPlayerAndAis.size()) return out;
                cards = &human->mGameManager->mPlayerAndAis[index]->mPlayingCards;
                kind = "take";
            }
            for (const CardEntry& entry : *cards)
                if (entry.view && HasListeners(*entry.view)) Add(out, kind, entry.view);
            return out;
        }
        if (human->_isPlayingCard && !human->_isTradingCards) {
            const int overlayIndex = human->mCardBuilder ? human->mCardBuilder->darkOverlayIndex
                                                         : CardBuilder::kDefaultDarkOverlayIndex;
            for (const CardEntry& entry : human->mPlayingCards) {
                if (!entry.view) continue;
                const Element* overlay = entry.view->GetChild(overlayIndex);
                if (!overlay || !overlay->ActiveSelf()) Add(out, "card", entry.view);
            }
        }
        return out;
    }

    engine::Engine& engine_;
    engine::sdl::WindowApp& window_;
    std::ostream& out_;
    GameScreenReader reader_;
    std::string scene_, seen_, written_;
    double seenSince_ = 0;
    int block_ = 0;
    bool gameOverTold_ = false;
    bool lastTrickShown_ = false;
};

}  // namespace

std::optional<ClickTargetOptions> ClickTargetOptionsFromEnvironment() {
    const char* scene = std::getenv("QUORVEL_CLICK_TARGETS");
    if (!scene || !*scene) return std::nullopt;
    ClickTargetOptions options;
    options.startScene = scene;
    if (const char* speed = std::getenv("QUORVEL_CLICK_CLOCK"))
        options.clockSpeed = std::clamp(static_cast<float>(std::atof(speed)), 1.0f, 100.0f);
    return options;
}

void RunWithClickTargets(engine::sdl::WindowApp& window, engine::Engine& engine, const ClickTargetOptions& options,
                         std::ostream& out) {
    Reporter reporter(engine, window, out);
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // The loop sleeps as the window's own would (what a game costs while it waits
    // for a click is measured through this hook), except until targets that are
    // settling are written; a fast clock needs frames all the time.
    double wait = 0;
    while (window.Step(wait)) {
        const double settle = reporter.Poll();
        wait = options.clockSpeed > 1 ? 1.0 / 120 : settle;
        const Uint64 now = SDL_GetPerformanceCounter();
        double extra = static_cast<double>(now - last) / ticksPerSecond * (options.clockSpeed - 1);
        last = now;
        // The window's own frame took the real time; the rest of the fast clock runs
        // in short frames, as a display would show them.
        extra = std::min(extra, 0.5);
        while (extra > 1e-6) {
            const float dt = static_cast<float>(std::min<double>(extra, kLongestFrame));
            engine.Frame(dt);
            extra -= dt;
        }
    }
}

}  // namespace app

#endif  // QUORVEL_HAS_SDL
