/*
 * Lays pages side by side in a strip, moves the strip with a drag and eases it to the current page
 * afterwards. Relayout stores the page width and count that RestingX, dragging and easing read, so
 * it must run before them; Start does so, and LateUpdate repeats it when either value no longer
 * matches. OnBeginDrag records where cursor and strip were, OnDrag offsets from there, and
 * OnEndDrag picks the page LateUpdate then eases to.
 */
#include "engine/ui/PageScroller.h"

#include "engine/Content.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

SKYVANE_REGISTER_COMPONENT(PageScroller);

void PageScroller::Visit(FieldVisitor& v) {
    v.Field("Content", Content);
    v.Field("Viewport", Viewport);
    v.Field("StartPage", StartPage);
    v.Field("Speed", Speed);
    v.Field("SwipeThreshold", SwipeThreshold);
    v.Field("SizePages", SizePages);
}

RectTransform* PageScroller::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetGameObject() ? GetGameObject()->GetComponent<RectTransform>() : nullptr;
}

void PageScroller::CollectPages(std::vector<RectTransform*>& out) const {
    out.clear();
    RectTransform* c = Content.Get();
    if (!c) return;
    for (Transform* t : c->transform().Children()) {
        GameObject& g = t->gameObject();
        // Inactive children take no slot, so a page index can differ from the child index.
        if (!g.ActiveSelf()) continue;
        if (auto* rt = g.GetComponent<RectTransform>()) out.push_back(rt);
    }
}

int PageScroller::PageCount() {
    std::vector<RectTransform*> pages;
    CollectPages(pages);
    return static_cast<int>(pages.size());
}

float PageScroller::RestingX(int page) const {
    // Three pages of 720 rest at 720, 0 and -720; four rest at 1440, 720, 0 and -720.
    return -_pageWidth * static_cast<float>(page - _pageCount / 2);
}

void PageScroller::Relayout() {
    RectTransform* view = ViewRect();
    std::vector<RectTransform*> pages;
    CollectPages(pages);
    _pageCount = static_cast<int>(pages.size());
    _pageWidth = view ? view->GetRect().Width : 0.0f;
    for (int i = 0; i < _pageCount; ++i) {
        RectTransform* p = pages[static_cast<size_t>(i)];
        glm::vec2 amin = p->AnchorMin(), amax = p->AnchorMax();
        // Both x anchors go to the middle, so the x set below is a distance from the strip's
        // centre. The vertical anchors stay as they are.
        amin.x = amax.x = 0.5f;
        p->SetAnchors(amin, amax);
        p->SetPivot({0.5f, p->Pivot().y});
        // Comes after SetAnchors, because the size delta it works out depends on the anchors.
        if (SizePages) p->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _pageWidth);
        glm::vec2 pos = p->AnchoredPosition();
        pos.x = _pageWidth * static_cast<float>(i - _pageCount / 2);
        p->SetAnchoredPosition(pos);
    }
    // The inner max keeps the range valid with no pages, where the upper bound would otherwise be
    // -1.
    _page = std::clamp(_page, 0, std::max(0, _pageCount - 1));
}

void PageScroller::Start() {
    _page = StartPage;
    Relayout();
    if (RectTransform* c = Content.Get()) c->SetAnchoredPosition({RestingX(_page), c->AnchoredPosition().y});
    _started = true;
}

void PageScroller::SetPage(int page, bool instant) {
    if (!_started) {
        // Start copies StartPage into _page, so a page chosen earlier has to be stored there too
        // or it would be lost.
        StartPage = page;
        _page = page;
    }
    Relayout();
    _page = std::clamp(page, 0, std::max(0, _pageCount - 1));
    if (instant)
        if (RectTransform* c = Content.Get())
            c->SetAnchoredPosition({RestingX(_page), c->AnchoredPosition().y});
    OnPageChanged.Invoke(_page);
}

void PageScroller::LateUpdate() {
    RectTransform* c = Content.Get();
    RectTransform* view = ViewRect();
    if (!c || !view) return;
    if (view->GetRect().Width != _pageWidth || PageCount() != _pageCount) Relayout();
    // Easing while a finger holds the strip would pull it away from the finger.
    if (_dragging) return;
    glm::vec2 pos = c->AnchoredPosition();
    float target = RestingX(_page);
    if (pos.x == target) return;
    // At Speed 8 a frame of 0.016 s closes 12.8% of the gap. The cap at 1 makes a long frame land
    // on the target instead of passing it.
    float k = std::min(1.0f, Time::unscaledDeltaTime() * Speed);
    pos.x += (target - pos.x) * k;
    // Closing a fraction of the gap never quite ends it, so the last hundredth is snapped and
    // later frames return early.
    if (std::abs(target - pos.x) < 0.01f) pos.x = target;
    c->SetAnchoredPosition(pos);
}

void PageScroller::OnDisable() {
    _dragging = false;
    _dragPointer = -2;
}

bool PageScroller::LocalCursor(const PointerEventData& data, float& x) const {
    RectTransform* c = Content.Get();
    Canvas* canvas = GetGameObject() ? Canvas::Find(gameObject()) : nullptr;
    if (!c || !canvas || !c->transform().Parent()) return false;
    // Measured in the space of the strip's parent, which stays put while the strip moves; the
    // strip's own space would shift with each drag step.
    x = canvas->ScreenToLocal(*c->transform().Parent(), data.Position).x;
    return true;
}

void PageScroller::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = Content.Get();
    PointerEventData start = data;
    // Starting from the press position counts the distance covered before the drag was recognised.
    start.Position = data.PressPosition;
    if (!c || _dragging || !LocalCursor(start, _startCursor)) return;
    _dragging = true;
    _dragPointer = data.PointerId;
    _startStrip = c->AnchoredPosition().x;
    _startScreen = data.PressPosition;
}

void PageScroller::OnDrag(PointerEventData& data) {
    RectTransform* c = Content.Get();
    float cursor;
    if (!_dragging || data.PointerId != _dragPointer || !c || !LocalCursor(data, cursor)) return;
    float x = _startStrip + (cursor - _startCursor);
    // Never past the first or the last page.
    float lo = RestingX(std::max(0, _pageCount - 1)), hi = RestingX(0);
    // RestingX falls as the page number rises, so the last page gives the lower bound: -720 to 720
    // for three pages of 720.
    x = std::clamp(x, lo, hi);
    c->SetAnchoredPosition({x, c->AnchoredPosition().y});
}

void PageScroller::OnEndDrag(PointerEventData& data) {
    if (!_dragging || data.PointerId != _dragPointer) return;
    _dragging = false;
    _dragPointer = -2;
    float screenWidth = std::max(1.0f, Screen::Size().x);
    // Positive when the finger went left, which turns to the next page. From 800 to 600 on a
    // screen 1080 wide gives 0.185, above the default threshold of about 0.094.
    float d = (_startScreen.x - data.Position.x) / screenWidth;
    if (std::abs(d) > SwipeThreshold)
        _page = std::clamp(_page + (d < 0.0f ? -1 : 1), 0, std::max(0, _pageCount - 1));
    OnPageChanged.Invoke(_page);
}

} // namespace engine
