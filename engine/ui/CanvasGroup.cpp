/*
 * Decides whether an object accepts interaction by walking from it up to the root, stopping at the
 * first enabled group that blocks.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace lumo::ui {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* at = &object.GetTransform(); at; at = at->Parent())
        for (const auto& component : at->GetGameObject().Components())
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group && !group->IsDestroyed() && group->Enabled() && !group->interactable)
                return false;
    return true;
}

}  // namespace lumo::ui
