// The ground, the sea and the stone quay of Saltmere, and the surfaces the other parts share.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/SaltmereParts.h"
#include "scenes/content/MeshBuilder.h"
#include "scenes/content/Primitives.h"
#include "scenes/content/Shapes.h"
#include "scenes/content/Textures.h"
#include "scenes/content/WaterAnimator.h"

namespace scenes::saltmere {
namespace {

using content::CoastProfile;
using glm::vec3;

constexpr float QUAY_DEPTH = 18.0f;  // from the sea edge inland, under the rising ground

std::shared_ptr<lumo::gfx::Material> Surface(const char* shader, const lumo::gfx::Texture* albedo,
                                             float smoothness, glm::vec2 tiling = {1, 1}) {
    auto material = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find(shader));
    material->SetFloat("_Glossiness", smoothness);
    if (albedo) {
        material->SetTexture("_MainTex", *albedo);
        material->SetTextureScale("_MainTex", tiling);
    }
    return material;
}

// A Standard surface with a picture and its normal map, tiling every `tile` metres on meshes
// whose uvs run in metres.
std::shared_ptr<lumo::gfx::Material> Detailed(Kit& kit, const content::SurfaceImages& images,
                                              const std::string& name, float smoothness,
                                              glm::vec2 tile) {
    auto material = Surface("Standard", &kit.Keep(content::MakeTexture(images.albedo, name)),
                            smoothness, 1.0f / tile);
    material->SetTexture("_BumpMap",
                         kit.Keep(content::MakeTexture(images.normal, name + " normals")));
    material->SetTextureScale("_BumpMap", 1.0f / tile);
    return material;
}

}  // namespace

Kit::Kit()
    : terrain({.seed = 7,
               .cells = 160,
               .size = 640,
               .hillHeight = 30,
               .featureSize = 190,
               .waterLevel = WATER_LEVEL,
               .coast = CoastProfile{.shoreline = SHORELINE,
                                     .seaDepth = 10,
                                     .landHeight = 3,
                                     .slopeWidth = 36,
                                     .meander = 8},
               .uvRepeats = 140}) {
    // The quay stands a few metres out from where the ground leaves the water in the middle.
    quayEdge = terrain.WaterLine({0, -200}, {0, 200}).value().z - 4.0f;
}

lumo::gfx::Texture& Kit::Keep(lumo::gfx::Texture texture) {
    auto kept = std::make_shared<lumo::gfx::Texture>(std::move(texture));
    held.push_back(kept);
    return *kept;
}

std::shared_ptr<lumo::gfx::Mesh> Kit::Mesh(const lumo::gfx::MeshData& data, std::string name) {
    return std::make_shared<lumo::gfx::Mesh>(data, std::move(name));
}

void AddSurfaces(Kit& kit) {
    using namespace content;
    lumo::gfx::Texture& rockTexture = kit.Keep(MakeTexture(MakeRockImage(21), "saltmere rock"));
    lumo::gfx::Texture& sandTexture = kit.Keep(MakeTexture(MakeSandImage(22), "saltmere sand"));
    lumo::gfx::Texture& woodTexture =
        kit.Keep(MakeTexture(MakeWoodPlanksImage(23), "saltmere wood"));
    lumo::gfx::Texture& waveTexture =
        kit.Keep(MakeTexture(MakeWaterNormalImage(24), "saltmere waves"));

    kit.plain = Surface("Standard", &sandTexture, 0.12f);
    kit.stone = Surface("Standard", &rockTexture, 0.2f, {24, 1});
    kit.planks = Surface("Standard", &woodTexture, 0.18f);
    kit.rock = Surface("Standard", &rockTexture, 0.28f);
    // Cobbles raised out of the deck by their own picture.
    kit.quay =
        Surface("StandardTessellated", &rockTexture, 0.3f, {QUAY_LENGTH / 4.0f, QUAY_DEPTH / 4.0f});
    kit.quay->SetTexture("_ParallaxMap", rockTexture);
    kit.quay->SetFloat("_Displacement", 0.12f);
    kit.quay->SetFloat("_Tess", 4.0f);
    kit.quay->SetFloat("_Mip", 2.0f);
    kit.hull = Detailed(kit, MakeHullPlankImages(25), "saltmere hull planks", 0.45f, {4.0f, 1.1f});
    kit.wood =
        Detailed(kit, MakeWeatheredWoodImages(26), "saltmere weathered wood", 0.15f, {2.4f, 0.6f});
    kit.net = Detailed(kit, MakeNetImages(27), "saltmere net", 0.1f, {0.6f, 0.6f});
    kit.quayWall =
        Detailed(kit, MakeStoneBlockImages(28, 4), "saltmere quay wall", 0.22f, {2.4f, 1.6f});
    kit.coping = Detailed(kit, MakeGraniteImages(29), "saltmere coping", 0.3f, {1.5f, 1.5f});
    kit.paint = Detailed(kit, MakeWeatheredPaintImages(30), "saltmere paint", 0.5f, {1.0f, 1.0f});
    kit.lamp = Surface("Standard", nullptr, 0.6f);
    kit.lamp->SetColor("_EmissionColor", {2.4f, 1.7f, 0.9f, 1.0f});

    kit.water = std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("Water"));
    kit.water->SetTexture("_BumpMap", waveTexture);
    kit.water->SetColor("_SkyColor", HORIZON);
    kit.water->SetColor("_DeepColor", {0.03f, 0.13f, 0.16f, 1.0f});
}

void AddLandAndSea(lumo::Scene& scene, Kit& kit) {
    Place(scene, "Terrain", kit.Mesh(kit.terrain.BuildMesh(), "saltmere terrain"), kit.plain,
          vec3(0));
    Place(scene, "Water", kit.Mesh(content::MakePlane(8), "saltmere water"), kit.water,
          {0, WATER_LEVEL, 0}, vec3(0), {1600, 1, 1600})
        .GetGameObject()
        .AddComponent<WaterAnimator>();

    const float middle = kit.quayEdge + QUAY_DEPTH / 2;
    Place(scene, "Quay", kit.Mesh(content::MakePlane(24), "saltmere quay"), kit.quay,
          {0, QUAY_TOP, middle}, vec3(0), {QUAY_LENGTH, 1, QUAY_DEPTH});
    // Sized in metres, so the blocks keep their size on every face.
    Place(scene, "Quay Wall",
          kit.Mesh(std::move(content::MeshBuilder().Add(
                                 content::MakeBox({QUAY_LENGTH, QUAY_WALL_HEIGHT, QUAY_DEPTH})))
                       .Build(),
                   "saltmere quay wall"),
          kit.quayWall, {0, QUAY_WALL_MIDDLE, middle});
}

}  // namespace scenes::saltmere
