/*
 * Takes a camera's picture from the end of scene drawing to its destination. Begin lends a pooled
 * target to draw the scene into; Run then passes it through the image effects on the camera's
 * object in component order, each reading the last result, and tone maps what remains into the
 * camera's rectangle. While Run is going, file-level pointers name its view and stack, which is
 * how an effect's hook can hand occlusion, lights or a last pass to tone mapping. Begin has to
 * come before each Run, because Run gives the picture back when it ends, even by a throw.
 */
#include "engine/render/ImageEffect.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quality.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTargetPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPassObserver.h"

namespace lumo {
namespace {

// Null while no stack runs its effects, which the checks below rely on. These are plain globals
// without locking, so effects have to run on one thread at a time.
const ImageEffectView* currentView = nullptr;
ImageEffectStack* currentStack = nullptr;
ImageEffectObserver* observer = nullptr;

// The view and stack of the effects running now; nested renders (an effect rendering another
// camera) put the outer ones back.
class CurrentViewScope {
public:
    // The outer pointers are saved in the initializers, before the body overwrites them. Only the
    // view's address is kept, so the view must outlive the scope.
    CurrentViewScope(const ImageEffectView& view, ImageEffectStack& stack)
        : outer(currentView), outerStack(currentStack) {
        currentView = &view;
        currentStack = &stack;
    }
    ~CurrentViewScope() {
        currentView = outer;
        currentStack = outerStack;
    }
    CurrentViewScope(const CurrentViewScope&) = delete;
    CurrentViewScope& operator=(const CurrentViewScope&) = delete;

private:
    const ImageEffectView* outer;
    ImageEffectStack* outerStack;
};

struct ViewIds {
    int depth = gfx::Shader::PropertyToId("_CameraDepthTexture");
    int projection = gfx::Shader::PropertyToId("_Projection");
    int inverseProjection = gfx::Shader::PropertyToId("_InverseProjection");
    int cameraToWorld = gfx::Shader::PropertyToId("_CameraToWorld");
    int clipPlanes = gfx::Shader::PropertyToId("_ClipPlanes");
    int exposure = gfx::Shader::PropertyToId("_Exposure");
    int occlusion = gfx::Shader::PropertyToId("_OcclusionTex");
    int occlusionIntensity = gfx::Shader::PropertyToId("_OcclusionIntensity");
    // The names are written out one per light. A larger MAX_ADDED_LIGHTS needs more of them here,
    // in addedScales and in ADDED_LIGHT_KEYWORDS, since std::array quietly fills missing entries
    // with zero or empty values.
    std::array<int, ImageEffectStack::MAX_ADDED_LIGHTS> addedLights{
        gfx::Shader::PropertyToId("_AddedLight0"), gfx::Shader::PropertyToId("_AddedLight1")};
    std::array<int, ImageEffectStack::MAX_ADDED_LIGHTS> addedScales{
        gfx::Shader::PropertyToId("_AddedScale0"), gfx::Shader::PropertyToId("_AddedScale1")};
};

constexpr std::string_view OCCLUSION_KEYWORD = "AMBIENT_OCCLUSION";
constexpr std::array<std::string_view, ImageEffectStack::MAX_ADDED_LIGHTS> ADDED_LIGHT_KEYWORDS{
    "ADDED_LIGHT0", "ADDED_LIGHT1"};

void SetKeyword(gfx::Material& material, std::string_view keyword, bool on) {
    if (material.IsKeywordEnabled(keyword) == on) return;
    if (on)
        material.EnableKeyword(keyword);
    else
        material.DisableKeyword(keyword);
}

ImageEffectStack& CurrentStack(const char* what) {
    LUMO_CHECK(currentStack, std::string(what) + ": no camera is running its image effects");
    return *currentStack;
}

// Built on the first call rather than during static initialisation, so no property is looked up
// before the program asks for one.
const ViewIds& Ids() {
    static const ViewIds ids;
    return ids;
}

// Null for a component that is no Behaviour, has no OnRenderImage hook or is switched off. Run
// asks when a component's turn comes, so an effect that an earlier one disabled is skipped.
Behaviour* PresentEffect(Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    return behaviour && behaviour->Type().Has(Hook::OnRenderImage) &&
                   behaviour->IsActiveAndEnabled()
               ? behaviour
               : nullptr;
}

// Half floats keep light brighter than 1 for tone mapping to compress; the RGBA8 fallback clips it
// at 1.
gfx::TextureFormat PictureFormat() {
    return gfx::SupportsRenderTargetFormat(gfx::TextureFormat::RGBA16F)
               ? gfx::TextureFormat::RGBA16F
               : gfx::TextureFormat::RGBA8;
}

// The quality level's MSAA, as far as the GPU multisamples the picture's formats; 0 for none.
int PictureSamples(gfx::TextureFormat color) {
    // Colour and depth are drawn together and need one sample count, so the smallest limit wins:
    // quality 8 with colour up to 4 and depth up to 8 gives 4. A result of 1 or less counts as no
    // multisampling.
    const int samples = std::min({QualitySettings::Current().antiAliasing, gfx::MaxSamples(color),
                                  gfx::MaxSamples(gfx::TextureFormat::Depth24)});
    return samples > 1 ? samples : 0;
}

}  // namespace

const ImageEffectView& ImageEffectView::Current() {
    LUMO_CHECK(currentView, "ImageEffectView::Current: no camera is running its image effects");
    return *currentView;
}

// A null depth leaves the material's depth texture as it was. Clip planes go in as near in x and
// far in y.
void ImageEffectView::SetOn(gfx::Material& material) const {
    const ViewIds& ids = Ids();
    if (depth) material.SetTexture(ids.depth, *depth);
    material.SetMatrix(ids.projection, projection);
    material.SetMatrix(ids.inverseProjection, glm::inverse(projection));
    material.SetMatrix(ids.cameraToWorld, glm::inverse(worldToCamera));
    material.SetVector(ids.clipPlanes, {nearClip, farClip, 0.0f, 0.0f});
}

ImageEffect::ImageEffect(bool keepsPicture) : keepsPicture(keepsPicture) {}
ImageEffect::~ImageEffect() = default;

// The shader name counts on the first call only; later calls return the same material whatever
// name they pass.
gfx::Material& ImageEffect::EffectMaterial(std::string_view shaderName) {
    if (!material) material = std::make_unique<gfx::Material>(gfx::Shader::Find(shaderName));
    return *material;
}

// Division rounds down and stops at one pixel: 1279 by 2 gives 639, and 3 by 4 gives 1 instead of
// an empty target. The divisor must not be zero. The caller returns the target with
// ReleaseTemporary or hands it on to tone mapping.
gfx::RenderTarget& ImageEffect::GetTemporary(const gfx::RenderTarget& source, int divisor) {
    return *gfx::RenderTargetPool::GetTemporary({.width = std::max(1, source.Width() / divisor),
                                                 .height = std::max(1, source.Height() / divisor),
                                                 .colorFormat = source.Desc().colorFormat});
}

void ImageEffect::ReleaseTemporary(gfx::RenderTarget& target) {
    gfx::RenderTargetPool::ReleaseTemporary(&target);
}

// The stack takes over the target and releases it when the run ends, so the effect must not. A
// later call in the same run replaces the earlier occlusion and returns that target at once.
void ImageEffect::ApplyOcclusionInToneMapping(gfx::RenderTarget& occlusion, float intensity) {
    ImageEffectStack& stack = CurrentStack("ImageEffect::ApplyOcclusionInToneMapping");
    if (stack.occlusion) gfx::RenderTargetPool::ReleaseTemporary(stack.occlusion);
    stack.occlusion = &occlusion;
    stack.occlusionIntensity = intensity;
}

void ImageEffect::AddInToneMapping(gfx::RenderTarget& light, const glm::vec3& scale) {
    ImageEffectStack& stack = CurrentStack("ImageEffect::AddInToneMapping");
    if (stack.addedCount == ImageEffectStack::MAX_ADDED_LIGHTS) {
        // The caller gave the light up by calling, so it goes back to the pool before the failure
        // is reported.
        gfx::RenderTargetPool::ReleaseTemporary(&light);
        Fail("ImageEffect::AddInToneMapping: more than " +
             std::to_string(ImageEffectStack::MAX_ADDED_LIGHTS) + " lights in one run");
    }
    stack.addedLights[stack.addedCount] = &light;
    stack.addedScales[stack.addedCount] = scale;
    ++stack.addedCount;
}

// The material stays the effect's own and has to live until the run ends. One such pass fits in a
// run: the last call wins.
void ImageEffect::RunAfterToneMapping(gfx::Material& material, int pass) const {
    ImageEffectStack& stack = CurrentStack("ImageEffect::RunAfterToneMapping");
    stack.afterToneMapping = &material;
    stack.afterToneMappingPass = pass;
    stack.afterToneMappingName = Type().Name();
}

ImageEffectStack::ImageEffectStack() = default;

ImageEffectStack::~ImageEffectStack() {
    if (picture) gfx::RenderTargetPool::ReleaseTemporary(picture);
}

// One observer serves every stack. It is not owned, so pass null before it is destroyed.
void ImageEffectStack::SetObserver(ImageEffectObserver* newObserver) { observer = newObserver; }

bool ImageEffectStack::AnyPresent(const GameObject& object) {
    for (const auto& component : object.Components())
        if (PresentEffect(component.get())) return true;
    return false;
}

// The rectangle holds x, y, width and height. For a rectangle at (100, 50) the underlying picture
// is drawn from (-100, -50) at its full size, so its pixel (100, 50) lands on this picture's
// corner. The target returned stays the stack's, good until Run ends or Begin is called again.
gfx::RenderTarget& ImageEffectStack::Begin(const glm::ivec4& pixelRect,
                                           const gfx::RenderTarget* underlying) {
    // A render that threw before its effects ran leaves its picture here: it goes back now.
    if (picture) gfx::RenderTargetPool::ReleaseTemporary(std::exchange(picture, nullptr));
    const gfx::TextureFormat format = PictureFormat();
    picture = gfx::RenderTargetPool::GetTemporary({.width = pixelRect.z,
                                                   .height = pixelRect.w,
                                                   .depthBits = 24,
                                                   .colorFormat = format,
                                                   .depthTexture = true,
                                                   .samples = PictureSamples(format),
                                                   .name = "Camera HDR"});
    // The whole underlying picture, placed so that the rectangle covers this one.
    if (underlying)
        gfx::Renderer::Blit(
            underlying->ColorTexture(), picture, nullptr, 0,
            {-pixelRect.x, -pixelRect.y, underlying->Width(), underlying->Height()});
    return *picture;
}

void ImageEffectStack::Run(const Camera& camera, gfx::RenderTarget* destination,
                           ToneMapper toneMapper, float exposure) {
    LUMO_CHECK(picture, "ImageEffectStack::Run: no picture was begun");
    gfx::RenderTarget& scene = *picture;
    // The effects read its textures: the samples are averaged into them (depth keeps one a
    // pixel), then dropped.
    if (scene.Desc().samples > 1) {
        scene.Resolve();
        scene.Discard(true, true);
    }
    gfx::RenderTarget* source = &scene;
    // Every pooled target goes back, whatever throws.
    struct Release {
        ImageEffectStack& stack;
        // A reference to Run's own pointer, so the destructor sees whichever target is current
        // when Run leaves, not the one it started with.
        gfx::RenderTarget*& source;
        ~Release() {
            // With no effect having replaced the picture, source is still the scene, and releasing
            // both would return one target twice.
            if (source != stack.picture) gfx::RenderTargetPool::ReleaseTemporary(source);
            gfx::RenderTargetPool::ReleaseTemporary(stack.picture);
            stack.picture = nullptr;
            if (stack.occlusion)
                gfx::RenderTargetPool::ReleaseTemporary(std::exchange(stack.occlusion, nullptr));
            for (int i = 0; i < stack.addedCount; ++i)
                gfx::RenderTargetPool::ReleaseTemporary(stack.addedLights[i]);
            stack.addedCount = 0;
            stack.afterToneMapping = nullptr;
        }
    } release{*this, source};

    ImageEffectView view;
    view.camera = &camera;
    view.depth = &scene.DepthTexture();
    view.worldToCamera = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    view.position = camera.GetTransform().Position();
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    // Declared after the release guard, so on leaving, the outer view and stack are put back first
    // and the targets returned after.
    const CurrentViewScope scope(view, *this);

    // Asks for size and colour format alone: effects read depth from the scene's texture through
    // the view.
    const gfx::RenderTargetDesc pingPong{
        .width = scene.Width(), .height = scene.Height(), .colorFormat = scene.Desc().colorFormat};
    Engine& engine = Engine::Current();
    const auto& components = camera.GetGameObject().Components();
    // By index: a hook may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Behaviour* effect = PresentEffect(components[i].get());
        if (!effect) continue;
        // An effect that hands its result to tone mapping leaves the picture as it is.
        const auto* image = dynamic_cast<const ImageEffect*>(effect);
        // A behaviour that has the hook but is no ImageEffect gives null here and is treated as
        // replacing the picture.
        const bool keeps = image && image->KeepsPicture();
        // Say A replaces, B keeps and C replaces. A draws the scene into T1, B gets T1 as both
        // source and target, C draws T1 into T2 and T1 goes back. The loop thus holds at most two
        // targets besides the scene.
        gfx::RenderTarget* next = keeps ? source : gfx::RenderTargetPool::GetTemporary(pingPong);
        // The engine reports a throw under the effect type's error policy; the picture goes on
        // unchanged.
        if (observer) observer->BeforeEffect(*effect, *source);
        {
            const ObservedPass observed(camera, RenderPass::Effect, effect->Type().Name());
            // After a failed hook, next may be untouched or half drawn, so the source is copied
            // over it. A keeping effect has the same target on both sides and nothing to copy.
            if (!engine.InvokeRenderImage(*effect, *source, *next) && !keeps)
                gfx::Renderer::Blit(source->ColorTexture(), next);
        }
        if (observer) observer->AfterEffect(*effect);
        if (keeps) continue;
        // The scene is held back because later effects and tone mapping still read its depth; the
        // release guard returns it.
        if (source != &scene) gfx::RenderTargetPool::ReleaseTemporary(source);
        source = next;
    }

    // Optional so that the observed pass can be closed early when another follows; on the early
    // return it closes by itself.
    std::optional<ObservedPass> toneMapping(std::in_place, camera, RenderPass::ToneMapping);
    if (!toneMap) toneMap = std::make_unique<gfx::Material>(gfx::Shader::Find("ToneMapping"));
    toneMap->SetFloat(Ids().exposure, exposure);
    view.SetOn(*toneMap);
    // The material lasts from run to run, so the keyword is also switched off when there is no
    // occlusion; otherwise the last run's would still apply.
    SetKeyword(*toneMap, OCCLUSION_KEYWORD, occlusion != nullptr);
    if (occlusion) {
        toneMap->SetTexture(Ids().occlusion, occlusion->ColorTexture());
        toneMap->SetFloat(Ids().occlusionIntensity, occlusionIntensity);
    }
    // Goes over all the slots, not just the filled ones, to switch off keywords left from a run
    // with more lights.
    for (int i = 0; i < MAX_ADDED_LIGHTS; ++i) {
        SetKeyword(*toneMap, ADDED_LIGHT_KEYWORDS[i], i < addedCount);
        if (i >= addedCount) continue;
        toneMap->SetTexture(Ids().addedLights[i], addedLights[i]->ColorTexture());
        toneMap->SetVector(Ids().addedScales[i], glm::vec4(addedScales[i], 0.0f));
    }
    if (!afterToneMapping) {
        // The tone mapper's number is the shader pass to draw, so the enum and the shader's passes
        // must keep the same order.
        gfx::Renderer::Blit(source->ColorTexture(), destination, toneMap.get(),
                            static_cast<int>(toneMapper), camera.PixelRect());
        return;
    }
    // The last pass reads the tone mapped colours, so they need a target of their own first. It is
    // as large as the picture; the camera's rectangle applies only to the final draw.
    gfx::RenderTarget* ldr = gfx::RenderTargetPool::GetTemporary(
        {.width = scene.Width(), .height = scene.Height(), .colorFormat = gfx::TextureFormat::RGBA8});
    gfx::Renderer::Blit(source->ColorTexture(), ldr, toneMap.get(), static_cast<int>(toneMapper));
    // Closes the tone mapping pass before the next one opens, so the two are observed one after
    // the other and not nested.
    toneMapping.reset();
    const ObservedPass observed(camera, RenderPass::Effect, afterToneMappingName);
    // SetOn filled in the tone mapping material only, so this one is given the depth separately.
    afterToneMapping->SetTexture(Ids().depth, scene.DepthTexture());
    gfx::Renderer::Blit(ldr->ColorTexture(), destination, afterToneMapping, afterToneMappingPass,
                        camera.PixelRect());
    gfx::RenderTargetPool::ReleaseTemporary(ldr);
}

}  // namespace lumo
