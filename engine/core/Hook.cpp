/*
 * Looks up a hook's name by its enum value, so the table must keep the enum's order; a forgotten
 * last entry would yield an empty name.
 */
#include "engine/core/Hook.h"

#include <array>

namespace lumo {

std::string_view HookName(Hook hook) {
    static constexpr std::array<std::string_view, HOOK_COUNT> NAMES = {
        "Awake",          "Start",         "FixedUpdate",
        "Update",         "LateUpdate",    "OnPreCull",
        "OnPreRender",    "OnPostRender",  "OnApplicationPause",
        "OnTriggerEnter", "OnEnable",      "OnDisable",
        "OnDestroy",      "OnRenderImage",
    };
    return NAMES[static_cast<int>(hook)];
}

}  // namespace lumo
