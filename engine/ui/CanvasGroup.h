#pragma once
// Fades, locks or lets the pointer through a whole branch of the UI at once: the alpha
// multiplies down the tree (unless a group ignores its parents), BlocksRaycasts false lets
// the pointer pass through everything below, Interactable false switches off the buttons
// below while they still block the pointer.
#include "engine/Component.h"
#include "engine/LayoutChanges.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class CanvasGroup : public Component {
    SKYVANE_COMPONENT(CanvasGroup)
public:
    // Layout inputs: a canvas lays out again when one of them changes.
    LayoutInput<float> Alpha{1.0f};
    LayoutInput<bool> Interactable{true};
    LayoutInput<bool> BlocksRaycasts{true};
    LayoutInput<bool> IgnoreParentGroups{false};

    CanvasGroup() { RectTransform::UiComponentsChanged(); }
    CanvasGroup(const CanvasGroup& o)
        : Component(o), Alpha(o.Alpha), Interactable(o.Interactable), BlocksRaycasts(o.BlocksRaycasts),
          IgnoreParentGroups(o.IgnoreParentGroups) {
        RectTransform::UiComponentsChanged();
    }
    ~CanvasGroup() override { RectTransform::UiComponentsChanged(); }

    void Visit(FieldVisitor& v) override;

    // Whether the groups above `object` (itself included) let buttons work.
    static bool IsInteractableAt(const class GameObject& object);
};

} // namespace engine
