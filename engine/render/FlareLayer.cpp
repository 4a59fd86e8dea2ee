#include "engine/render/FlareLayer.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Immediate.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/OcclusionQuery.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

namespace lumo {
namespace {

// The elements of a flare along the line from the light (0) through the middle of the view (1):
// where, how big (half height, as a share of the view's height), tint, and glow or ring.
struct Element {
    float along;
    float size;
    glm::vec3 tint;
    float ring;
};
constexpr Element ELEMENTS[] = {
    {0.0f, 0.30f, {1.0f, 0.95f, 0.85f}, 0.0f}, {0.0f, 0.12f, {1.0f, 1.0f, 1.0f}, 0.0f},
    {0.6f, 0.05f, {0.4f, 0.6f, 1.0f}, 0.0f},   {1.3f, 0.09f, {0.5f, 1.0f, 0.6f}, 1.0f},
    {1.6f, 0.04f, {1.0f, 0.6f, 0.3f}, 0.0f},   {2.0f, 0.16f, {0.6f, 0.5f, 1.0f}, 1.0f},
};
// Ghosts are faint beside the glow.
constexpr float GHOST_SHARE = 0.35f;
// A directional light's speck sits this far along the far plane, inside it.
constexpr float SKY_SHARE_OF_FAR = 0.98f;

// Where the flare comes from in the world.
glm::vec3 SourceOf(const LensFlare& flare, const Camera& camera) {
    const Transform& at = flare.GetTransform();
    const Light* light = flare.GetGameObject().GetComponent<Light>();
    if (light && light->type == LightType::Directional)
        return camera.GetTransform().Position() -
               at.Forward() * (camera.farClipPlane * SKY_SHARE_OF_FAR);
    return at.Position();
}

// A rectangle of Immediate's ortho space with the pass set last.
void QuadAround(glm::vec2 centre, glm::vec2 half, float depth) {
    gfx::Immediate::Quad({centre.x - half.x, centre.y - half.y, depth},
                         {centre.x + half.x, centre.y - half.y, depth},
                         {centre.x + half.x, centre.y + half.y, depth},
                         {centre.x - half.x, centre.y + half.y, depth});
}

}  // namespace

FlareLayer::FlareLayer() = default;
FlareLayer::~FlareLayer() = default;

FlareLayer::Probe& FlareLayer::ProbeFor(const LensFlare& flare) {
    for (Probe& probe : probes)
        if (probe.flare == &flare) return probe;
    Probe& made = probes.emplace_back();
    made.flare = &flare;
    made.query = std::make_unique<gfx::OcclusionQuery>();
    return made;
}

void FlareLayer::OnPostRender() {
    const Camera* camera = GetGameObject().GetComponent<Camera>();
    if (!camera || LensFlare::AllEnabled().empty()) return;
    if (!material) material = std::make_unique<gfx::Material>(gfx::Shader::Find("LensFlare"));
    const glm::mat4 worldToClip = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const glm::ivec4 pixels = camera->PixelRect();
    const float aspect = camera->Aspect();
    const int probePass = material->FindPass("Probe");
    const int flarePass = material->FindPass("Flare");
    static const int COLOR = gfx::Shader::PropertyToId("_Color");
    static const int RING = gfx::Shader::PropertyToId("_Ring");

    gfx::Immediate::PushMatrix();
    gfx::Immediate::LoadOrtho();
    for (LensFlare* flare : LensFlare::AllEnabled()) {
        Probe& probe = ProbeFor(*flare);
        if (probe.asked && probe.query->ResultReady()) {
            probe.seen = probe.query->AnySamplesPassed();
            probe.asked = false;
        }
        const glm::vec4 clip = worldToClip * glm::vec4(SourceOf(*flare, *camera), 1.0f);
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        if (clip.w <= 0.0f || std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f ||
            std::abs(ndc.z) > 1.0f) {
            probe.seen = probe.asked = false;
            continue;
        }
        // The ortho space of Immediate: x and y 0..1 over the view, z -1..100 for depth -1..1.
        const glm::vec2 at = (glm::vec2(ndc) + 1.0f) * 0.5f;
        const float depth = (ndc.z + 1.0f) * 0.5f * 101.0f - 1.0f;
        if (!probe.asked) {
            // One pixel around the light's.
            const glm::vec2 half(0.5f / static_cast<float>(pixels.z),
                                 0.5f / static_cast<float>(pixels.w));
            gfx::Immediate::SetPass(*material, probePass);
            probe.query->Begin();
            QuadAround(at, half, depth);
            probe.query->End();
            probe.asked = true;
        }
        if (!probe.seen) continue;
        const glm::vec3 light = glm::vec3(flare->color) * flare->color.a * flare->brightness;
        for (const Element& element : ELEMENTS) {
            const float share = element.along == 0.0f ? 1.0f : GHOST_SHARE;
            material->SetColor(COLOR, glm::vec4(light * element.tint * share, 1.0f));
            material->SetFloat(RING, element.ring);
            gfx::Immediate::SetPass(*material, flarePass);
            QuadAround(at + (glm::vec2(0.5f) - at) * element.along,
                       {element.size / aspect, element.size}, 0.0f);
        }
    }
    gfx::Immediate::PopMatrix();
}

}  // namespace lumo
