// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tweens and sequences.
//
// The TweenManager owns every tween; callers hold small handles (Tween, Sequence)
// that configure it fluently and can kill it. A killed or finished tween's handle
// is inert: every call on it does nothing.
//
// Contract, in the order things happen to one tween:
//  - It is created playing; its first update comes in the frame after it was made
//    (a tween made inside a callback starts on the next update).
//  - Its delay passes; then it "starts": start values are read from the target,
//    OnStart runs, and it advances. A tween of duration 0 completes on the update
//    after its delay.
//  - On finishing it writes the exact end value and runs OnComplete. Loops restart
//    from the start value; -1 loops forever (and never completes).
//  - Every tween is linked to an object (its target, or the owner given when
//    making a sequence or a float tween). When that object is gone, the tween stops
//    quietly: no value is written and no callback runs. This is what keeps a scene
//    change in the middle of an animation from reaching freed memory.
//  - Time handed to a step that it did not use goes on to the next step of its
//    sequence, so a long frame finishes several steps exactly.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ease.h"

namespace engine {

class Element;
class Image;
class FadeGroup;
class TweenManager;
struct TweenProperty;  // one animated property: how its start is read and a value written

enum class RotateMode {
    Fast,           // the shortest way to the target angles
    FastBeyond360,  // straight to the target value, so 0 -> 360 is a full turn
};

class Tween {
public:
    Tween() = default;
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Number of plays; -1 repeats forever. Each loop restarts from the start value.
    Tween& SetLoops(int loops);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // Stops the tween. With complete, it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsNull() const { return manager_ == nullptr; }
    float Duration() const;

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* m, uint32_t index, uint32_t gen) : manager_(m), index_(index), gen_(gen) {}
    // Runs fn on the tween's node while the handle is live.
    template <typename Fn>
    Tween& Edit(Fn&& fn);
    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

// Steps played one after the other. An empty sequence with a delay is a timer.
// Steps are appended before the sequence starts; appending to a sequence that has
// started, is a step of another or is gone, appending a tween that has started, is
// already a step or is gone, and appending a sequence inside itself are mistakes:
// each is reported as a broken rule (check.h) and the sequence stays as it was.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }

private:
    friend class TweenManager;
    Sequence(TweenManager* m, uint32_t index, uint32_t gen) : Tween(m, index, gen) {}
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    // --- Makers. Each returns a playing tween. ----------------------------------
    Tween AnchorPos(Element& e, Vec2 to, float duration);
    Tween WorldPos(Element& e, Vec3 to, float duration);
    Tween LocalPos(Element& e, Vec3 to, float duration);
    Tween Rotate(Element& e, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
    Tween Scale(Element& e, Vec3 to, float duration);
    Tween Scale(Element& e, float uniform, float duration) { return Scale(e, {uniform, uniform, uniform}, duration); }
    Tween ScaleX(Element& e, float to, float duration);
    Tween Color(Image& image, engine::Color to, float duration);
    Tween ImageAlpha(Image& image, float to, float duration);
    Tween Fade(FadeGroup& group, float to, float duration);
    Tween Float(Object& link, std::function<float()> getter, std::function<void(float)> setter,
                float to, float duration);
    // Local position through `points` (after the current position) on a Catmull-Rom
    // curve; `resolution` samples per segment keep the speed even.
    Tween LocalPath(Element& e, std::vector<Vec3> points, float duration, int resolution = 10);
    Sequence MakeSequence(Object& link);
    // A timer: runs `fn` after `seconds`.
    Sequence Delay(Object& link, float seconds, std::function<void()> fn);

    // --- Frame loop ------------------------------------------------------------------
    void Update(float dt);
    // Seconds until the next moment at which a tween starts, finishes a step or
    // completes (infinity when nothing is scheduled). Endless loops do not count.
    float NextEventIn() const;
    size_t ActiveCount() const;
    // Stops everything quietly.
    void KillAll();

private:
    friend class Tween;
    friend class Sequence;
    struct Node;
    Node* Resolve(uint32_t index, uint32_t gen) const;
    uint32_t Allocate();
    enum class Progress { Running, Finished, Stopped };
    Tween MakeValue(const TweenProperty& property, Object& target, std::initializer_list<float> to,
                    float duration);
    // Advances one tween by dt; returns the time it did not use. `done`: it ended.
    float Advance(uint32_t index, float dt, bool& done);
    // The steps of Advance: the delay passes (false while it has not), a sequence's
    // steps play, a value moves.
    bool PassDelay(Node& n, float& dt);
    Progress AdvanceSteps(Node& n, float& dt);
    Progress AdvanceValue(Node& n, float& dt);
    void Complete(Node& n);
    void Start(Node& n);
    void Apply(Node& n, float progress);
    // The sequence's node while steps may still be appended to it; otherwise reports
    // why as a broken rule naming `call`, and returns null.
    static Node* OpenSequence(const Sequence& s, const char* call);
    bool TargetAlive(const Node& n) const;
    float NextEventOf(uint32_t index) const;
    void Release(uint32_t index);
    void KillNode(uint32_t index, bool complete);

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level tweens in creation order
    bool updating_ = false;
    ObjectRegistry* registry_ = nullptr;  // the engine's, cached for the update
};

}  // namespace engine
