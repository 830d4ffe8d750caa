#include "match/TutorialController.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "ui/TextTalk.h"

#include <algorithm>

SKYVANE_REGISTER_COMPONENT(TutorialController);

void TutorialController::Start() {
    SlideDialog::Start();
    // Set after the base Start, so that this opening time is the one that stands.
    _timeOpen = OPEN_TIME;
    // ShowTutorial may have started the bob already. Starting it again halfway through a swing
    // would make that height the new base.
    if (!_arrowBobbing) Bob();
}

void TutorialController::Bob() {
    engine::RectTransform* arrow = GoArrow.Get();
    if (!arrow) return;
    // Bobs about where it stands now: a bob started at another button would pull it back there.
    engine::Tweens::Kill(*arrow);
    // Tells Start that a bob is running, whichever of Start and ShowTutorial came first.
    _arrowBobbing = true;
    // The move is relative: an arrow at y 75 swings to 95 in 0.5 s and back in another 0.5 s,
    // without end. Unscaled time keeps it moving while the match is frozen.
    engine::UiTweens::AnchorPosY(*arrow, ARROW_BOB, ARROW_BOB_TIME)
        .SetRelative()
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUnscaled();
}

void TutorialController::ShowTutorial(engine::Button* focusButton, const std::string& text, bool isGirlTalk) {
    if (!focusButton) return;
    _text = text;
    _currentButton = focusButton;
    engine::Transform& button = focusButton->transform();
    _parentButon = button.Parent();
    _siblingIndex = button.GetSiblingIndex();

    PlacePanelClearOf(*focusButton);
    Show();
    if (::TextTalk* talk = TextTalk.Get()) talk->SetText("");
    if (engine::RectTransform* arrow = GoArrow.Get()) {
        arrow->gameObject().SetActive(true);
        arrow->transform().SetPosition(button.Position());
        glm::vec2 at = arrow->AnchoredPosition();
        arrow->SetAnchoredPosition(glm::vec2(at.x, at.y + ARROW_ABOVE));
        Bob();
    }
    if (engine::GameObject* girl = GirlTalk.Get()) girl->SetActive(isGirlTalk);
    // A pointer with nothing to say shows no talk panel.
    if (engine::RectTransform* panel = Group.Get())
        panel->gameObject().SetActive(!text.empty() || isGirlTalk);
    // Above the dim backdrop: the button becomes the overlay's last child while it is pointed at.
    button.SetParent(&transform(), true);
    button.SetAsLastSibling();
}

namespace {
// The lowest and highest world y and x of a rectangle.
struct Box {
    float MinX, MinY, MaxX, MaxY;
};
Box WorldBox(engine::RectTransform& rect) {
    glm::vec3 c[4];
    rect.GetWorldCorners(c);
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const glm::vec3& p : c) {
        b.MinX = std::min(b.MinX, p.x);
        b.MinY = std::min(b.MinY, p.y);
        b.MaxX = std::max(b.MaxX, p.x);
        b.MaxY = std::max(b.MaxY, p.y);
    }
    return b;
}
bool Overlap(const Box& a, const Box& b) {
    return a.MinX < b.MaxX && b.MinX < a.MaxX && a.MinY < b.MaxY && b.MinY < a.MaxY;
}
} // namespace

void TutorialController::PlacePanelClearOf(engine::Button& button) {
    engine::RectTransform* panel = Group.Get();
    auto* target = button.gameObject().GetComponent<engine::RectTransform>();
    if (!panel || !target) return;
    if (!_bottomRestKnown) {
        // The authored place, read before any slide has moved the panel.
        _bottomRest = _origilPosition != glm::vec3(0.0f) ? _origilPosition : panel->AnchoredPosition3D();
        _bottomRestKnown = true;
    }
    panel->SetAnchoredPosition3D(_bottomRest);
    DialogType = DIALOG_TYPE::BOT;
    _origilPosition = _bottomRest;
    engine::RectTransform* area = panel->ParentRect();
    if (!area || !Overlap(WorldBox(*panel), WorldBox(*target))) return;
    // The panel hangs from the bottom edge (its anchors and pivot there): its top place is
    // worked out from the height of the area it lies in.
    const float height = area->Size().y;
    glm::vec3 top = _bottomRest;
    top.y = height - PANEL_TOP_MARGIN - panel->Size().y;
    DialogType = DIALOG_TYPE::TOP;
    _origilPosition = top;
    panel->SetAnchoredPosition3D(top);
}

void TutorialController::OnShowComplete() {
    SlideDialog::OnShowComplete();
    if (::TextTalk* talk = TextTalk.Get()) talk->SetText(_text);
    engine::Button* button = _currentButton.Get();
    // Empty if Hide has already run or the button is gone; then there is nothing to listen to.
    if (!button) return;
    // Dropping the earlier listener first keeps one press from calling OnFocusPressed twice.
    if (_listener) button->OnClick.RemoveListener(_listener);
    _listener = button->OnClick.AddListener([this] { OnFocusPressed(); });
}

void TutorialController::OnFocusPressed() {
    if (gameObject().ActiveSelf()) Hide();
}

void TutorialController::Hide() {
    SlideDialog::Hide();
    if (engine::RectTransform* arrow = GoArrow.Get()) arrow->gameObject().SetActive(false);
    engine::Button* button = _currentButton.Get();
    if (!button) return;
    if (_listener) {
        button->OnClick.RemoveListener(_listener);
        _listener = 0;
    }
    // Parent first, then index: a sibling index only has meaning among the children of the current
    // parent.
    if (engine::Transform* parent = _parentButon.Get()) {
        button->transform().SetParent(parent, true);
        button->transform().SetSiblingIndex(_siblingIndex);
    }
    // With the reference cleared, a second Hide stops at the null check above and can't move the
    // button again.
    _currentButton.Reset();
}

void TutorialController::Visit(engine::FieldVisitor& v) {
    SlideDialog::Visit(v);
    v.Field("TextTalk", TextTalk);
    v.Field("GoArrow", GoArrow);
    v.Field("ImageArrow", ImageArrow);
    v.Field("GirlTalk", GirlTalk);
}
