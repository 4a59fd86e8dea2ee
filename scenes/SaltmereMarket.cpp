// The market hall on Saltmere's quay, east of the piers: an arcade of round arches open to the
// sea and the town, lit inside through its own shadow cube.
#include <array>
#include <memory>
#include <string>

#include "behaviours/LocalShadowProbe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/MarketHall.h"
#include "scenes/content/ShadowCube.h"
#include "scenes/content/Textures.h"

namespace scenes::saltmere {
namespace {

using glm::vec3;

constexpr std::uint32_t SEED = 640;
constexpr float HALL_X = 76.0f;
constexpr float HALL_INLAND = 9.5f;   // of its middle from the quay's edge
constexpr float FLOOR_RAISE = 0.14f;  // over the deck's cobbles
constexpr int SHADOW_CUBE_SIZE = 256;
constexpr float PROBE_HEIGHT = 2.2f;  // above the floor, about the arches' crowns

// A standard surface of the hall: albedo and relief tiling every `tile` metres; with local
// shadows, the sun inside the hall's box comes through its shadow cube.
std::shared_ptr<lumo::gfx::Material> HallSurface(Kit& kit, const content::SurfaceImages* images,
                                                 const char* name, float tile, float smoothness,
                                                 bool localShadow) {
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Standard"));
    material->SetFloat("_Glossiness", smoothness);
    if (images) {
        const std::string base = std::string("saltmere ") + name;
        material->SetTexture("_MainTex", kit.Keep(content::MakeTexture(images->albedo, base)));
        material->SetTexture("_BumpMap",
                             kit.Keep(content::MakeTexture(images->normal, base + " relief")));
        material->SetTextureScale("_MainTex", glm::vec2(1.0f / tile));
        material->SetTextureScale("_BumpMap", glm::vec2(1.0f / tile));
    }
    if (localShadow) material->EnableKeyword("LOCAL_SHADOW");
    return material;
}

}  // namespace

void AddMarketHall(lumo::Scene& scene, Kit& kit) {
    content::MarketHall hall = content::MakeMarketHall(SEED);
    const vec3 at(HALL_X, QUAY_TOP + FLOOR_RAISE, kit.quayEdge + HALL_INLAND);
    // Built round its own origin; moved into place so the cube and the box are the world's.
    const auto world = [&](lumo::gfx::MeshData& mesh) {
        for (vec3& p : mesh.positions) p += at;
    };
    for (lumo::gfx::MeshData* mesh :
         {&hall.stone, &hall.floor, &hall.roof, &hall.timber, &hall.cloth})
        world(*mesh);

    const content::SurfaceImages ashlar = content::MakeAshlarImages(SEED + 1);
    const content::SurfaceImages flags = content::MakeFlagstoneImages(SEED + 2);
    const content::SurfaceImages tiles = content::MakeRoofTileImages(SEED + 3);
    const auto stone = kit.Mesh(hall.stone, "saltmere hall stone");
    const auto roof = kit.Mesh(hall.roof, "saltmere hall roof");
    Place(scene, "Market Hall Walls", stone, HallSurface(kit, &ashlar, "ashlar", 2.4f, 0.15f, true),
          vec3(0));
    Place(scene, "Market Hall Roof", roof,
          HallSurface(kit, &tiles, "roof tiles", 2.0f, 0.2f, false), vec3(0));
    Place(scene, "Market Hall Floor", kit.Mesh(hall.floor, "saltmere hall floor"),
          HallSurface(kit, &flags, "flagstones", 3.0f, 0.25f, true), vec3(0));
    auto timber = std::make_shared<lumo::gfx::Material>(*kit.planks);
    timber->EnableKeyword("LOCAL_SHADOW");
    Place(scene, "Market Hall Timber", kit.Mesh(hall.timber, "saltmere hall timber"), timber,
          vec3(0));
    Place(scene, "Market Stalls", kit.Mesh(hall.cloth, "saltmere market stalls"),
          HallSurface(kit, nullptr, "cloth", 1.0f, 0.1f, true), vec3(0));

    // The probe in the middle of the hall; its cube sees the walls and the roof from there.
    lumo::GameObject& probeObject = scene.CreateObject("Market Hall Shadows");
    const vec3 eye = at + vec3(0, PROBE_HEIGHT, 0);
    probeObject.GetTransform().SetPosition(eye);
    auto& probe = probeObject.AddComponent<LocalShadowProbe>();
    probe.boundingBoxMin = at + hall.interiorMin;
    probe.boundingBoxMax = at + hall.interiorMax;
    // A metre and a half a mip: sharp beside the piers, soft across the hall.
    probe.shadowBlurDistance = 1.5f;
    probe.minimumShadowMip = 5.0f;
    const std::array<const lumo::gfx::Mesh*, 2> occluders{stone.get(), roof.get()};
    probe.localShadowCubemap = &kit.Keep(
        content::MakeShadowCube(eye, occluders, SHADOW_CUBE_SIZE, "saltmere hall shadows"));
}

}  // namespace scenes::saltmere
