// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ExpertJob<T>: one expert decision (or review) worked out on a worker thread, so the
// frame that asks for it never waits on the sampling: a trump or trade decision
// samples for several frames' worth of time.
//
// The work is given copies of what it decides from (a seat's view, hand values) and
// touches no scene object, so the worker reads nothing the main thread may change or
// free. Its answer is taken on the main thread: Await checks at once and then on a
// short timer of the owner's, which keeps the frame loop awake (the window sleeps
// when nothing is scheduled) and goes stale with the owner. A job started again while
// its work still runs drops that answer without waiting for it. A job destroyed while
// work runs (the scene closed mid-decision) waits for the work to end: the future of
// std::async joins, and the work writes only into its own result.
//
// onMainThread (headless runs on the virtual clock): the work runs inside Start, so
// when the answer is applied does not depend on how fast a worker happens to be. The
// answer is the same either way: the decisions are pure functions of their inputs.
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace game {

template <typename T>
class ExpertJob {
  public:
    // How often a waiting owner looks for the answer (seconds of game time).
    static constexpr float kPollInterval = 0.004f;

    // Starts the work; the answer of work still running is dropped.
    void Start(std::function<T()> work, bool onMainThread) {
        std::erase_if(dropped_, [](const std::future<T>& f) {
            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        // Destroying its future would wait for the work: it is kept until it is over.
        if (future_.valid()) dropped_.push_back(std::move(future_));
        ++started_;
        if (onMainThread) {
            std::promise<T> done;
            done.set_value(work());
            future_ = done.get_future();
        } else {
            future_ = std::async(std::launch::async, std::move(work));
        }
    }
    bool Pending() const { return future_.valid(); }
    // The answer once it is in (the job is then empty again); nothing while it is
    // still being worked out or when nothing was started.
    std::optional<T> TakeIfReady() {
        if (!future_.valid() ||
            future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        return future_.get();
    }
    // Runs `then` with the answer on the main thread: now when it is in, else on the
    // first poll of `owner`'s timer that finds it. Nothing runs once the owner is gone,
    // nor for work whose answer was dropped by a later Start.
    void Await(engine::Object& owner, std::function<void(T)> then) { Poll(owner, started_, std::move(then)); }

  private:
    void Poll(engine::Object& owner, unsigned long work, std::function<void(T)> then) {
        if (work != started_) return;  // that answer was dropped
        if (std::optional<T> answer = TakeIfReady()) {
            then(std::move(*answer));
            return;
        }
        if (!future_.valid()) {
            // Nobody would ever answer: said, rather than a seat that waits in silence.
            engine::Log::Error("ExpertJob: an answer was awaited that nothing works out");
            return;
        }
        engine::Tweens().Delay(owner, kPollInterval, [this, &owner, work, then = std::move(then)]() mutable {
            Poll(owner, work, std::move(then));
        });
    }

    std::future<T> future_;
    unsigned long started_ = 0;
    std::vector<std::future<T>> dropped_;
};

}  // namespace game
