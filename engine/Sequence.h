#pragma once
// A handle to a sequence: a timeline of tweens and callbacks played as one. Tweens added to
// it stop playing on their own; the sequence drives them (their own unscaled and pause
// settings no longer count, their ease, delay and finite loops do). Build it in the frame it
// is made; once it plays, nothing more can be added.
//
//     engine::Tweens::NewSequence()
//         .Append(engine::Tweens::LocalMoveY(t, 30.0f, 0.25f))
//         .Join(engine::Tweens::Scale(t, 1.1f, 0.25f))
//         .Append(engine::Tweens::LocalMoveY(t, 0.0f, 0.25f).SetEase(engine::Ease::OutBounce))
//         .AppendInterval(0.5f)
//         .SetLoops(-1)
//         .SetTarget(t.gameObject());
//
// A restarting pass returns every tween to its start value first. Callbacks fire whenever
// play passes their time, in either direction (a yoyo pass plays the timeline backwards).
// Completing a sequence (Kill(true)) plays the rest of it at once, callbacks included.
#include "engine/Tween.h"

namespace engine {

class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControl(id) {}

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the entry added last.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float seconds, std::function<void()> f);

    // Length of one pass of the timeline.
    float Duration() const;
};

} // namespace engine
