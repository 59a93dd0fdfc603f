// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <stdexcept>

#include "engine/core/flow_watch.h"
#include "engine/core/log.h"
#include "engine/core/hit_test.h"
#include "engine/core/widgets.h"
#include "engine/services/picture_supply.h"

namespace engine {

// Drives components through their lives and frames through their steps, with queues between the
// stages. An attached component waits in toAwake_, AwakePending passes it on to toStart_, and
// StartPending makes it eligible for updates and keys. Destroy only marks and queues;
// FlushDestroyed does the freeing, so pointers stay usable while a callback runs. The queues hold
// Refs, which read as null once their object is gone, so each pass checks before use. Scene
// switches and shutdown go through the same destroy queue, and the store commits after them to
// catch their last writes.
Engine::Engine(std::unique_ptr<PrefsStore> prefs) : prefs_(std::move(prefs)) {
    if (current_) throw std::logic_error("Engine: a second engine while one is running");
    // The registry is switched before the first element is built and restored after the canvas is
    // freed, so the whole tree lives under one registry.
    previousRegistry_ = ObjectRegistry::Current();
    ObjectRegistry::SetCurrent(&registry_);
    current_ = this;
    if (!prefs_) prefs_ = MakeMemoryPrefsStore();

    canvas_ = std::make_unique<Element>("Canvas");
    canvas_->SetSizeDelta({kCanvasWidth, kCanvasHeight});
    // With the default centre pivot, placing it at (960, 540) puts the bottom-left corner at the
    // origin, as the touch bounds expect.
    canvas_->SetAnchoredPosition({kCanvasWidth / 2, kCanvasHeight / 2});
    sceneRoot_ = &canvas_->CreateChild("Scene");
    persistentRoot_ = &canvas_->CreateChild("Persistent");
    for (Element* root : {sceneRoot_, persistentRoot_}) {
        // Stretched anchors with a zero sizeDelta give exactly the canvas size: (1 - 0) * 1920 + 0
        // = 1920. The default sizeDelta of 100 would make it 2020.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
    }
}

// current_ is cleared last because OnQuit and OnDestroy callbacks may still ask for
// Engine::Current(). Tweens are killed again since those callbacks can start new ones after
// Shutdown's own KillAll.
Engine::~Engine() {
    Shutdown();
    tweens_.KillAll();
    canvas_.reset();
    ObjectRegistry::SetCurrent(previousRegistry_);
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("Engine::Current: no engine is running");
    return *current_;
}

// ----------------------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a known name replaces its builder in place, so names stay unique and the first
    // match in SwitchScene is the only one.
    for (auto& [n, b] : scenes_)
        if (n == name) { b = std::move(builder); return; }
    scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

// Only notes the name; RunFrame acts on it. A second call before then replaces the first, while an
// unknown name leaves an earlier request standing.
void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named ", name);
        return;
    }
    pendingScene_ = std::string(name);
}

// Frees the old scene before returning, so a caller must not hold on to elements or components
// under the scene root.
void Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named ", name);
        return;
    }
    SwitchScene(std::string(name));
}

namespace {
// The pictures of a scene: those it shows, and those of its parts not shown yet (its
// panels that open later).
void CollectPictures(const Element& e, bool hidden, std::vector<std::string>& shown,
                     std::vector<std::string>& unseen) {
    if (e.IsDestroyPending()) return;
    // Hiding is inherited: an active image inside an inactive panel counts as unseen.
    hidden = hidden || !e.ActiveSelf();
    if (const Image* image = e.GetComponent<Image>(); image && !image->sprite.IsEmpty()) {
        std::vector<std::string>& names = hidden ? unseen : shown;
        if (std::find(names.begin(), names.end(), image->sprite.name) == names.end())
            names.push_back(image->sprite.name);
    }
    for (int i = 0; i < e.ChildCount(); ++i) CollectPictures(*e.GetChild(i), hidden, shown, unseen);
}
}  // namespace

void Engine::SwitchScene(const std::string& name) {
    // Everything of the old scene goes, as if destroyed this frame.
    for (int i = sceneRoot_->ChildCount() - 1; i >= 0; --i) Destroy(*sceneRoot_->GetChild(i));
    // The old scene must be gone before the builder fills the same root.
    FlushDestroyed();
    activeScene_ = name;
    // The loop has to end after the builder runs: a registration may reallocate scenes_ and
    // invalidate the iterators.
    for (auto& [n, builder] : scenes_)
        if (n == name) {
            SceneBuilder b = builder;  // the builder may register scenes
            b(*sceneRoot_);
            break;
        }
    // Awake can add images or open and close panels, so it comes before the pictures are sorted
    // into shown and hidden.
    AwakePending();
    ExpectHiddenPictures();
}

void Engine::ExpectHiddenPictures() {
    // What the scene shows at once is drawn in its first frame; the pictures of its
    // hidden panels are made ready meanwhile, so that the frame a panel opens in (a
    // fade over the whole window) does not read them too.
    if (!platform_.pictures) return;
    std::vector<std::string> shown, hidden;
    CollectPictures(*sceneRoot_, false, shown, hidden);
    // A picture can be in both lists, and one already shown needs no preparing: shown {a, b} and
    // hidden {b, c} leave {c}.
    std::erase_if(hidden, [&](const std::string& name) {
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    });
    if (!hidden.empty()) platform_.pictures->Expect(hidden);
}

// ----------------------------------------------------------------------------- lifetime

void Engine::OnComponentAttached(Component& c) {
    toAwake_.push_back(Ref<Component>(c));
    if (auto* flow = dynamic_cast<FlowWatch*>(&c)) flows_.push_back(Ref<FlowWatch>(flow));
}
// Requests are appended without a check for duplicates, so a component that asks twice is called
// twice per frame.
void Engine::RequestUpdates(Component& c) { updaters_.push_back(Ref<Component>(c)); }
void Engine::RequestBackKey(Component& c) { backListeners_.push_back(Ref<Component>(c)); }
void Engine::RequestKeys(Component& c) { keyListeners_.push_back(Ref<Component>(c)); }

void Engine::AwakePending() {
    // Awake may add components (and so more to awake): index, don't iterate.
    for (size_t i = 0; i < toAwake_.size(); ++i) {
        Component* c = toAwake_[i].Get();
        if (!c || c->IsDestroyPending() || c->awoken_) continue;
        if (c->element_->IsDestroyPendingInHierarchy()) continue;
        // Set before the call, because Awake may instantiate a template, which runs AwakePending
        // again over the same queue.
        c->awoken_ = true;
        toStart_.push_back(toAwake_[i]);
        c->Awake();
    }
    toAwake_.clear();
}

void Engine::StartPending() {
    std::vector<Ref<Component>> batch;
    // Components queued by a Start land in the emptied toStart_ and get their own Start next
    // frame; the batch being walked does not move.
    batch.swap(toStart_);
    for (auto& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->IsDestroyPending() || c->started_) continue;
        if (c->element_->IsDestroyPendingInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
}

// Marks just this element; its descendants count as pending through IsDestroyPendingInHierarchy.
// The early return keeps it queued once, and the roots are refused because the engine holds plain
// pointers to them.
void Engine::Destroy(Element& element) {
    if (element.destroyPending_) return;
    if (&element == sceneRoot_ || &element == persistentRoot_ || &element == canvas_.get()) return;
    element.destroyPending_ = true;
    toDestroy_.push_back(Ref<Object>(static_cast<Object&>(element)));
}

void Engine::Destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    toDestroy_.push_back(Ref<Object>(static_cast<Object&>(component)));
}

void Engine::DontDestroyOnLoad(Element& element) {
    // Climbs to the object directly below a root, so the whole of it moves: a call on
    // Scene/Menu/Button moves Menu.
    Element* top = &element;
    while (top->Parent() && top->Parent() != sceneRoot_ && top->Parent() != persistentRoot_) top = top->Parent();
    if (top->Parent() == sceneRoot_) top->SetParent(*persistentRoot_, true);
}

// Goes from parent to children while the whole subtree is still allocated, so an OnDestroy can
// still reach its relatives. Components that never had Awake get the call too.
void Engine::CallOnDestroy(Element& element) {
    for (auto& c : element.components_) {
        c->destroyPending_ = true;
        c->OnDestroy();
    }
    for (int i = 0; i < element.ChildCount(); ++i) {
        Element* child = element.GetChild(i);
        child->destroyPending_ = true;
        CallOnDestroy(*child);
    }
}

void Engine::DestroyNow(Element& element) {
    CallOnDestroy(element);
    if (Element* parent = element.parent_) {
        std::unique_ptr<Element> owned;
        parent->RemoveChild(&element, &owned);
        owned.reset();
    }
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more: loop until the queue stays empty.
    while (!toDestroy_.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(toDestroy_);
        for (auto& ref : batch) {
            Object* o = ref.Get();
            // With a parent and its child both queued, freeing the parent first takes the child
            // along, and its entry then reads null. This keeps OnDestroy from running twice.
            if (!o) continue;
            if (auto* e = dynamic_cast<Element*>(o)) {
                DestroyNow(*e);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                c->OnDestroy();
                auto& list = c->element_->components_;
                // Looked up after OnDestroy, which may have changed the list. Erasing the owner
                // frees the component.
                auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
                if (it != list.end()) list.erase(it);
            }
        }
    }
}

Element& Engine::Instantiate(const Element& tmpl, Element& parent) {
    Element* copy;
    if (tmpl.Prefab()) {
        copy = &tmpl.Prefab()(parent);
        // The copy keeps the builder, so a copy of the copy is built the same way.
        copy->prefab_ = tmpl.Prefab();
    } else {
        copy = &tmpl.CloneInto(parent);
    }
    AwakePending();
    return *copy;
}

// ----------------------------------------------------------------------------- frame

template <typename Fn>
void Engine::ForEachLive(std::vector<Ref<Component>>& list, Fn fn) {
    // Components added during the walk join the next frame; dead ones are swept.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].Get();
        // Activity is not checked: components on inactive elements still get Update and OnBackKey,
        // unlike keys in DispatchKey.
        if (c && !c->IsDestroyPending() && c->started_ && !c->element_->IsDestroyPendingInHierarchy()) fn(*c);
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Component>& r) { return !r.Get(); }),
               list.end());
}

namespace {

// The line for an exception that escapes a callback; the caller decides what follows.
template <typename Fn>
auto LoggingEscapes(std::string_view where, Fn fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Error(where, ": a callback failed: ", e.what());
        throw;
    } catch (...) {
        Log::Error(where, ": a callback failed with an exception of unknown type");
        throw;
    }
}

}  // namespace

void Engine::Frame(float dt) {
    LoggingEscapes("Frame", [this, dt] { RunFrame(dt); });
}

Element* Engine::DispatchTouch(Vec2 canvasPoint) {
    return LoggingEscapes("Touch", [this, canvasPoint] { return DeliverTouch(canvasPoint); });
}

void Engine::RunFrame(float dt) {
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;

    // Components made between frames, by a touch for instance, get Awake here and Start right
    // after, in the same frame.
    AwakePending();
    StartPending();

    // The press is moved over before the listeners run, so one made during this frame waits for
    // the next.
    backDown_ = backPending_;
    backPending_ = false;
    if (backDown_) ForEachLive(backListeners_, [](Component& c) { c.OnBackKey(); });
    ForEachLive(updaters_, [](Component& c) { c.Update(); });

    // At scale 3 a dt of 0.02 moves tweens by 0.06, while the clock above moved by 0.02.
    tweens_.Update(dt * timeScale_);

    FlushDestroyed();
    if (!pendingScene_.empty()) {
        std::string name;
        // Emptied before the switch, so a LoadScene from the new scene's builder or Awake survives
        // until the next frame.
        name.swap(pendingScene_);
        SwitchScene(name);
    }
    AwakePending();
    CommitStore();
    backDown_ = false;
    // The frame's log lines are out before the next frame starts.
    Log::Flush();
}

void Engine::CommitStore() {
    // Commit must stay the first operand: the others would short-circuit it, and saving would stop
    // once the problem was told.
    if (prefs_->Commit() || saveProblemTold_ || !saveProblemHandler_) return;
    const std::string problem = prefs_->SaveProblem();
    if (problem.empty()) return;
    // Set before the call, so the handler is not called again even if it throws.
    saveProblemTold_ = true;
    saveProblemHandler_(problem);
}

Element* Engine::DeliverTouch(Vec2 canvasPoint) {
    // Nothing can be touched off the screen, not even a button sliding in from there.
    if (canvasPoint.x < 0 || canvasPoint.y < 0 || canvasPoint.x > kCanvasWidth || canvasPoint.y > kCanvasHeight)
        return nullptr;
    // The element hit and the one that reacts can differ, such as a label on a button. Without a
    // receiver the hit itself is returned.
    Element* hit = HitTest(*canvas_, canvasPoint);
    Element* receiver = TouchReceiver(hit);
    if (!receiver) return hit;
    if (auto* button = receiver->GetComponent<Button>()) button->Click();
    else if (auto* field = receiver->GetComponent<InputField>()) field->Focus();
    return receiver;
}

Element* Engine::UnderPointer() {
    if (!pointer_.onCanvas) return nullptr;
    const Vec2 p = pointer_.point;
    if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight) return nullptr;
    return HitTest(*canvas_, p);
}

bool Engine::DispatchKey(const KeyEvent& key) {
    // Repeats don't set the bit, so one arriving after ReleaseKey cannot mark the key as held
    // again. The bit is set whether or not a listener takes the key.
    if (!key.repeat) heldKeys_ |= KeyBit(key.key);
    return LoggingEscapes("Key", [this, &key] {
        // A listener may open a panel that listens too: iterate over a copy, newest first.
        std::vector<Ref<Component>> listeners = keyListeners_;
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            Component* c = it->Get();
            // Checked at each step, since a listener called earlier in this walk may have
            // destroyed this one.
            if (!c || c->IsDestroyPending() || !c->started_ || c->element_->IsDestroyPendingInHierarchy()) continue;
            if (!c->element_->ActiveInHierarchy()) continue;
            if (c->OnKey(key)) return true;
        }
        keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(),
                                           [](const Ref<Component>& r) { return !r.Get(); }),
                            keyListeners_.end());
        return false;
    });
}

float Engine::NextEventIn() const {
    // Components that are still to start count as an event of this very moment.
    if (!toStart_.empty() || !toAwake_.empty() || !pendingScene_.empty() || backPending_) return 0;
    // Turns tween time into clock time: 3 seconds away at scale 2 is 1.5. SetTimeScale keeps the
    // divisor above zero, and infinity stays infinity.
    return tweens_.NextEventIn() / timeScale_;
}

bool Engine::CheckStall() {
    // Sweeping first is what allows the loop below to dereference each Ref unchecked.
    flows_.erase(std::remove_if(flows_.begin(), flows_.end(),
                                [](const Ref<FlowWatch>& f) { return !f.Get(); }),
                 flows_.end());
    bool stalled = false;
    for (const Ref<FlowWatch>& ref : flows_) {
        FlowWatch& flow = *ref.Get();
        if (flow.IsDestroyPending() || !flow.Running() || flow.AwaitsPerson()) continue;
        // Anything scheduled may still move a flow on, so one coming event clears them all.
        if (!std::isinf(NextEventIn())) return false;
        stalled = true;
        // A flow already reported still counts as stalled; just the log line is left out.
        if (flow.stallReported_) continue;
        flow.stallReported_ = true;
        Log::Error(flow.FlowName(), " stalled in ", flow.Where());
    }
    return stalled;
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    for (Element* root : {sceneRoot_, persistentRoot_}) {
        std::vector<Element*> stack{root};
        while (!stack.empty()) {
            Element* e = stack.back();
            stack.pop_back();
            for (auto& c : e->components_)
                if (!c->IsDestroyPending()) c->OnApplicationQuit();
            // Pushed in reverse so that the first sibling is popped first: children A, B go on as
            // B, A and A is visited next.
            for (int i = e->ChildCount() - 1; i >= 0; --i) stack.push_back(e->GetChild(i));
        }
    }
    tweens_.KillAll();
    for (Element* root : {sceneRoot_, persistentRoot_})
        for (int i = root->ChildCount() - 1; i >= 0; --i) Destroy(*root->GetChild(i));
    // OnDestroy may write to the store, so the flush comes before the final commit.
    FlushDestroyed();
    CommitStore();
}

}  // namespace engine
