#pragma once
// The five-page swipe menu of the main scene (cards, upgrades, home, an authored page, shop),
// resting on page 2. The paging itself (the strip following the finger, a swipe over 15/159 of
// the screen's width turning one page, never past either end, the easing at 8 x frame time)
// is the toolkit's PageScroller on the same object; this keeps the menu's own vocabulary:
// the page to rest on (MinTabIndex) and the callback run after each drag ends.
#include "app/BaseController.h"
#include "app/ScreenManager.h"

namespace engine {
class PageScroller;
}

class SwipeMenu : public BaseController {
    SKYVANE_COMPONENT(SwipeMenu)
public:
    static constexpr int HOME_PAGE = 2;
    static constexpr float SPEED = 8.0f;

    // The page the strip rests on.
    int MinTabIndex = HOME_PAGE;

    void Visit(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void SetFocusCallBack(ScreenManager::CallBack callBack) { _callBack = std::move(callBack); }
    // Sets the page to rest on (the strip eases there); does not run the callback.
    void SetMixTabIndex(int index);
    bool IsDragging() const;
    engine::PageScroller* Scroller() const;

private:
    void Hook();
    ScreenManager::CallBack _callBack;
    bool _hooked = false;
    bool _setting = false;
};
