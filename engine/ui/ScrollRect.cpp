/*
 * Moves a content rectangle behind a view by drag, wheel, timed glide, inertia or spring.
 * GetBounds measures both rectangles in the space of Content's parent, and CalculateOffset tells
 * how far the content must shift to respect its ends. During a drag the handlers place the content
 * while LateUpdate derives a velocity from the motion; once the finger lifts, LateUpdate lets that
 * velocity decay or springs the content back. A running glide bypasses this physics, and a drag
 * that starts here or a wheel step cancels it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

SKYVANE_REGISTER_COMPONENT(ScrollRect);

void ScrollRect::Visit(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Viewport", Viewport);
    v.Field("Horizontal", Horizontal);
    v.Field("Vertical", Vertical);
    v.Field("MovementType", MovementType);
    v.Field("Elasticity", Elasticity);
    v.Field("Inertia", Inertia);
    v.Field("DecelerationRate", DecelerationRate);
    v.Field("ScrollSensitivity", ScrollSensitivity);
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

bool ScrollRect::GetBounds(Bounds& view, Bounds& content) {
    RectTransform* c = Content.Get();
    RectTransform* v = ViewRect();
    if (!c || !v) return false;
    const Transform* space = c->transform().Parent();
    auto toSpace = [&](const glm::vec3& w) {
        glm::vec3 p = space ? space->InverseTransformPoint(w) : w;
        return glm::vec2(p.x, p.y);
    };
    auto bounds = [&](RectTransform* rt) {
        glm::vec3 corners[4];
        rt->GetWorldCorners(corners);
        // Starts inside out, so the first corner replaces both ends. Using all four corners gives
        // an upright box even for a turned element.
        Bounds b{glm::vec2(1e30f), glm::vec2(-1e30f)};
        for (auto& w : corners) {
            glm::vec2 p = toSpace(w);
            b.Min = glm::min(b.Min, p);
            b.Max = glm::max(b.Max, p);
        }
        return b;
    };
    view = bounds(v);
    content = bounds(c);
    // Content smaller than the view behaves as if it filled it, resting at its pivot's side.
    glm::vec2 excess = view.Size() - content.Size();
    glm::vec2 pivot = c->Pivot();
    for (int i = 0; i < 2; ++i) {
        if (excess[i] <= 0.0f) continue;
        // The missing length is shared out by the pivot. Content 400 tall in a view of 600 with
        // pivot y 1 gets all 200 added at the bottom, so it rests at the top.
        content.Min[i] -= excess[i] * pivot[i];
        content.Max[i] += excess[i] * (1.0f - pivot[i]);
    }
    return true;
}

// Returns the correction to add to a planned move of delta, which has not been made yet. With the
// view from 0 to 300 and the content about to span 40 to 540, there is a gap of 40 on the left and
// x becomes -40. An axis that does not scroll gets 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (MovementType == ScrollMovement::Unrestricted) return offset;
    Bounds view, content;
    if (!GetBounds(view, content)) return offset;
    glm::vec2 min = content.Min + delta, max = content.Max + delta;
    if (Horizontal) {
        if (min.x > view.Min.x)
            offset.x = view.Min.x - min.x;
        else if (max.x < view.Max.x)
            offset.x = view.Max.x - max.x;
    }
    if (Vertical) {
        // The top wins when the content is shorter than the view: lists start at their top.
        if (max.y < view.Max.y)
            offset.y = view.Max.y - max.y;
        else if (min.y > view.Min.y)
            offset.y = view.Min.y - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows ever more slowly and stays below viewSize. In a view of 500, pulling 100
    // too far yields about 50 and pulling 1000 yields about 262.
    float d = (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -d : d;
}

// At 0 the lower or left edges of content and view meet, at 1 the upper or right ones, so a
// vertical list is at its top at 1. Content of 1000 in a view of 400 hides 600; starting 150
// before the view gives 0.25.
glm::vec2 ScrollRect::NormalizedPosition() {
    Bounds view, content;
    if (!GetBounds(view, content)) return glm::vec2(0.0f);
    glm::vec2 out(0.0f);
    for (int i = 0; i < 2; ++i) {
        float hidden = content.Size()[i] - view.Size()[i];
        // With nothing hidden the division would blow up, so the answer is just one end or the
        // other.
        if (hidden <= 0.001f)
            out[i] = view.Min[i] > content.Min[i] + 0.001f ? 1.0f : 0.0f;
        else
            out[i] = (view.Min[i] - content.Min[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedPositionAxis(p.x, 0);
    SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    Bounds view, content;
    if (!GetBounds(view, content)) return;
    RectTransform* c = Content.Get();
    float hidden = content.Size()[axis] - view.Size()[axis];
    // NormalizedPosition turned around: 0.25 with 600 hidden puts the content's start 150 before
    // the view's. The value is not clamped here.
    float contentMin = view.Min[axis] - value * hidden;
    glm::vec2 anchored = c->AnchoredPosition();
    float next = anchored[axis] + contentMin - content.Min[axis];
    if (std::abs(next - anchored[axis]) > 0.001f) {
        anchored[axis] = next;
        c->SetAnchoredPosition(anchored);
        OnValueChanged.Invoke(NormalizedPosition());
    }
    // Leftover speed would carry the content away from the requested position on the next frame.
    _velocity[axis] = 0.0f;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
    RectTransform* c = Content.Get();
    if (!c) return;
    glm::vec2 now = c->AnchoredPosition();
    if (!Horizontal) p.x = now.x;
    if (!Vertical) p.y = now.y;
    // Listeners hear only of real moves, so callers may pass an unchanged position every frame.
    if (p == now) return;
    c->SetAnchoredPosition(p);
    OnValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::ScrollTo(glm::vec2 normalized, float seconds) {
    _velocity = glm::vec2(0.0f);
    // Without a duration the jump happens now, which also avoids dividing by a zero glide length
    // later.
    if (seconds <= 0.0f) {
        _gliding = false;
        SetNormalizedPosition(normalized);
        return;
    }
    _gliding = true;
    _glideFrom = NormalizedPosition();
    _glideTo = normalized;
    _glideTime = 0.0f;
    _glideLength = seconds;
}

void ScrollRect::ScrollToChild(RectTransform& child, float seconds) {
    RectTransform* c = Content.Get();
    if (!c || !child.transform().IsChildOf(&c->transform())) return;
    Bounds view, content;
    if (!GetBounds(view, content)) return;
    const Transform* space = c->transform().Parent();
    glm::vec3 corners[4];
    child.GetWorldCorners(corners);
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (auto& w : corners) {
        glm::vec3 p = space ? space->InverseTransformPoint(w) : w;
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    // The content shift that brings the child inside the view, the shortest way.
    glm::vec2 shift(0.0f);
    for (int i = 0; i < 2; ++i) {
        // A child larger than the view, or one starting before it, is lined up with the view's
        // lower or left edge. Otherwise one past the far edge moves just enough: a view from 0 to
        // 400 and a child from 500 to 600 give a shift of -200.
        if (hi[i] - lo[i] > view.Size()[i] || lo[i] < view.Min[i])
            shift[i] = view.Min[i] - lo[i];
        else if (hi[i] > view.Max[i])
            shift[i] = view.Max[i] - hi[i];
    }
    if (!Horizontal) shift.x = 0.0f;
    if (!Vertical) shift.y = 0.0f;
    // As a normalized target, so the ends clamp it.
    glm::vec2 target = NormalizedPosition();
    for (int i = 0; i < 2; ++i) {
        float hidden = content.Size()[i] - view.Size()[i];
        // An axis that needs no shift keeps its present value. With 600 hidden, the view at 0, the
        // content at -100 and a shift of -200, the target is 300 / 600 = 0.5.
        if (hidden > 0.001f && shift[i] != 0.0f)
            target[i] = std::clamp((view.Min[i] - (content.Min[i] + shift[i])) / hidden, 0.0f, 1.0f);
    }
    ScrollTo(target, seconds);
}

void ScrollRect::StopMovement() {
    _velocity = glm::vec2(0.0f);
    _gliding = false;
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& out) const {
    RectTransform* c = Content.Get();
    Canvas* canvas = GetGameObject() ? Canvas::Find(gameObject()) : nullptr;
    if (!c || !canvas) return false;
    // The parent's space stands still while the content moves, so the list's own motion does not
    // feed back into the cursor reading.
    const Transform* space = c->transform().Parent();
    if (!space) return false;
    out = canvas->ScreenToLocal(*space, data.Position);
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A finger on a gliding list stops it.
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = Content.Get();
    // A second finger cannot take over a running drag.
    if (!c || _dragging) return;
    // A drag across the only direction this list moves belongs to a scroller around it (a
    // vertical list inside a paged horizontal strip): it is handed over for good.
    const glm::vec2 move = data.Position - data.PressPosition;
    // On an exact diagonal both tests pass and this list keeps the drag. For a vertical list a
    // move of (30, 10) is not along it.
    const bool along = (Horizontal && std::abs(move.x) >= std::abs(move.y)) ||
                       (Vertical && std::abs(move.y) >= std::abs(move.x));
    if (!along)
        if (Transform* parent = transform().Parent())
            if (GameObject* outer = GetEventHandler<IDragHandler>(&parent->gameObject())) {
                data.PointerDrag = outer;
                // The outer handler joins in the middle of the gesture, so it gets the initialize
                // call before the begin call.
                ExecuteEvent<IInitializePotentialDragHandler>(
                    outer, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
                ExecuteEvent<IBeginDragHandler>(outer, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                return;
            }
    // From where the finger went down, so the list stays under the finger (the few units
    // before the drag threshold are not lost).
    PointerEventData start = data;
    start.Position = data.PressPosition;
    if (!LocalCursor(start, _pointerStart)) return;
    _contentStart = c->AnchoredPosition();
    _dragging = true;
    _dragPointer = data.PointerId;
    _gliding = false;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = Content.Get();
    if (!_dragging || data.PointerId != _dragPointer || !c) return;
    glm::vec2 cursor;
    if (!LocalCursor(data, cursor)) return;
    // Taken from the start of the drag rather than added up per event, so rounding and limited
    // moves do not pile up.
    glm::vec2 position = _contentStart + (cursor - _pointerStart);
    glm::vec2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    // The offset has already brought the position back to the end; this gives part of the pull
    // back. Pulled 100 past the end of a view of 500, the offset is -100 and the content rests
    // about 50 beyond.
    if (MovementType == ScrollMovement::Elastic) {
        Bounds view, content;
        if (GetBounds(view, content)) {
            if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.Size().x);
            if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.Size().y);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // The velocity is left alone here, so LateUpdate can carry the motion on.
    if (data.PointerId != _dragPointer) return;
    _dragging = false;
    _dragPointer = -2;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = Content.Get();
    if (!c) return;
    glm::vec2 delta = data.Delta;
    // With y pointing up, a positive wheel delta now moves the content down and shows what lies
    // above.
    delta.y = -delta.y;
    if (Vertical && !Horizontal) {
        // A list with one direction follows the stronger wheel axis, so a sideways wheel still
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (Horizontal && !Vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    glm::vec2 position = c->AnchoredPosition() + delta * ScrollSensitivity;
    // Only Clamped is held at the ends here; an Elastic list may pass them and is pulled back by
    // the spring in LateUpdate.
    if (MovementType == ScrollMovement::Clamped)
        position += CalculateOffset(position - c->AnchoredPosition());
    _gliding = false;
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    if (_gliding) {
        _glideTime += dt;
        float t = _glideLength > 0.0f ? std::min(1.0f, _glideTime / _glideLength) : 1.0f;
        // Eases in and out: a quarter of the time covers about 16% of the way, half the time
        // covers 50%.
        float s = t * t * (3.0f - 2.0f * t);
        SetNormalizedPosition(_glideFrom + (_glideTo - _glideFrom) * s);
        if (t >= 1.0f) _gliding = false;
        // Kept current during a glide, so a drag that follows does not read the glide's distance
        // as finger speed.
        _prevPosition = c->AnchoredPosition();
        _havePrev = true;
        return;
    }
    // A zero move asks how far the content is out of bounds right now.
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || _velocity != glm::vec2(0.0f))) {
        glm::vec2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (MovementType == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                // A critically damped spring back to the end.
                float speed = _velocity[axis];
                // Keeps the division below finite when Elasticity is 0.
                float smooth = std::max(0.0001f, Elasticity);
                float omega = 2.0f / smooth;
                float x = omega * dt;
                float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -offset[axis];
                float temp = (speed + omega * change) * dt;
                speed = (speed - omega * temp) * e;
                float target = position[axis] + offset[axis];
                float next = target + (change + temp) * e;
                // Never overshoot the end.
                if ((target - position[axis] > 0.0f) == (next > target)) {
                    next = target;
                    speed = 0.0f;
                }
                position[axis] = next;
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                _velocity[axis] = speed;
            } else if (Inertia) {
                // Raising the rate to dt makes it the share of speed left after one second,
                // whatever the frame rate. At a rate of 0.1, a speed of 1000 is about 316 after
                // half a second.
                _velocity[axis] *= std::pow(DecelerationRate, dt);
                // Decay alone never reaches zero; the cut-off lets a resting list skip this block.
                if (std::abs(_velocity[axis]) < 1.0f) _velocity[axis] = 0.0f;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0.0f;
            }
        }
        if (MovementType == ScrollMovement::Clamped) {
            // Inertia may have carried the new position past an end, so it is checked again before
            // being applied.
            offset = CalculateOffset(position - c->AnchoredPosition());
            position += offset;
        }
        SetContentPosition(position);
    }
    if (_dragging && Inertia && dt > 0.0f && _havePrev) {
        glm::vec2 v = (c->AnchoredPosition() - _prevPosition) / dt;
        // Blending evens out uneven finger samples: a frame of 0.016 s takes 16% of the new speed,
        // and the cap stops a long frame from overshooting it.
        _velocity = glm::mix(_velocity, v, std::min(1.0f, dt * 10.0f));
    }
    _prevPosition = c->AnchoredPosition();
    _havePrev = true;
}

void ScrollRect::OnDisable() {
    // The end of the drag may not arrive while disabled, and a stale flag would block the next
    // drag.
    _dragging = false;
    _dragPointer = -2;
    _velocity = glm::vec2(0.0f);
    _gliding = false;
}

} // namespace engine
