/*
 * Draws the surroundings of a point into a cube map and picks the probe whose cube serves a
 * position. RenderProbe only records a request under a ticket; LateUpdate does the drawing,
 * through a camera on an inactive child object, and marks the ticket finished once the last face
 * is drawn. Until the first such finish Texture gives no realtime cube, so Nearest passes the
 * probe over.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"

namespace lumo {
namespace {
int lastTicket = 0;  // tickets are unique across probes
}

ReflectionProbe::ReflectionProbe() = default;
ReflectionProbe::~ReflectionProbe() = default;

int ReflectionProbe::RenderProbe() {
    if (mode != ReflectionProbeMode::Realtime) return 0;
    // Counting starts at 1, which leaves 0 free to mean no request.
    pendingTicket = ++lastTicket;
    nextFace = 0;
    return pendingTicket;
}

bool ReflectionProbe::IsFinishedRendering(int ticket) const {
    // An overtaken ticket counts as done too: with finishedTicket 5, ticket 3 is finished. Ask the
    // probe that issued the ticket, since the counter is shared.
    return ticket > 0 && ticket <= finishedTicket;
}

const gfx::Texture* ReflectionProbe::Texture() const {
    if (mode == ReflectionProbeMode::Custom) return gfx::Texture::Find(customBakedTexture);
    // Until its first render is done, the faces not yet rendered would show black.
    return finishedTicket ? cube.get() : nullptr;
}

Camera& ReflectionProbe::ProbeCamera() {
    if (!camera || camera->IsDestroyed()) {
        GameObject& object = GetGameObject().GetScene()->CreateObject(Name() + " camera");
        // Inactive: the frame never renders it, only this probe does.
        object.SetActive(false);
        object.GetTransform().SetParent(&GetTransform(), false);
        camera = &object.AddComponent<Camera>();
    }
    // Copied before each render, so changed probe settings reach the next one.
    camera->nearClipPlane = nearClipPlane;
    camera->farClipPlane = farClipPlane;
    camera->clearFlags = clearFlags;
    camera->backgroundColor = backgroundColor;
    camera->sky = sky;
    camera->cullingMask = cullingMask;
    return *camera;
}

bool ReflectionProbe::RenderInto(gfx::Texture& target) { return ProbeCamera().RenderToCubemap(target); }

gfx::Texture& ReflectionProbe::RealtimeCube() {
    const gfx::TextureFormat format = hdr ? gfx::TextureFormat::RGBA16F : gfx::TextureFormat::RGBA8;
    // A new cube destroys the old one, so a pointer Texture gave earlier does not outlast a change
    // of resolution or hdr.
    if (!cube || cube->Width() != resolution || cube->Format() != format)
        cube = std::make_unique<gfx::Texture>(
            gfx::TextureDesc{.width = resolution,
                             .height = resolution,
                             .dimension = gfx::TextureDimension::Cube,
                             .format = format,
                             .filter = gfx::FilterMode::Trilinear,
                             .mipmaps = true,
                             .name = Name() + " cube"});
    return *cube;
}

void ReflectionProbe::LateUpdate() {
    if (pendingTicket == 0 || mode != ReflectionProbeMode::Realtime) return;
    const int faces =
        timeSlicing == ReflectionProbeTimeSlicing::IndividualFaces ? 1 : gfx::CUBE_FACES - nextFace;
    // One bit per face: a sliced step at nextFace 2 gives 4, a whole render from face 0 gives 63.
    int mask = 0;
    for (int face = nextFace; face < nextFace + faces; ++face) mask |= 1 << face;
    // Out of Nearest's choice while its camera draws into the cube.
    struct Rendering {
        bool& flag;
        // A destructor clears the flag even if the render throws; otherwise the probe would stay
        // out of Nearest.
        ~Rendering() { flag = false; }
    } during{rendering = true};
    ProbeCamera().RenderToCubemap(RealtimeCube(), mask);
    nextFace += faces;
    if (nextFace < gfx::CUBE_FACES) return;
    finishedTicket = pendingTicket;
    pendingTicket = 0;
    nextFace = 0;
}

void ReflectionProbe::GatherChoices(std::vector<ProbeChoice>& into) {
    into.clear();
    for (const ReflectionProbe* probe : AllEnabled()) {
        const glm::vec3 position = probe->GetTransform().Position();
        // Ineligible probes are listed as well, in the order Nearest visits them, which decides
        // its ties.
        into.push_back({probe, probe->IsActiveAndEnabled() && !probe->rendering, position,
                        position + probe->center, probe->size, probe->importance,
                        probe->Texture()});
    }
}

ReflectionProbe* ReflectionProbe::Nearest(const glm::vec3& position) {
    ReflectionProbe* best = nullptr;
    bool bestInside = false;
    float bestDistance = std::numeric_limits<float>::max();
    for (ReflectionProbe* probe : AllEnabled()) {
        if (!probe->IsActiveAndEnabled() || probe->rendering || !probe->Texture()) continue;
        const glm::vec3 middle = probe->GetTransform().Position() + probe->center;
        const glm::vec3 offset = glm::abs(position - middle);
        // Size is the full extent: 10 reaches 5 either way, boundary included.
        const bool inside = glm::all(glm::lessThanEqual(offset, probe->size * 0.5f));
        const glm::vec3 away = position - probe->GetTransform().Position();
        // Squared distance is enough for comparing, and it runs to the probe itself, not to the
        // middle of its box.
        const float distance = glm::dot(away, away);
        // Inside beats outside at any distance. Between two inside, importance 2 at 4 units beats
        // importance 1 at 1 unit; equal importance falls back to distance, and a full tie keeps
        // the earlier probe.
        const bool better =
            !best || (inside && !bestInside) ||
            (inside == bestInside &&
             (inside && probe->importance != best->importance ? probe->importance > best->importance
                                                              : distance < bestDistance));
        if (better) {
            best = probe;
            bestInside = inside;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace lumo
