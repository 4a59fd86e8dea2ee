#pragma once
#include <cstdint>
#include <string_view>

namespace lumo {

// The per-object callbacks the engine calls on behaviours. A behaviour type declares a hook by
// having a member function of that name; the engine calls it whatever its access.
enum class Hook : uint8_t {
    Awake,  // when the object is created (first active)
    Start,  // once before the behaviour's first update
    FixedUpdate,
    Update,
    LateUpdate,
    OnPreCull,  // behaviours on a camera's object, around that camera's render
    OnPreRender,
    OnPostRender,
    OnApplicationPause,  // (bool paused)
    OnTriggerEnter,      // (Collider& other)
    OnEnable,
    OnDisable,
    OnDestroy,
    // (gfx::RenderTarget& source, gfx::RenderTarget& destination): an image effect on a camera's
    // object, run after the camera's render on its HDR picture.
    OnRenderImage,
};

inline constexpr int HOOK_COUNT = static_cast<int>(Hook::OnRenderImage) + 1;

std::string_view HookName(Hook hook);

}  // namespace lumo
