/*
 * Tells whether the buttons at an object may work, by walking from that object up to the root past
 * each enabled group.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace engine {

SKYVANE_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Visit(FieldVisitor& v) {
    v.Field("Alpha", Alpha);
    v.Field("Interactable", Interactable);
    v.Field("BlocksRaycasts", BlocksRaycasts);
    v.Field("IgnoreParentGroups", IgnoreParentGroups);
}

bool CanvasGroup::IsInteractableAt(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->Parent()) {
        auto* group = t->GetGameObject()->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        if (!group->Interactable) return false;
        // Checked after Interactable, so a group that ignores its parents can still lock its own
        // branch.
        if (group->IgnoreParentGroups) return true;
    }
    return true;
}

} // namespace engine
