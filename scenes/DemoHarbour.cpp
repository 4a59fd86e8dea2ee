// What the demo changes in the harbour: no measurement, colliders for the flying camera, and a
// seastar on the quay where the recorded flight closes in.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "behaviours/AdjustTesValue.h"
#include "engine/anim/CameraPath.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "scene_benchmark/GameController.h"
#include "scenes/DemoParts.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/MeshBuilder.h"

namespace scenes::demo {
namespace {

using glm::vec3;

constexpr float STAR_RADIUS = 0.45f;
constexpr float STAR_THICKNESS = 0.07f;
constexpr float STAR_TILE = 0.3f;  // metres a tile of the cobbles' relief spans on the star
// The recorded flight looks at this point from 6 m off at 30 s, its close-up ending above it.
constexpr float STAR_X = 20.0f;
constexpr float STAR_FROM_EDGE = 6.0f;

// Five arms round a raised middle: rings out to a radius that swells towards each arm's tip.
// Seen from above only, lying flat; uvs in tiles of the relief.
lumo::gfx::MeshData StarMesh() {
    // Coarse: the tessellation gives it its detail, up to 8 x 8 triangles to each of these.
    constexpr int RINGS = 5, SECTORS = 60;
    lumo::gfx::MeshData data;
    data.positions.push_back({0, STAR_THICKNESS, 0});
    data.normals.push_back({0, 1, 0});
    data.uvs.push_back({0, 0});
    for (int ring = 1; ring <= RINGS; ++ring) {
        const float r = static_cast<float>(ring) / RINGS;
        for (int sector = 0; sector < SECTORS; ++sector) {
            const float a = 6.2831853f * static_cast<float>(sector) / SECTORS;
            const float arm = std::pow(std::abs(std::cos(2.5f * a)), 3.0f);
            const float reach = STAR_RADIUS * (0.3f + 0.7f * arm) * r;
            const vec3 at{reach * std::cos(a),
                          STAR_THICKNESS * (1.0f - r * r) * (0.6f + 0.4f * arm),
                          reach * std::sin(a)};
            data.positions.push_back(at);
            data.normals.push_back(
                glm::normalize(vec3(at.x, 0, at.z) * (2.0f * r) + vec3(0, 1, 0)));
            data.uvs.push_back(glm::vec2(at.x, at.z) / STAR_TILE);
        }
    }
    auto vertex = [](int ring, int sector) {
        return ring == 0 ? 0u
                         : static_cast<std::uint32_t>(1 + (ring - 1) * SECTORS + sector % SECTORS);
    };
    for (int sector = 0; sector < SECTORS; ++sector)
        data.indices.insert(data.indices.end(), {0u, vertex(1, sector + 1), vertex(1, sector)});
    for (int ring = 1; ring < RINGS; ++ring)
        for (int sector = 0; sector < SECTORS; ++sector) {
            const std::uint32_t a = vertex(ring, sector), b = vertex(ring, sector + 1);
            const std::uint32_t c = vertex(ring + 1, sector), d = vertex(ring + 1, sector + 1);
            data.indices.insert(data.indices.end(), {a, b, c, b, d, c});
        }
    return std::move(content::MeshBuilder().Add(data)).Build();
}

// A world-aligned box round each renderer of that name, at least as thick as the deck's slab
// under its flat top.
constexpr float MIN_THICKNESS = 0.4f;

void AddBoxColliders(lumo::Scene& scene, const char* name) {
    std::vector<lumo::MeshRenderer*> renderers;
    scene.FindObjectsOfType(renderers, true);
    for (lumo::MeshRenderer* renderer : renderers) {
        if (renderer->GetGameObject().Name() != name) continue;
        const auto bounds = renderer->WorldBounds();
        const vec3 size = glm::max(2.0f * bounds.extents, vec3(MIN_THICKNESS));
        lumo::GameObject& box = scene.CreateObject(std::string(name) + " Collider");
        box.GetTransform().SetPosition(
            {bounds.center.x, bounds.Max().y - size.y / 2, bounds.center.z});
        box.AddComponent<lumo::BoxCollider>().SetSize(size);
    }
}

// The z of the quay's sea edge: where its deck pieces begin.
float QuayEdge(lumo::Scene& scene) {
    std::vector<lumo::MeshRenderer*> renderers;
    scene.FindObjectsOfType(renderers, true);
    float edge = std::numeric_limits<float>::max();
    for (lumo::MeshRenderer* renderer : renderers)
        if (renderer->GetGameObject().Name() == "Quay")
            edge = std::min(edge, renderer->WorldBounds().Min().z);
    LUMO_CHECK(edge < std::numeric_limits<float>::max(), "the demo finds no quay deck");
    return edge;
}

}  // namespace

void StripMeasurement(lumo::Scene& scene) {
    std::vector<Kestrum::Benchmark::GameController*> controllers;
    scene.FindObjectsOfType(controllers, true);
    for (auto* controller : controllers) {
        controller->GetGameObject().SetActive(false);
        lumo::Object::Destroy(&controller->GetGameObject());
    }
    lumo::GameObject* eye = scene.FindWithTag(lumo::Camera::MAIN_CAMERA_TAG);
    LUMO_CHECK(eye, "the demo finds no main camera in the harbour");
    if (auto* flight = eye->GetComponent<lumo::CameraPath>()) {
        flight->SetEnabled(false);
        lumo::Object::Destroy(flight);
    }
    AddBoxColliders(scene, "Quay");
    AddBoxColliders(scene, "House");
}

Seastar AddSeastar(lumo::Scene& scene) {
    std::vector<AdjustTesValue*> levels;
    scene.FindObjectsOfType(levels, true);
    const auto deck = std::find_if(levels.begin(), levels.end(), [](AdjustTesValue* level) {
        return level->GetGameObject().Name() == "Quay Tessellation";
    });
    LUMO_CHECK(deck != levels.end(), "the demo finds no 'Quay Tessellation' for the seastar");
    const auto& deckMaterials = (*deck)->materialsToUpdate;
    LUMO_CHECK(!deckMaterials.empty() && deckMaterials.front(),
               "the demo's 'Quay Tessellation' has no material for the seastar");
    // The cobbles' relief, finer, in a seastar's orange.
    auto material = std::make_shared<lumo::gfx::Material>(*deckMaterials.front());
    material->SetColor("_Color", {0.95f, 0.42f, 0.16f, 1.0f});
    material->SetTextureScale("_MainTex", {1, 1});
    material->SetTextureScale("_BumpMap", {1, 1});

    const vec3 at{STAR_X, saltmere::QUAY_TOP + 0.02f, QuayEdge(scene) + STAR_FROM_EDGE};
    content::Place(scene, "Seastar", std::make_shared<lumo::gfx::Mesh>(StarMesh(), "seastar"),
                   material, at, {0, 18, 0})
        .GetGameObject()
        .SetLayer(saltmere::QUAY_DECK_LAYER);

    auto& tessellation = scene.CreateObject("Seastar Tessellation").AddComponent<AdjustTesValue>();
    tessellation.materialsToUpdate = {material};
    // The deck's level at the scene's beauty. At 16 a demo frame took 2 s on llvmpipe, at 8 a
    // quarter of a second.
    tessellation.tesMax = 8.0f;
    tessellation.maxDiplacement = 0.03f;
    tessellation.currentBeauty = 1.0f;

    // Low over the quay, a metre and a half off, looking down at it.
    lumo::GameObject& view = scene.CreateObject("Seastar View");
    view.GetTransform().SetPosition(at + vec3(0, 0.9f, -1.2f));
    view.GetTransform().LookAt(at);
    return {.tessellation = &tessellation, .lockedView = &view.GetTransform()};
}

}  // namespace scenes::demo
