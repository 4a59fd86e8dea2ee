#pragma once
#include <string_view>

namespace lumo {

class Camera;

// The passes of a camera's render, in the order they run.
enum class RenderPass { ShadowMaps, Scene, Effect, ToneMapping };

// "shadow maps", "scene", "effect", "tone mapping".
std::string_view PassName(RenderPass pass);

// Told around each pass of every camera's render, for measuring (the player's GPU timers).
// `name` is the effect's type name for an effect, PassName otherwise. A camera rendered inside
// another's pass (an effect's own camera) is told too, nested in it; so is a part of an effect
// that is timed apart, named by the effect.
class RenderPassObserver {
public:
    virtual ~RenderPassObserver() = default;
    virtual void BeforePass(const Camera& camera, RenderPass pass, std::string_view name) = 0;
    virtual void AfterPass(const Camera& camera, RenderPass pass) = 0;

    // The observer of every camera, null (the default) for none; not owned.
    static RenderPassObserver* Current();
    static void Set(RenderPassObserver* observer);
};

// Tells the observer, if any, around its own lifetime: a pass that throws still ends.
class ObservedPass {
public:
    ObservedPass(const Camera& camera, RenderPass pass, std::string_view name)
        : observer(RenderPassObserver::Current()), camera(camera), pass(pass) {
        if (observer) observer->BeforePass(camera, pass, name);
    }
    ObservedPass(const Camera& camera, RenderPass pass)
        : ObservedPass(camera, pass, PassName(pass)) {}
    ~ObservedPass() {
        if (observer) observer->AfterPass(camera, pass);
    }
    ObservedPass(const ObservedPass&) = delete;
    ObservedPass& operator=(const ObservedPass&) = delete;

private:
    RenderPassObserver* observer;
    const Camera& camera;
    RenderPass pass;
};

}  // namespace lumo
