// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/check.h"
#include "engine/core/element.h"
#include "engine/core/tween_property.h"
#include "engine/core/widgets.h"

namespace engine {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Float time drifts by a few ulps when a driver steps exactly to an event; this
// keeps such a step from leaving a sliver of time and an extra frame behind.
constexpr float kTimeEpsilon = 1e-5f;

}  // namespace

// One tween, sequence or pause, kept in a slot that is reused. A node is allocated, waits out its
// delay, starts, advances and ends as complete or killed; Release then resets it. Handles carry
// index and generation, so they stop resolving at that point. A nested node is driven by its
// sequence and is not in active_.
struct TweenManager::Node {
    enum class Kind { Value, Sequence, Interval };
    uint32_t gen = 1;
    bool inUse = false;
    Kind kind = Kind::Interval;
    const TweenProperty* property = nullptr;  // a value's
    ObjectId target;
    TweenValue value;
    // elapsed counts within the current loop and begins only when the delay has been used up.
    float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
    // A negative loop count repeats without end.
    int loops = 1, loopsDone = 0;
    Ease ease = kDefaultEase;
    bool started = false, complete = false, killed = false, nested = false;
    std::function<void()> onStart, onComplete;
    std::vector<uint32_t> steps;  // a sequence's
    size_t step = 0;

    bool Done() const { return complete || killed; }
    // Free again; the new generation makes every old handle inert.
    void Reset() {
        // Assigning a fresh Node sets gen back to 1, so the next generation is worked out first
        // and put back afterwards.
        const uint32_t next = gen + 1;
        *this = Node();
        gen = next;
    }
};

// ----------------------------------------------------------------------------- handles

template <typename Fn>
Tween& Tween::Edit(Fn&& fn) {
    // A stale or empty handle makes the edit do nothing, and the chain of setters still goes on.
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) fn(*n);
    return *this;
}
Tween& Tween::SetEase(Ease ease) { return Edit([&](auto& n) { n.ease = ease; }); }
Tween& Tween::SetDelay(float seconds) { return Edit([&](auto& n) { n.delay = std::max(0.f, seconds); }); }
Tween& Tween::SetLoops(int loops) { return Edit([&](auto& n) { n.loops = loops == 0 ? 1 : loops; }); }
Tween& Tween::OnStart(std::function<void()> fn) { return Edit([&](auto& n) { n.onStart = std::move(fn); }); }
Tween& Tween::OnComplete(std::function<void()> fn) {
    return Edit([&](auto& n) { n.onComplete = std::move(fn); });
}
void Tween::Kill(bool complete) {
    if (manager_ && manager_->Resolve(index_, gen_)) manager_->KillNode(index_, complete);
}
bool Tween::IsActive() const {
    auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    // A finished or killed node still resolves until Update releases it, so the state has to be
    // checked too.
    return n && !n->Done();
}
float Tween::Duration() const {
    auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    return n ? n->duration : 0.f;
}

TweenManager::Node* TweenManager::OpenSequence(const Sequence& s, const char* call) {
    Node* seq = s.manager_ ? s.manager_->Resolve(s.index_, s.gen_) : nullptr;
    if (!Check(seq && !seq->Done(), call, ": the sequence is gone (finished, killed or never made)") ||
        !Check(!seq->started && !seq->nested, call,
               ": the sequence has started or is a step of another; append before it plays"))
        return nullptr;
    return seq;
}

Sequence& Sequence::Append(Tween tween) {
    auto* seq = TweenManager::OpenSequence(*this, "Sequence::Append");
    if (!seq) return *this;
    // An index means something only within its own manager, so a tween from another one counts as
    // gone.
    auto* child = tween.manager_ == manager_ ? manager_->Resolve(tween.index_, tween.gen_) : nullptr;
    // The sequence is no step of another, so only itself could make a loop.
    if (!Check(child && !child->Done(), "Sequence::Append: the tween is gone (finished, killed or never made)") ||
        !Check(child != seq, "Sequence::Append: a sequence cannot be a step of itself") ||
        !Check(!child->nested, "Sequence::Append: the tween is already a step of a sequence") ||
        !Check(!child->started, "Sequence::Append: the tween has already started playing"))
        return *this;
    child->nested = true;
    auto& active = manager_->active_;
    auto it = std::find(active.rbegin(), active.rend(), tween.index_);
    // A step must leave the active list, or Update would advance it alongside its sequence and
    // release it twice. The search runs from the back, and next(it).base() is the forward iterator
    // to the element that was found.
    if (it != active.rend()) active.erase(std::next(it).base());
    seq->steps.push_back(tween.index_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* seq = TweenManager::OpenSequence(*this, "Sequence::AppendInterval");
    if (!seq) return *this;
    uint32_t idx = manager_->Allocate();  // nodes are held by pointer: `seq` stays valid
    TweenManager::Node& n = *manager_->nodes_[idx];
    // The kind stays Interval and there is no property, so AdvanceValue counts the time and Apply
    // writes nothing.
    n.duration = std::max(0.f, seconds);
    n.nested = true;
    n.target = seq->target;
    seq->steps.push_back(idx);
    return *this;
}

// ----------------------------------------------------------------------------- manager

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

// The generation tells the present user of a slot from earlier ones, whose handles give null here.
TweenManager::Node* TweenManager::Resolve(uint32_t index, uint32_t gen) const {
    if (index >= nodes_.size()) return nullptr;
    Node* n = nodes_[index].get();
    return n->inUse && n->gen == gen ? n : nullptr;
}

uint32_t TweenManager::Allocate() {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(nodes_.size());
        // Each node has its own heap block, so references to nodes stay valid when a callback
        // makes new tweens and the vector grows.
        nodes_.push_back(std::make_unique<Node>());
    }
    nodes_[idx]->inUse = true;
    return idx;
}

// Stores the end value only; Start reads the starting value when the tween begins to play. A step
// of a sequence therefore begins where the steps before it left the target.
Tween TweenManager::MakeValue(const TweenProperty& property, Object& target, std::initializer_list<float> to,
                              float duration) {
    uint32_t idx = Allocate();
    Node& n = *nodes_[idx];
    n.kind = Node::Kind::Value;
    n.property = &property;
    // Only the id is kept, so a target that is freed later is noticed instead of being used.
    n.target = target.Id();
    n.value.comps = static_cast<int>(to.size());
    std::copy(to.begin(), to.end(), n.value.to);
    n.duration = std::max(0.f, duration);
    active_.push_back(idx);
    return Tween(this, idx, n.gen);
}

using namespace tween_property;

Tween TweenManager::AnchorPos(Element& e, Vec2 to, float duration) {
    return MakeValue(kAnchorPos, e, {to.x, to.y}, duration);
}
Tween TweenManager::WorldPos(Element& e, Vec3 to, float duration) {
    return MakeValue(kWorldPos, e, {to.x, to.y, to.z}, duration);
}
Tween TweenManager::LocalPos(Element& e, Vec3 to, float duration) {
    return MakeValue(kLocalPos, e, {to.x, to.y, to.z}, duration);
}
Tween TweenManager::Rotate(Element& e, Vec3 eulerTo, float duration, RotateMode mode) {
    Tween t = MakeValue(kEuler, e, {eulerTo.x, eulerTo.y, eulerTo.z}, duration);
    // Set after MakeValue but ahead of the first read, which comes only when the tween starts.
    nodes_[t.index_]->value.rotMode = mode;
    return t;
}
Tween TweenManager::Scale(Element& e, Vec3 to, float duration) {
    return MakeValue(kScale, e, {to.x, to.y, to.z}, duration);
}
Tween TweenManager::ScaleX(Element& e, float to, float duration) { return MakeValue(kScaleX, e, {to}, duration); }
Tween TweenManager::Color(Image& image, engine::Color to, float duration) {
    return MakeValue(kColor, image, {to.r, to.g, to.b, to.a}, duration);
}
Tween TweenManager::ImageAlpha(Image& image, float to, float duration) {
    return MakeValue(kImageAlpha, image, {to}, duration);
}
Tween TweenManager::Fade(FadeGroup& group, float to, float duration) { return MakeValue(kFade, group, {to}, duration); }
Tween TweenManager::Float(Object& link, std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration) {
    // The link decides how long the tween lives: once that object is freed, the tween ends, so the
    // getter and setter are not called for it any more.
    Tween t = MakeValue(kFloat, link, {to}, duration);
    TweenValue& v = nodes_[t.index_]->value;
    v.getter = std::move(getter);
    v.setter = std::move(setter);
    return t;
}
Tween TweenManager::LocalPath(Element& e, std::vector<Vec3> points, float duration, int resolution) {
    // A path has no end components; its points are filled in below.
    Tween t = MakeValue(kPath, e, {}, duration);
    TweenValue& v = nodes_[t.index_]->value;
    v.pathPoints = std::move(points);
    v.resolution = std::max(1, resolution);
    return t;
}
Sequence TweenManager::MakeSequence(Object& link) {
    uint32_t idx = Allocate();
    Node& n = *nodes_[idx];
    n.kind = Node::Kind::Sequence;
    n.target = link.Id();
    active_.push_back(idx);
    return Sequence(this, idx, n.gen);
}
// A sequence without steps finishes as soon as its delay has passed, which is when fn runs. If the
// link is freed first, fn is dropped.
Sequence TweenManager::Delay(Object& link, float seconds, std::function<void()> fn) {
    Sequence s = MakeSequence(link);
    s.SetDelay(seconds);
    s.OnComplete(std::move(fn));
    return s;
}

bool TweenManager::TargetAlive(const Node& n) const {
    // A pause has nothing to lose; the sequence that holds it checks its own target.
    if (n.kind == Node::Kind::Interval) return true;
    return registry_ && registry_->Resolve(n.target) != nullptr;
}

void TweenManager::Start(Node& n) {
    n.started = true;
    if (!registry_) registry_ = ObjectRegistry::Current();
    Object* obj = registry_ ? registry_->Resolve(n.target) : nullptr;
    if (n.property && obj) {
        assert(IsTargetType(n.property->target, *obj));
        // Read before onStart runs, so a change the callback makes to the target does not alter
        // the starting value.
        n.property->read(*obj, n.value);
    }
    if (n.onStart) {
        // Called through a copy, so the function stays alive even if it sets another OnStart on
        // its own tween.
        auto fn = n.onStart;
        fn();
    }
}

void TweenManager::Apply(Node& n, float p) {
    Object* obj = registry_ ? registry_->Resolve(n.target) : nullptr;
    if (obj && n.property) n.property->write(*obj, n.value, p);
}

// Takes the delay out of dt and leaves the rest for playing. With a delay of 0.5, 0.4 already
// waited and dt 0.25, the delay uses 0.1 and 0.15 is left.
bool TweenManager::PassDelay(Node& n, float& dt) {
    if (n.delayElapsed >= n.delay) return true;
    float need = n.delay - n.delayElapsed;
    if (dt < need - kTimeEpsilon) {
        n.delayElapsed += dt;
        dt = 0;
        return false;
    }
    dt = std::max(0.f, dt - need);
    n.delayElapsed = n.delay;
    return true;
}

// Time a step does not use goes to the next one in the same update, so no step boundary costs a
// frame. With steps of 0.2 and 0.3 seconds and dt 0.25, the second step receives 0.05.
TweenManager::Progress TweenManager::AdvanceSteps(Node& n, float& dt) {
    while (n.step < n.steps.size()) {
        bool stepDone;
        dt = Advance(n.steps[n.step], dt, stepDone);
        // A callback of the step killed the sequence.
        if (n.killed) return Progress::Stopped;
        if (!stepDone) return Progress::Running;
        // A step whose target vanished ends the whole sequence quietly.
        if (nodes_[n.steps[n.step]]->killed) return Progress::Stopped;
        ++n.step;
    }
    return Progress::Finished;
}

TweenManager::Progress TweenManager::AdvanceValue(Node& n, float& dt) {
    if (n.duration > 0) {
        n.elapsed += dt;
        if (n.loops < 0 && n.elapsed >= n.duration) {
            // Drops any number of whole passes at once: a duration of 0.5 and an elapsed time of
            // 1.2 leave 0.2.
            n.elapsed = std::fmod(n.elapsed, n.duration);
        } else {
            while (n.elapsed >= n.duration - kTimeEpsilon) {
                ++n.loopsDone;
                // The last loop keeps its overrun in elapsed, from which the unused time is taken
                // below. With duration 1 and two loops, 0.9 plus 0.3 ends the first loop and
                // leaves 0.2; a further 0.9 makes 1.1, ends the second and hands back 0.1.
                if (n.loopsDone >= n.loops) break;
                // The tolerance can end a loop slightly early, which would leave a small negative
                // time without the clamp.
                n.elapsed = std::max(0.f, n.elapsed - n.duration);
            }
        }
        if (n.loops < 0 || n.loopsDone < n.loops) {
            Apply(n, EaseValue(n.ease, n.elapsed / n.duration));
            return Progress::Running;
        }
        dt = std::max(0.f, n.elapsed - n.duration);
    }
    // Writes progress 1 directly, past the ease, so the end does not depend on rounding in the
    // curve.
    Apply(n, 1.0f);
    return Progress::Finished;
}

void TweenManager::Complete(Node& n) {
    // Marked before the callback runs, so a Kill from inside it finds the tween done and does
    // nothing.
    n.complete = true;
    if (n.onComplete) {
        // Moved out first, so it runs at most once and stays alive while it runs.
        auto fn = std::move(n.onComplete);
        n.onComplete = nullptr;
        fn();
    }
}

// Returns the part of dt that was not used, and 0 while the node is still waiting or running. A
// node that is already done passes dt on whole, which lets a sequence continue with it.
float TweenManager::Advance(uint32_t index, float dt, bool& done) {
    Node& n = *nodes_[index];
    done = true;
    if (n.Done()) return dt;
    // Checked ahead of the delay, so a tween whose target is freed while it waits ends too,
    // without its OnComplete.
    if (!TargetAlive(n)) {
        n.killed = true;
        return dt;
    }
    done = false;
    if (!PassDelay(n, dt)) return 0;
    if (!n.started) {
        Start(n);
        // OnStart may have killed its own tween, which must then write nothing.
        if (n.Done()) {
            done = true;
            return dt;
        }
    }
    switch (n.kind == Node::Kind::Sequence ? AdvanceSteps(n, dt) : AdvanceValue(n, dt)) {
        case Progress::Running: return 0;
        case Progress::Stopped:
            n.killed = true;
            done = true;
            return dt;
        case Progress::Finished: break;
    }
    done = true;
    Complete(n);
    return dt;
}

void TweenManager::KillNode(uint32_t index, bool complete) {
    registry_ = ObjectRegistry::Current();
    Node* n = nodes_[index].get();
    if (n->Done()) return;
    if (complete && TargetAlive(*n)) {
        // A tween that has not begun still reads its starting value and calls OnStart before it
        // jumps to the end.
        if (!n->started) Start(*n);
        n = nodes_[index].get();
        if (n->kind == Node::Kind::Sequence) {
            // Finishes the current step and the ones after it in order, so their end values and
            // callbacks come in the order of play.
            for (size_t s = n->step; s < n->steps.size(); ++s) KillNode(n->steps[s], true);
        } else {
            Apply(*n, 1.0f);
        }
        Complete(*n);
    }
    nodes_[index]->killed = true;
}

void TweenManager::Release(uint32_t index) {
    Node& n = *nodes_[index];
    std::vector<uint32_t> steps;
    // The steps are taken out before Reset, which would empty the list. They are not in active_,
    // so this is where their slots become free.
    steps.swap(n.steps);
    n.Reset();
    free_.push_back(index);
    for (uint32_t s : steps) Release(s);
}

void TweenManager::Update(float dt) {
    registry_ = ObjectRegistry::Current();
    updating_ = true;
    // Only the tweens that existed when the update began advance in it.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        bool done;
        // The list is indexed afresh on each turn because a callback may add tweens and move its
        // storage.
        Advance(active_[i], dt, done);
    }
    updating_ = false;
    // Closes the gaps in place and keeps the order: {3, 5, 8} with 5 done becomes {3, 8}.
    // Releasing waits until here so that no slot is reused while nodes are being advanced.
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t idx = active_[i];
        if (nodes_[idx]->Done()) Release(idx);
        else active_[w++] = idx;
    }
    active_.resize(w);
}

// Seconds until something happens that deserves a frame of its own; infinity means there is
// nothing to wait for.
float TweenManager::NextEventOf(uint32_t index) const {
    const Node& n = *nodes_[index];
    if (n.Done()) return kInf;
    if (n.delayElapsed < n.delay) return n.delay - n.delayElapsed;
    // A tween starts on its first update after the delay; only an OnStart makes
    // that moment worth a frame of its own.
    if (!n.started && n.onStart) return 0;
    // Only the current step counts, since later ones cannot act before it ends. With no step left,
    // the sequence finishes on the next update.
    if (n.kind == Node::Kind::Sequence) return n.step < n.steps.size() ? NextEventOf(n.steps[n.step]) : 0;
    if (n.loops < 0) return kInf;
    if (n.duration <= 0) return 0;
    // Three loops of 0.5 with one done and 0.2 elapsed leave 2 * 0.5 - 0.2 = 0.8.
    return std::max(0.f, (n.loops - n.loopsDone) * n.duration - n.elapsed);
}

float TweenManager::NextEventIn() const {
    float best = kInf;
    for (uint32_t idx : active_) best = std::min(best, NextEventOf(idx));
    return best;
}

size_t TweenManager::ActiveCount() const {
    size_t c = 0;
    for (uint32_t idx : active_)
        if (!nodes_[idx]->Done()) ++c;
    return c;
}

void TweenManager::KillAll() {
    // Sets no end values and calls no OnComplete. During an update the nodes are only marked,
    // because Update is still walking the list and releases them itself afterwards.
    for (uint32_t idx : active_) nodes_[idx]->killed = true;
    if (!updating_) {
        for (uint32_t idx : active_) Release(idx);
        active_.clear();
    }
}

}  // namespace engine
