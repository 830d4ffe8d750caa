/*
 * Forwards each building step to the TweenManager through Apply, passing this handle's id, so the
 * handle holds no timeline of its own; the building calls return what Apply returns, which lets
 * them be chained.
 */
#include "engine/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Append(_id, tween.Id()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Join(_id, tween.Id()); });
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    return Apply([&](TweenManager& m) { m.Insert(_id, seconds, tween.Id()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return Apply([&](TweenManager& m) { m.AppendInterval(_id, seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    return Apply([&](TweenManager& m) { m.AppendCallback(_id, std::move(f)); });
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> f) {
    return Apply([&](TweenManager& m) { m.InsertCallback(_id, seconds, std::move(f)); });
}

// Also 0 when there is no current manager, so a zero length does not prove that the timeline is
// empty.
float Sequence::Duration() const {
    TweenManager* m = TweenManager::Current();
    return m ? m->Duration(_id) : 0.0f;
}

} // namespace engine
