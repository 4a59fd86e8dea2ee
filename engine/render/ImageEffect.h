#pragma once
#include <array>
#include <memory>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/gfx/RenderTarget.h"

namespace lumo {

class Camera;
class GameObject;
namespace gfx {
class Material;
}

// What the effects of a camera may read of its view while they run. Shaders that include
// "include/ImageEffect.glsl" get it through SetOn.
struct ImageEffectView {
    const Camera* camera = nullptr;
    // The scene's depth texture, window depth 0..1; of a multisampled picture, one sample a
    // pixel.
    const gfx::Texture* depth = nullptr;
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float nearClip = 0.0f;
    float farClip = 0.0f;

    // The view of the camera whose effects run now; throws outside an OnRenderImage.
    static const ImageEffectView& Current();
    // _CameraDepthTexture, _Projection, _InverseProjection, _CameraToWorld and _ClipPlanes
    // (near, far, 0, 0).
    void SetOn(gfx::Material& material) const;
};

// The engine's own effects share this: a material made on first use and pooled targets
// shaped like the picture they work on.
class ImageEffect : public Behaviour {
public:
    ~ImageEffect() override;
    // It leaves the picture as it is and hands its results to tone mapping: the stack gives it
    // its own picture as `destination`, to leave unwritten, and no target to copy into.
    bool KeepsPicture() const { return keepsPicture; }

protected:
    explicit ImageEffect(bool keepsPicture = false);
    gfx::Material& EffectMaterial(std::string_view shaderName);
    // A pooled colour target with the source's format, `divisor` times smaller (at least 1x1).
    static gfx::RenderTarget& GetTemporary(const gfx::RenderTarget& source, int divisor = 1);
    static void ReleaseTemporary(gfx::RenderTarget& target);
    // From OnRenderImage: tone mapping darkens the picture by this R8 occlusion, upsampled by
    // depth, times `intensity` 0..1. The target is pooled; the stack hands it back.
    static void ApplyOcclusionInToneMapping(gfx::RenderTarget& occlusion, float intensity);
    // From OnRenderImage: tone mapping adds this light (any size, filtered up) times `scale`
    // to the picture, after the occlusion; at most ImageEffectStack::MAX_ADDED_LIGHTS a run.
    // The target is pooled; the stack hands it back.
    static void AddInToneMapping(gfx::RenderTarget& light, const glm::vec3& scale);
    // From OnRenderImage: tone mapping writes an RGBA8 picture and this pass of `material`
    // draws it into the camera's target, the scene's depth (_CameraDepthTexture) into its
    // depth; for an effect that works on displayable colours. The material must outlive the
    // run.
    void RunAfterToneMapping(gfx::Material& material, int pass = 0) const;

private:
    std::unique_ptr<gfx::Material> material;
    bool keepsPicture;
};

// Told around each effect every stack runs, for measuring (the benchmarks' GPU timers) and for
// looking at the picture each effect reads (`source`, still unchanged in BeforeEffect).
class ImageEffectObserver {
public:
    virtual ~ImageEffectObserver() = default;
    virtual void BeforeEffect(const Behaviour& effect, const gfx::RenderTarget& source) = 0;
    virtual void AfterEffect(const Behaviour& effect) = 0;
};

// How the HDR picture of the effects becomes the target's colours.
enum class ToneMapper { Clamp, Reinhard, ACES };

// A camera's effect run. Effects are the behaviours on the camera's object with an
// OnRenderImage hook that are active and enabled; they run in component order, each from the
// previous picture into a pooled target, and tone mapping writes the last one into the
// camera's real target.
class ImageEffectStack {
public:
    static constexpr int MAX_ADDED_LIGHTS = 2;

    ImageEffectStack();
    ~ImageEffectStack();

    static bool AnyPresent(const GameObject& object);
    // The observer of every stack, null (the default) for none; not owned.
    static void SetObserver(ImageEffectObserver* observer);

    // A pooled HDR colour target with a depth texture for the scene, the size of `pixelRect`
    // (x, y, width, height in pixels of the camera's target), multisampled with the quality
    // level's antialiasing as far as the GPU allows; Run resolves it. With `underlying`, it
    // starts as a copy of that rectangle of its picture (a camera that does not clear).
    gfx::RenderTarget& Begin(const glm::ivec4& pixelRect, const gfx::RenderTarget* underlying);
    // Runs the effects of the camera's object on the picture Begin gave, tone maps it times
    // `exposure` into the camera's pixel rectangle of `destination` (null: the screen) and
    // hands every pooled target back. `destination` is left bound, its viewport on the
    // rectangle.
    void Run(const Camera& camera, gfx::RenderTarget* destination, ToneMapper toneMapper,
             float exposure);

private:
    friend class ImageEffect;

    gfx::RenderTarget* picture = nullptr;
    std::unique_ptr<gfx::Material> toneMap;
    // What the effects of the run now handed to tone mapping.
    gfx::RenderTarget* occlusion = nullptr;
    float occlusionIntensity = 0.0f;
    std::array<gfx::RenderTarget*, MAX_ADDED_LIGHTS> addedLights{};
    std::array<glm::vec3, MAX_ADDED_LIGHTS> addedScales{};
    int addedCount = 0;
    gfx::Material* afterToneMapping = nullptr;
    int afterToneMappingPass = 0;
    std::string_view afterToneMappingName;  // the type of the effect that asked, for observers
};

}  // namespace lumo
