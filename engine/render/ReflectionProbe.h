#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/EnabledInstances.h"
#include "engine/gfx/Handle.h"
#include "engine/render/Camera.h"

namespace lumo {

namespace gfx {
class Texture;
}

// Custom: the cube is customBakedTexture, given by its owner. Realtime: the probe renders the
// scene around it into a cube of its own when asked.
enum class ReflectionProbeMode { Custom, Realtime };
// NoTimeSlicing renders all six faces in the frame after the request; IndividualFaces one
// face per frame, so a render takes six frames and costs a sixth per frame.
enum class ReflectionProbeTimeSlicing { NoTimeSlicing, IndividualFaces };

class ReflectionProbe;

// An enabled probe as ReflectionProbe::Nearest weighs it, and the cube it gives.
struct ProbeChoice {
    const ReflectionProbe* probe;
    bool eligible;  // active, enabled and not rendering its cube
    glm::vec3 position;
    glm::vec3 middle;  // of its box
    glm::vec3 size;
    int importance;
    const gfx::Texture* texture;
    bool operator==(const ProbeChoice&) const = default;
};

// A cube of what surrounds a point, for materials to reflect. Renders run in the probe's late
// update, before the frame's cameras, with a camera of its own on a hidden child object.
class ReflectionProbe : public Behaviour {
    LUMO_ENGINE_COMPONENT(ReflectionProbe)
public:
    ReflectionProbeMode mode = ReflectionProbeMode::Realtime;
    gfx::TextureHandle customBakedTexture;  // not owned
    ReflectionProbeTimeSlicing timeSlicing = ReflectionProbeTimeSlicing::NoTimeSlicing;
    int resolution = 128;  // faces are square
    bool hdr = false;      // RGBA16F rather than RGBA8
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    SkySettings sky;
    std::uint32_t cullingMask = ~0u;  // the layers its renders draw
    // The box it serves, around the probe's position (plus center): renderers inside it pick
    // this probe over ones they are not inside.
    glm::vec3 center{0.0f};
    glm::vec3 size{10.0f};
    int importance = 1;  // among probes whose boxes hold a point, the higher wins

    // Starts a render of the realtime cube and returns its ticket; a later request overtakes
    // an unfinished one, whose ticket then finishes with it. 0 for a custom probe.
    int RenderProbe();
    // Renders the view around the probe into `cube` (a renderable colour cube) at once, with the
    // probe's settings: a cube baked while a scene loads, for a custom probe to show. False when
    // `cube` is not a renderable cube.
    bool RenderInto(gfx::Texture& cube);
    // Whether the render of that ticket is done (the cube holds the scene).
    bool IsFinishedRendering(int ticket) const;
    // The cube materials sample: the custom one or the realtime one (null until its first render
    // is done).
    const gfx::Texture* Texture() const;

    // The probe a renderer at `position` uses: of the enabled probes whose box holds it, the
    // most important, then the nearest; else the nearest of all. Null when there are none. A
    // probe rendering its cube is left out, so that nothing it draws samples that cube, and so is
    // one without a cube yet (a live probe before its first render is done).
    static ReflectionProbe* Nearest(const glm::vec3& position);
    // What Nearest's answers and their cubes depend on now: answers kept from a time this was
    // the same still hold.
    static void GatherChoices(std::vector<ProbeChoice>& into);
    static const std::vector<ReflectionProbe*>& AllEnabled() {
        return EnabledInstances<ReflectionProbe>::All();
    }

    ReflectionProbe();
    ~ReflectionProbe() override;

private:
    void OnEnable() { EnabledInstances<ReflectionProbe>::Add(this); }
    void OnDisable() { EnabledInstances<ReflectionProbe>::Remove(this); }
    void LateUpdate();
    Camera& ProbeCamera();
    gfx::Texture& RealtimeCube();

    std::unique_ptr<gfx::Texture> cube;
    Camera* camera = nullptr;  // on a hidden child, destroyed with this object
    int pendingTicket = 0;     // the render under way, 0 for none
    int nextFace = 0;
    int finishedTicket = 0;
    bool rendering = false;
};

}  // namespace lumo
