#pragma once
// A handle to a running tween: the slot index and generation in the world's tween pool.
// It is small, copyable and safe to keep after the tween has ended (every call then does
// nothing and the queries answer false), so a component may hold one to stop its last
// animation before starting the next:
//
//     _tween.Kill();
//     _tween = engine::Tweens::Scale(transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
//
// Settings are made right after creation, in the same frame: a tween first moves in the
// tween pass of the frame it was made in (or the next one, when made during that pass),
// and reads its start values only when it starts, after its delay.
#include "engine/TweenManager.h"

#include <functional>
#include <utility>

namespace engine {

// What tweens and sequences share. Each setter returns the handle for chaining.
template <class Self> class TweenControl {
public:
    // Seconds before it starts; only the first pass waits.
    Self& SetDelay(float seconds) {
        return Apply([&](TweenManager& m) { m.SetDelay(_id, seconds); });
    }
    // Number of passes; -1 plays forever (and never completes). Yoyo passes alternate direction,
    // so SetLoops(2, LoopType::Yoyo) goes there and back.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Apply([&](TweenManager& m) { m.SetLoops(_id, count, type); });
    }
    // Runs on real time, untouched by the time scale (dialogs while the game is paused).
    Self& SetUnscaled(bool unscaled = true) {
        return Apply([&](TweenManager& m) { m.SetUnscaled(_id, unscaled); });
    }
    // Binds a number tween or a sequence to an object: it ends when the object is destroyed and
    // is found by Tweens::Kill(object). Tweens of transforms and To() are bound already.
    Self& SetTarget(const Object& target) {
        return Apply([&](TweenManager& m) { m.SetTarget(_id, target); });
    }
    // When the delay is over and the start values have been read.
    Self& OnStart(std::function<void()> f) {
        return Apply([&](TweenManager& m) { m.SetOnStart(_id, std::move(f)); });
    }
    // After every step that wrote a value.
    Self& OnUpdate(std::function<void()> f) {
        return Apply([&](TweenManager& m) { m.SetOnUpdate(_id, std::move(f)); });
    }
    // Once, at the real end (after the last loop); never for an endless tween, nor after a kill
    // without completing.
    Self& OnComplete(std::function<void()> f) {
        return Apply([&](TweenManager& m) { m.SetOnComplete(_id, std::move(f)); });
    }
    Self& Pause() {
        return Apply([&](TweenManager& m) { m.SetPaused(_id, true); });
    }
    Self& Play() {
        return Apply([&](TweenManager& m) { m.SetPaused(_id, false); });
    }

    // Ends it now. Completing jumps to the end value and fires OnComplete (an endless tween
    // has no end and is only stopped).
    void Kill(bool complete = false) const {
        if (TweenManager* m = TweenManager::Current()) m->Kill(_id, complete);
    }
    // Not yet ended (waiting out its delay and paused count as active).
    bool IsActive() const {
        TweenManager* m = TweenManager::Current();
        return m && m->IsActive(_id);
    }
    // Active and not paused.
    bool IsPlaying() const {
        TweenManager* m = TweenManager::Current();
        return m && m->IsPlaying(_id);
    }
    TweenId Id() const { return _id; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : _id(id) {}
    template <class F> Self& Apply(F&& f) {
        if (TweenManager* m = TweenManager::Current()) f(*m);
        return static_cast<Self&>(*this);
    }

    TweenId _id;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControl(id) {}

    Tween& SetEase(Ease ease);
    // The end value is added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
};

} // namespace engine
