/*
 * Ties MinTabIndex and the focus callback to the PageScroller on the same object. Hook sets the
 * scroller up and listens to its page changes, while SetMixTabIndex moves it from code; _setting
 * tells the listener which of the two is happening, so a move made by code stays silent.
 */
#include "ui/SwipeMenu.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/PageScroller.h"

SKYVANE_REGISTER_COMPONENT(SwipeMenu);

void SwipeMenu::Visit(engine::FieldVisitor& v) {
    v.Field("MinTabIndex", MinTabIndex);
}

engine::PageScroller* SwipeMenu::Scroller() const {
    return GetGameObject() ? gameObject().GetComponent<engine::PageScroller>() : nullptr;
}

void SwipeMenu::Awake() {
    Hook();
}

void SwipeMenu::Start() {
    BaseController::Start();
    Hook();
}

void SwipeMenu::Hook() {
    engine::PageScroller* scroller = Scroller();
    // Without a scroller the flag stays clear, so the call from Start can still succeed after
    // Awake found none.
    if (!scroller || _hooked) return;
    _hooked = true;
    scroller->Speed = SPEED;
    scroller->StartPage = MinTabIndex;
    scroller->OnPageChanged.AddListener([this](int page) {
        MinTabIndex = page;
        if (!_setting && _callBack) _callBack();
    });
}

void SwipeMenu::SetMixTabIndex(int index) {
    MinTabIndex = index;
    engine::PageScroller* scroller = Scroller();
    if (!scroller) return;
    _setting = true;
    scroller->SetPage(index);
    _setting = false;
    // Read back because the scroller may have settled on another page than the one asked for.
    MinTabIndex = scroller->CurrentPage();
}

bool SwipeMenu::IsDragging() const {
    engine::PageScroller* scroller = Scroller();
    return scroller && scroller->IsDragging();
}
