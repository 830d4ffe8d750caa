#pragma once
// The paged horizontal scroller of the home screens: a strip (Content) of pages side by side,
// each one viewport wide. The strip follows the finger while dragged (never past the first
// or last page); when the finger lifts, a swipe longer than SwipeThreshold of the screen's
// width turns one page, a shorter one stays; the strip then eases to the page, closing
// Speed x frame time of the gap each frame.
//
// Pages are the active children of Content, placed left to right around the strip's centre
// (page i at x = width x (i - count / 2), integer division), so the strip rests at minus the
// page's x. Content should be anchored at the viewport's centre.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class PageScroller : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    SKYVANE_COMPONENT(PageScroller)
public:
    Ref<RectTransform> Content;
    // Empty: this object's own rectangle; its width is the page width.
    Ref<RectTransform> Viewport;
    int StartPage = 0;
    float Speed = 8.0f;
    // Fraction of the screen's width a swipe must cover to turn a page (15 of 159).
    float SwipeThreshold = 15.0f / 159.0f;
    // Give every page the viewport's width.
    bool SizePages = true;

    // After a drag ends (whether or not the page changed) and after SetPage.
    UiEvent<int> OnPageChanged;

    void Visit(FieldVisitor& v) override;

    int CurrentPage() const { return _page; }
    int PageCount();
    // Turns to a page (clamped); `instant` skips the easing.
    void SetPage(int page, bool instant = false);
    float PageWidth() const { return _pageWidth; }
    // Strip x at which page `i` is centred.
    float RestingX(int page) const;
    bool IsDragging() const { return _dragging; }

    // Places the pages again (after adding or removing one, or a screen change).
    void Relayout();

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    RectTransform* ViewRect() const;
    void CollectPages(std::vector<RectTransform*>& out) const;
    bool LocalCursor(const PointerEventData& data, float& x) const;

    int _page = 0;
    bool _started = false;
    bool _dragging = false;
    int _dragPointer = -2;
    float _pageWidth = 0.0f;
    int _pageCount = 0;
    float _startCursor = 0.0f;
    float _startStrip = 0.0f;
    glm::vec2 _startScreen{0.0f};
};

} // namespace engine
