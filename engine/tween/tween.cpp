/*
 * Animates properties of elements, images and fade groups, as well as caller-supplied floats,
 * alone or chained in sequences. Each animation is a node in a pool, and a handle holds a slot
 * index plus a generation, so it goes dead once its slot is released. Update walks active_ through
 * Advance, which spends the time step on the delay, reads start values through Start, writes
 * values through Apply and hands unused time to a sequence's next step. Nodes that end during this
 * walk keep their slots until the sweep after it, since callbacks may create or kill tweens
 * meanwhile.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/element.h"
#include "engine/ui/widgets.h"

namespace engine {

namespace {
// Start relies on this order: everything up to kScaleX, and kPath, is cast to Element. A new
// element property must go before kScaleX or be added to that test.
enum Prop {
    kAnchorPos, kWorldPos, kLocalPos, kEuler, kScale, kScaleX, kColor, kImageAlpha, kFade,
    kFloat, kPath, kSequence, kInterval
};
constexpr float kInf = std::numeric_limits<float>::infinity();
// Float time drifts by a few ulps when a driver steps exactly to an event; this
// keeps such a step from leaving a sliver of time and an extra frame behind.
constexpr float kTimeEpsilon = 1e-5f;

// Uniform Catmull-Rom: t = 0 gives p1 and t = 1 gives p2, while p0 and p3 only shape the tangents
// there.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * ((2 * b) + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y), f(p0.z, p1.z, p2.z, p3.z)};
}
}  // namespace

// One slot of the pool, used for a value tween, a path, a sequence or an interval; `prop` decides
// which fields mean anything.
struct TweenManager::Node {
    // Must match the generation in a handle for Resolve to find the node.
    uint32_t gen = 1;
    bool inUse = false;
    int prop = kInterval;
    ObjectId target;
    // `to` is filled at creation but `from` only in Start; the first `comps` entries count.
    float from[4]{}, to[4]{};
    int comps = 0;
    RotateMode rotMode = RotateMode::Fast;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::vector<Vec3> pathPoints, samples;
    // Runs parallel to `samples`: cumLen[k] is the length of the polyline from the first sample to
    // sample k.
    std::vector<float> cumLen;
    int resolution = 10;
    float duration = 0, delay = 0, delayElapsed = 0, elapsed = 0;
    // A negative count repeats without end; loopsDone counts finished passes.
    int loops = 1, loopsDone = 0;
    Ease ease = kDefaultEase;
    // `nested` marks a node that belongs to a sequence: it is not in active_, and it advances and
    // is released through that sequence.
    bool started = false, complete = false, killed = false, nested = false;
    std::function<void()> onStart, onComplete;
    // Slot indices of a sequence's children in playing order; `step` is the one now playing.
    std::vector<uint32_t> steps;
    size_t step = 0;

    bool Done() const { return complete || killed; }
    // Raising `gen` cuts off every handle to the old tween. Clearing the functions also frees what
    // they captured. `prop`, `comps`, `from`, `to` and `resolution` keep old contents, so whoever
    // allocates the slot must set those its kind reads.
    void Reset() {
        inUse = false;
        ++gen;
        target = {};
        getter = nullptr;
        setter = nullptr;
        pathPoints.clear();
        samples.clear();
        cumLen.clear();
        duration = delay = delayElapsed = elapsed = 0;
        loops = 1;
        loopsDone = 0;
        ease = kDefaultEase;
        started = complete = killed = nested = false;
        onStart = nullptr;
        onComplete = nullptr;
        steps.clear();
        step = 0;
        rotMode = RotateMode::Fast;
    }
};

// ----------------------------------------------------------------------------- handles

Tween& Tween::SetEase(Ease ease) {
    // A handle without a manager, or one whose slot was released, makes this and the setters below
    // do nothing, so a chain of calls needs no checks.
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) n->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) n->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops) {
    // Zero becomes one pass. Sequences do not read this count: Advance plays their steps once.
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) n->loops = loops == 0 ? 1 : loops;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) n->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr) n->onComplete = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    if (manager_ && manager_->Resolve(index_, gen_)) manager_->KillNode(index_, complete);
}
// False as soon as the tween has completed or been killed, even while its slot still waits for the
// sweep.
bool Tween::IsActive() const {
    auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    return n && !n->Done();
}
// The length of one pass, without delay or repeats. A sequence keeps no sum of its steps, so it
// gives 0, as a dead handle does.
float Tween::Duration() const {
    auto* n = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    return n ? n->duration : 0.f;
}

// Moves the child from active_ into the steps, so that Update does not advance it twice. A child
// that is dead, from another manager, already nested or the sequence itself is ignored.
Sequence& Sequence::Append(Tween tween) {
    auto* seq = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    auto* child = tween.manager_ == manager_ && manager_ ? manager_->Resolve(tween.index_, tween.gen_) : nullptr;
    if (!seq || !child || child->nested || child == seq) return *this;
    child->nested = true;
    auto& active = manager_->active_;
    // Searched from the back, where a tween just created sits. For a reverse iterator,
    // next(it).base() is the forward iterator to the same element.
    auto it = std::find(active.rbegin(), active.rend(), tween.index_);
    if (it != active.rend()) active.erase(std::next(it).base());
    seq->steps.push_back(tween.index_);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* seq = manager_ ? manager_->Resolve(index_, gen_) : nullptr;
    if (!seq) return *this;
    // The interval never enters active_; the sequence's steps are the only list that holds it, and
    // Release reaches it through them.
    uint32_t idx = manager_->Allocate();
    TweenManager::Node& n = *manager_->nodes_[idx];
    n.prop = kInterval;
    n.duration = std::max(0.f, seconds);
    n.nested = true;
    n.target = seq->target;
    seq = manager_->nodes_[index_].get();
    seq->steps.push_back(idx);
    return *this;
}

// ----------------------------------------------------------------------------- manager

TweenManager::TweenManager() = default;
// Defined here because destroying the unique_ptrs in nodes_ needs the complete Node type.
TweenManager::~TweenManager() = default;

// Example: a handle to slot 3 with generation 1 stops resolving when Release raises the slot to 2,
// even after a new tween takes the slot.
TweenManager::Node* TweenManager::Resolve(uint32_t index, uint32_t gen) const {
    if (index >= nodes_.size()) return nullptr;
    Node* n = nodes_[index].get();
    return n->inUse && n->gen == gen ? n : nullptr;
}

// Nodes sit behind unique_ptr, so a Node pointer held by a caller survives the growth of nodes_
// when a callback creates tweens.
uint32_t TweenManager::Allocate() {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
    } else {
        idx = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(std::make_unique<Node>());
    }
    nodes_[idx]->inUse = true;
    return idx;
}

// The start value is not read here but on the first advance after the delay, so the tween sets out
// from whatever the target holds then.
Tween TweenManager::MakeValue(int property, Object& target, const float* to, int comps, float duration) {
    uint32_t idx = Allocate();
    Node& n = *nodes_[idx];
    n.prop = property;
    n.target = target.Id();
    n.comps = comps;
    std::copy(to, to + comps, n.to);
    n.duration = std::max(0.f, duration);
    active_.push_back(idx);
    return Tween(this, idx, n.gen);
}

Tween TweenManager::AnchorPos(Element& e, Vec2 to, float duration) {
    float v[2] = {to.x, to.y};
    return MakeValue(kAnchorPos, e, v, 2, duration);
}
Tween TweenManager::WorldPos(Element& e, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeValue(kWorldPos, e, v, 3, duration);
}
Tween TweenManager::LocalPos(Element& e, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeValue(kLocalPos, e, v, 3, duration);
}
Tween TweenManager::Rotate(Element& e, Vec3 eulerTo, float duration, RotateMode mode) {
    float v[3] = {eulerTo.x, eulerTo.y, eulerTo.z};
    Tween t = MakeValue(kEuler, e, v, 3, duration);
    nodes_[t.index_]->rotMode = mode;
    return t;
}
Tween TweenManager::Scale(Element& e, Vec3 to, float duration) {
    float v[3] = {to.x, to.y, to.z};
    return MakeValue(kScale, e, v, 3, duration);
}
Tween TweenManager::ScaleX(Element& e, float to, float duration) { return MakeValue(kScaleX, e, &to, 1, duration); }
Tween TweenManager::Color(Image& image, engine::Color to, float duration) {
    float v[4] = {to.r, to.g, to.b, to.a};
    return MakeValue(kColor, image, v, 4, duration);
}
Tween TweenManager::ImageAlpha(Image& image, float to, float duration) {
    return MakeValue(kImageAlpha, image, &to, 1, duration);
}
Tween TweenManager::Fade(FadeGroup& group, float to, float duration) {
    return MakeValue(kFade, group, &to, 1, duration);
}
// `link` only ties the tween to an object's life: once it no longer resolves, neither the getter
// nor the setter is called.
Tween TweenManager::Float(Object& link, std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration) {
    Tween t = MakeValue(kFloat, link, &to, 1, duration);
    Node& n = *nodes_[t.index_];
    n.getter = std::move(getter);
    n.setter = std::move(setter);
    return t;
}
Tween TweenManager::LocalPath(Element& e, std::vector<Vec3> points, float duration, int resolution) {
    // No components: the end points live in pathPoints, and Start puts the element's current
    // position in front of them.
    Tween t = MakeValue(kPath, e, nullptr, 0, duration);
    Node& n = *nodes_[t.index_];
    n.pathPoints = std::move(points);
    n.resolution = std::max(1, resolution);
    return t;
}
Sequence TweenManager::MakeSequence(Object& link) {
    uint32_t idx = Allocate();
    Node& n = *nodes_[idx];
    n.prop = kSequence;
    n.target = link.Id();
    active_.push_back(idx);
    return Sequence(this, idx, n.gen);
}
// A sequence without steps completes in the same advance that uses up its delay, which is when
// `fn` runs. If `link` is gone by then, it does not run.
Sequence TweenManager::Delay(Object& link, float seconds, std::function<void()> fn) {
    Sequence s = MakeSequence(link);
    s.SetDelay(seconds);
    s.OnComplete(std::move(fn));
    return s;
}

// An interval touches no object, so it counts as alive. Without a registry every other kind counts
// as dead.
bool TweenManager::TargetAlive(const Node& n) const {
    if (n.prop == kInterval) return true;
    return registry_ && registry_->Resolve(n.target) != nullptr;
}

// Callers check TargetAlive just before, which is why the casts below are used without a null
// test.
void TweenManager::Start(Node& n) {
    // Set before the callback runs, so that completing the tween from inside OnStart does not
    // start it again.
    n.started = true;
    if (!registry_) registry_ = ObjectRegistry::Current();
    Object* obj = registry_ ? registry_->Resolve(n.target) : nullptr;
    // The property says what the target is: element properties come first in the list.
    auto* e = n.prop <= kScaleX || n.prop == kPath ? static_cast<Element*>(obj) : nullptr;
    switch (n.prop) {
        case kAnchorPos: { Vec2 p = e->AnchoredPosition(); n.from[0] = p.x; n.from[1] = p.y; break; }
        case kWorldPos: { Vec3 p = e->WorldPosition(); n.from[0] = p.x; n.from[1] = p.y; n.from[2] = p.z; break; }
        case kLocalPos: { Vec3 p = e->LocalPosition(); n.from[0] = p.x; n.from[1] = p.y; n.from[2] = p.z; break; }
        case kEuler: {
            Vec3 r = e->LocalEuler();
            n.from[0] = r.x; n.from[1] = r.y; n.from[2] = r.z;
            // Fast replaces the end angle with the start plus the wrapped difference, so `to` no
            // longer holds the caller's numbers. Otherwise the raw numbers are blended: 350 to 10
            // turns back through 340 degrees.
            if (n.rotMode == RotateMode::Fast)
                for (int i = 0; i < 3; ++i) n.to[i] = n.from[i] + WrapDegrees(n.to[i] - n.from[i]);
            break;
        }
        case kScale: { Vec3 s = e->LocalScale(); n.from[0] = s.x; n.from[1] = s.y; n.from[2] = s.z; break; }
        case kScaleX: n.from[0] = e->LocalScale().x; break;
        case kColor: {
            auto* img = static_cast<Image*>(obj);
            n.from[0] = img->color.r; n.from[1] = img->color.g; n.from[2] = img->color.b; n.from[3] = img->color.a;
            break;
        }
        case kImageAlpha: n.from[0] = static_cast<Image*>(obj)->color.a; break;
        case kFade: n.from[0] = static_cast<FadeGroup*>(obj)->alpha; break;
        case kFloat: n.from[0] = n.getter ? n.getter() : 0.f; break;
        // Turns the curve into a polyline with lengths, so Apply can move evenly along it. Two
        // points at resolution 10 make three control points, two segments and 21 samples.
        case kPath: {
            std::vector<Vec3> pts;
            pts.push_back(e->LocalPosition());
            pts.insert(pts.end(), n.pathPoints.begin(), n.pathPoints.end());
            n.samples.clear();
            n.cumLen.clear();
            n.samples.push_back(pts[0]);
            n.cumLen.push_back(0);
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                // The ends have no outer neighbour, so the first and last points are repeated as
                // p0 and p3.
                Vec3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
                Vec3 p3 = pts[i + 2 < pts.size() ? i + 2 : i + 1];
                for (int k = 1; k <= n.resolution; ++k) {
                    // The segment's last sample is its end point exactly, not the curve's rounding of it.
                    Vec3 q = k == n.resolution ? p2 : CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / n.resolution);
                    float len = std::sqrt(SqrDistance(q, n.samples.back()));
                    n.samples.push_back(q);
                    n.cumLen.push_back(n.cumLen.back() + len);
                }
            }
            break;
        }
        default: break;
    }
    if (n.onStart) {
        // A copy runs, so a callback that replaces the stored function does not destroy the one
        // being executed.
        auto fn = n.onStart;
        fn();
    }
}

// Looks the target up again because a callback may have removed it since the last check.
void TweenManager::Apply(Node& n, float p) {
    Object* obj = registry_ ? registry_->Resolve(n.target) : nullptr;
    if (!obj) return;
    float v[4];
    // At the end `to` is written as it is, so the final value carries no rounding from the blend.
    for (int i = 0; i < n.comps; ++i) v[i] = p >= 1 ? n.to[i] : n.from[i] + (n.to[i] - n.from[i]) * p;
    switch (n.prop) {
        case kAnchorPos: static_cast<Element*>(obj)->SetAnchoredPosition({v[0], v[1]}); break;
        case kWorldPos: static_cast<Element*>(obj)->SetWorldPosition({v[0], v[1], v[2]}); break;
        case kLocalPos: static_cast<Element*>(obj)->SetLocalPosition({v[0], v[1], v[2]}); break;
        case kEuler: static_cast<Element*>(obj)->SetLocalEuler({v[0], v[1], v[2]}); break;
        case kScale: static_cast<Element*>(obj)->SetLocalScale({v[0], v[1], v[2]}); break;
        case kScaleX: {
            auto* e = static_cast<Element*>(obj);
            // Only x is animated; y and z are read afresh so that changes others make to them
            // survive.
            Vec3 s = e->LocalScale();
            e->SetLocalScale({v[0], s.y, s.z});
            break;
        }
        case kColor: static_cast<Image*>(obj)->color = {v[0], v[1], v[2], v[3]}; break;
        case kImageAlpha: static_cast<Image*>(obj)->color.a = v[0]; break;
        case kFade: static_cast<FadeGroup*>(obj)->alpha = v[0]; break;
        case kFloat: if (n.setter) n.setter(v[0]); break;
        case kPath: {
            if (n.samples.empty()) break;
            float total = n.cumLen.back();
            Vec3 pos = n.samples.back();
            if (p < 1 && total > 0) {
                float want = total * p;
                // Finds the first sample beyond the wanted distance. With lengths 0, 2, 6 and p =
                // 0.5, `want` is 3, k is 2 and f is 0.25, a quarter of the way along the second
                // piece.
                auto it = std::upper_bound(n.cumLen.begin(), n.cumLen.end(), want);
                size_t k = static_cast<size_t>(it - n.cumLen.begin());
                // An ease value below zero gives a negative distance; it extends the first piece
                // backwards instead of indexing before the array.
                if (k == 0) k = 1;
                if (k >= n.samples.size()) k = n.samples.size() - 1;
                float seg = n.cumLen[k] - n.cumLen[k - 1];
                float f = seg > 0 ? (want - n.cumLen[k - 1]) / seg : 1;
                pos = n.samples[k - 1] + (n.samples[k] - n.samples[k - 1]) * f;
            }
            static_cast<Element*>(obj)->SetLocalPosition(pos);
            break;
        }
        default: break;
    }
}

// Returns the part of `dt` this node did not use, which a sequence gives to its next step. With
// 0.2 seconds left in a step, a `dt` of 0.5 passes on 0.3. `done` is set for a killed node as well
// as a completed one.
float TweenManager::Advance(uint32_t index, float dt, bool& done) {
    Node* n = nodes_[index].get();
    done = false;
    if (n->Done()) { done = true; return dt; }
    if (!TargetAlive(*n)) {
        n->killed = true;
        done = true;
        return dt;
    }
    if (n->delayElapsed < n->delay) {
        float need = n->delay - n->delayElapsed;
        if (dt < need - kTimeEpsilon) {
            n->delayElapsed += dt;
            return 0;
        }
        // Time beyond the delay goes into the tween itself: a delay of 0.1 and a `dt` of 0.25
        // leave 0.15.
        dt = std::max(0.f, dt - need);
        n->delayElapsed = n->delay;
    }
    if (!n->started) {
        Start(*n);
        // OnStart may have killed or completed this very tween.
        if (n->Done()) { done = true; return dt; }
    }
    if (n->prop == kSequence) {
        while (n->step < n->steps.size()) {
            bool stepDone;
            dt = Advance(n->steps[n->step], dt, stepDone);
            // A callback inside the step may have killed this sequence; it must not go on to the
            // next step.
            if (n->killed) { done = true; return dt; }
            if (!stepDone) return 0;
            // The flag is also set when a step is killed through its own handle, which ends the
            // sequence too, without its OnComplete.
            if (nodes_[n->steps[n->step]]->killed) {
                // A step whose target vanished ends the whole sequence quietly.
                n->killed = true;
                done = true;
                return dt;
            }
            ++n->step;
        }
    } else {
        if (n->duration > 0) {
            n->elapsed += dt;
            if (n->loops < 0 && n->elapsed >= n->duration) {
                // Keeps only the position within the current pass, so `elapsed` stays small
                // however long the tween runs.
                n->elapsed = std::fmod(n->elapsed, n->duration);
            } else {
                while (n->elapsed >= n->duration - kTimeEpsilon) {
                    ++n->loopsDone;
                    // Leaves before subtracting the last pass, which the leftover below depends
                    // on. Duration 1, two loops and elapsed 2.3: the first turn leaves 1.3, the
                    // second breaks, and 0.3 is handed on.
                    if (n->loopsDone >= n->loops) break;
                    n->elapsed = std::max(0.f, n->elapsed - n->duration);
                }
            }
            if (n->loops < 0 || n->loopsDone < n->loops) {
                if (n->prop != kInterval) Apply(*n, EaseValue(n->ease, n->elapsed / n->duration));
                return 0;
            }
            dt = std::max(0.f, n->elapsed - n->duration);
        }
        // A zero duration comes straight here, jumps to the end value and uses none of `dt`.
        if (n->prop != kInterval) Apply(*n, 1.0f);
    }
    // Set before the callback, so a Kill from inside OnComplete finds the node done and returns.
    n->complete = true;
    done = true;
    if (n->onComplete) {
        auto fn = std::move(n->onComplete);
        n->onComplete = nullptr;
        fn();
    }
    return dt;
}

// Without `complete` the target keeps its present value and no callback runs. The node is only
// marked; the next Update releases the slot.
void TweenManager::KillNode(uint32_t index, bool complete) {
    registry_ = ObjectRegistry::Current();
    Node* n = nodes_[index].get();
    if (n->Done()) return;
    if (complete && TargetAlive(*n)) {
        // Even a tween that never ran is started first: a path has no samples before that, and
        // OnStart still precedes OnComplete.
        if (!n->started) Start(*n);
        n = nodes_[index].get();
        if (n->prop == kSequence) {
            // Finishes the remaining steps in order, so each writes its end value and runs its own
            // OnComplete before the sequence's.
            for (size_t s = n->step; s < n->steps.size(); ++s) KillNode(n->steps[s], true);
        } else if (n->prop != kInterval) {
            Apply(*n, 1.0f);
        }
        n->complete = true;
        if (n->onComplete) {
            auto fn = std::move(n->onComplete);
            n->onComplete = nullptr;
            fn();
        }
    }
    nodes_[index]->killed = true;
}

void TweenManager::Release(uint32_t index) {
    Node& n = *nodes_[index];
    std::vector<uint32_t> steps;
    // Taken out first because Reset clears the list, and the children can be reached through
    // nothing else.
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
        // Indexed afresh on each turn, since a callback that creates a tween may reallocate
        // active_.
        Advance(active_[i], dt, done);
    }
    updating_ = false;
    size_t w = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        uint32_t idx = active_[i];
        // Closes the gaps in place and keeps the order, so of two tweens writing one property the
        // later in the list still wins.
        if (nodes_[idx]->Done()) Release(idx);
        else active_[w++] = idx;
    }
    active_.resize(w);
}

// Seconds until the delay ends, an OnStart is due or the tween finishes; a sequence answers for
// its current step. Infinity means no event is coming.
float TweenManager::NextEventOf(uint32_t index) const {
    const Node& n = *nodes_[index];
    if (n.Done()) return kInf;
    if (n.delayElapsed < n.delay) return n.delay - n.delayElapsed;
    // A tween starts on its first update after the delay; only an OnStart makes
    // that moment worth a frame of its own.
    if (!n.started && n.onStart) return 0;
    if (n.prop == kSequence) return n.step < n.steps.size() ? NextEventOf(n.steps[n.step]) : 0;
    if (n.loops < 0) return kInf;
    if (n.duration <= 0) return 0;
    // Counts all passes left: duration 2, three loops, one done and 0.5 elapsed give 2 * 2 - 0.5 =
    // 3.5.
    return std::max(0.f, (n.loops - n.loopsDone) * n.duration - n.elapsed);
}

float TweenManager::NextEventIn() const {
    float best = kInf;
    for (uint32_t idx : active_) best = std::min(best, NextEventOf(idx));
    return best;
}

// Nodes that are done but not yet swept are skipped, and a sequence counts as one whatever its
// steps.
size_t TweenManager::ActiveCount() const {
    size_t c = 0;
    for (uint32_t idx : active_)
        if (!nodes_[idx]->Done()) ++c;
    return c;
}

// Runs no callbacks. During an update it only marks the nodes, because the walk still indexes
// active_; the sweep then releases them.
void TweenManager::KillAll() {
    for (uint32_t idx : active_) nodes_[idx]->killed = true;
    if (!updating_) {
        for (uint32_t idx : active_) Release(idx);
        active_.clear();
    }
}

}  // namespace engine
