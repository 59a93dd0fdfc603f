// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Engine: the frame loop, the object lifetime rules and the scenes.
//
// One frame, in order:
//   1. the clock advances by the frame's delta;
//   2. components created since the last frame get Start();
//   3. when the back key went down, OnBackKey() of the components that asked;
//   4. Update() of the components that asked;
//   5. tweens advance;
//   6. end of frame: objects asked to be destroyed are freed (OnDestroy first), a
//      requested scene change happens (every non-persistent object is destroyed,
//      the new scene is built and its components get Awake()), and the store
//      commits the frame's writes.
// Touches are delivered between frames with DispatchTouch, as a click would be.
//
// The engine in use is reachable as Engine::Current(); exactly one exists at a
// time (the app's, or a test's).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/key_event.h"
#include "engine/core/platform.h"
#include "engine/core/pointer.h"
#include "engine/core/random.h"
#include "engine/store/prefs_store.h"
#include "engine/core/tween.h"

namespace engine {

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

struct Time {
    float deltaTime = 0;
    double time = 0;  // seconds since the engine started
    uint64_t frameCount = 0;
};

using SceneBuilder = std::function<void(Element& sceneRoot)>;

class FlowWatch;

class Engine {
public:
    // Without a store the engine keeps an in-memory one.
    explicit Engine(std::unique_ptr<PrefsStore> prefs = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull() { return current_; }

    // --- Scenes -------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Replaces the scene at the end of the current frame.
    void LoadScene(std::string_view name);
    // Replaces the scene at once; for the app's first scene and for tests.
    void LoadSceneNow(std::string_view name);
    // Names the pictures only the scene's hidden parts show to the platform's picture
    // supply, which makes them ready while the scene runs. Every scene switch does it; a
    // front end that starts supplying pictures after the first scene was loaded (a
    // window opened after it) asks for it then.
    void ExpectHiddenPictures();
    const std::string& ActiveSceneName() const { return activeScene_; }
    bool IsSceneLoadPending() const { return !pendingScene_.empty(); }
    // The canvas roots: the scene's, and the one of objects that survive scene changes.
    Element& SceneRoot() { return *sceneRoot_; }
    Element& PersistentRoot() { return *persistentRoot_; }

    // --- Object lifetime --------------------------------------------------------------
    // Frees the element (and its subtree) at the end of the frame.
    void Destroy(Element& element);
    void Destroy(Component& component);
    // Keeps a root-level object across scene changes (moves it to the persistent root).
    void DontDestroyOnLoad(Element& element);
    // Copies a template under `parent`: through its builder when it has one, else a
    // deep copy. The copy's components get Awake() before this returns.
    Element& Instantiate(const Element& tmpl, Element& parent);
    // Runs Awake() of every component that has not had it yet.
    void AwakePending();

    // --- Frame ----------------------------------------------------------------------
    // An exception out of a callback is written as an error line while the log is
    // still attached, and goes on up to the caller.
    void Frame(float dt);
    // Delivers a touch at a canvas point to the topmost element that takes touches;
    // returns that element (null when nothing took it).
    Element* DispatchTouch(Vec2 canvasPoint);
    // Delivers a key press to the components that asked, newest first, until one
    // takes it; true when one did.
    bool DispatchKey(const KeyEvent& key);
    // A key that DispatchKey delivered is held until it is released here (the front
    // end's key-up); KeyHeld says whether it still is, for what lasts while a key is down.
    void ReleaseKey(Key key) { heldKeys_ &= ~KeyBit(key); }
    bool KeyHeld(Key key) const { return (heldKeys_ & KeyBit(key)) != 0; }

    // --- Pointer (pointer.h) ------------------------------------------------------------
    // The front end keeps it current: motion, the button's press and release, leaving.
    void SetPointer(const PointerState& pointer) { pointer_ = pointer; }
    const PointerState& Pointer() const { return pointer_; }
    // The topmost element that takes touches under the pointer (the one a click there
    // would hit), or null when the pointer is off the canvas.
    Element* UnderPointer();

    // The back key goes down in the next frame.
    void PressBackKey() { backPending_ = true; }
    bool BackKeyDownThisFrame() const { return backDown_; }
    // Seconds until the next scheduled event (tweens), infinity when none.
    float NextEventIn() const;

    // --- Pointer ------------------------------------------------------------------------
    // Where a mouse pointer rests over the canvas (a phone has none, nor has a headless
    // run unless a test moves one). The front end reports every move and when the
    // pointer leaves the canvas; what lies under it is for the scene to read.
    // The same pointer as Pointer(): a move keeps the button's state.
    void MovePointer(Vec2 canvasPoint) {
        pointer_.onCanvas = true;
        pointer_.point = canvasPoint;
    }
    void ClearPointer() { pointer_ = {}; }
    std::optional<Vec2> PointerPosition() const {
        return pointer_.onCanvas ? std::optional<Vec2>(pointer_.point) : std::nullopt;
    }

    // --- Stalls (flow_watch.h) ----------------------------------------------------------
    // For the loops, when they find nothing scheduled: true when a watched flow is
    // running with nothing scheduled and no person asked, so it can never move again.
    // Writes the stall line once per flow.
    bool CheckStall();

    // Runs OnApplicationQuit everywhere and commits the store; the app then ends.
    void Quit() { quitRequested_ = true; }
    // The person asked to close the app (the window's close button): `onCloseRequest`
    // may ask first and returns true when it did; otherwise this quits.
    void RequestClose() {
        if (!onCloseRequest || !onCloseRequest()) Quit();
    }
    std::function<bool()> onCloseRequest;
    bool QuitRequested() const { return quitRequested_; }
    void Shutdown();

    // Called once, after the first commit that leaves progress unsaved (the store's
    // SaveProblem() not empty), with that problem: the app tells the person. The
    // store keeps the changes and tries again at every frame's commit.
    void SetSaveProblemHandler(std::function<void(const std::string&)> handler) {
        saveProblemHandler_ = std::move(handler);
    }

    Time& GetTime() { return time_; }
    Random& GetRandom() { return random_; }
    TweenManager& Tweens() { return tweens_; }
    PrefsStore& Prefs() { return *prefs_; }
    Platform& GetPlatform() { return platform_; }
    ObjectRegistry& Objects() { return registry_; }

    // Internal hooks used by components and elements.
    void OnComponentAttached(Component& c);
    void RequestUpdates(Component& c);
    void RequestBackKey(Component& c);
    void RequestKeys(Component& c);

    // --- Game speed ---------------------------------------------------------------------
    // Tweens and timers run `scale` times as fast as the clock (1 = as prescribed);
    // the clock itself, and so Time::time, keeps real time.
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 1; }
    float TimeScale() const { return timeScale_; }

private:
    void RunFrame(float dt);
    Element* DeliverTouch(Vec2 canvasPoint);
    void FlushDestroyed();
    void DestroyNow(Element& element);
    void CallOnDestroy(Element& element);
    void SwitchScene(const std::string& name);
    void StartPending();
    void CommitStore();
    template <typename Fn>
    void ForEachLive(std::vector<Ref<Component>>& list, Fn fn);

    static uint64_t KeyBit(Key key) { return uint64_t{1} << static_cast<unsigned>(key); }

    static inline Engine* current_ = nullptr;
    ObjectRegistry registry_;
    ObjectRegistry* previousRegistry_ = nullptr;
    std::unique_ptr<PrefsStore> prefs_;
    TweenManager tweens_;
    Time time_;
    Random random_;
    Platform platform_;
    std::unique_ptr<Element> canvas_;
    Element* sceneRoot_ = nullptr;
    Element* persistentRoot_ = nullptr;

    std::vector<std::pair<std::string, SceneBuilder>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;

    std::vector<Ref<Component>> toAwake_, toStart_, updaters_, backListeners_, keyListeners_;
    std::vector<Ref<Object>> toDestroy_;
    std::vector<Ref<FlowWatch>> flows_;
    float timeScale_ = 1;
    PointerState pointer_;
    uint64_t heldKeys_ = 0;
    std::function<void(const std::string&)> saveProblemHandler_;
    bool saveProblemTold_ = false;
    bool backPending_ = false, backDown_ = false, quitRequested_ = false, shutDown_ = false;
};

// The current engine's tweens, for brevity at call sites.
inline TweenManager& Tweens() { return Engine::Current().Tweens(); }

}  // namespace engine
