// The ground, the sea and the stone quay of Saltmere, and the surfaces the other parts share.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/AdjustTesValue.h"
#include "behaviours/GPURipple.h"
#include "behaviours/Raindrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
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
// The deck in pieces, so that the tessellation of what is out of view is culled; each a whole
// number of texture tiles (about 2 m) long and deep.
constexpr glm::vec2 QUAY_SEGMENT{25.0f, QUAY_DEPTH};
constexpr glm::vec2 QUAY_TILE{25.0f / 12.0f, 2.0f};
constexpr int QUAY_SEGMENT_CELLS = 12;
// The tessellation level's range, and the scene's beauty in it: a level of 8 on the deck's
// cells of about 2 m, the setts raised up to 8 cm.
constexpr float QUAY_BEAUTY = 0.5f;
// Rippled water between the middle and the east piers, out from the quay's edge.
constexpr glm::vec2 RIPPLE_MIN{-9.0f, -40.0f};  // x, and z from the quay's edge
constexpr glm::vec2 RIPPLE_SIZE{44.0f, 40.0f};
constexpr float RIPPLE_CELL = 0.1f;
constexpr float SEA_SIZE = 1600.0f;

// With a null albedo the texture and its tiling are both left unset.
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
                                              glm::vec2 tile, const char* shader = "Standard") {
    auto material = Surface(shader, &kit.Keep(content::MakeTexture(images.albedo, name)),
                            smoothness, 1.0f / tile);
    material->SetTexture("_BumpMap",
                         kit.Keep(content::MakeTexture(images.normal, name + " normals")));
    material->SetTextureScale("_BumpMap", 1.0f / tile);
    return material;
}

}  // namespace

// quayEdge is declared before terrain and so is initialised first, to 0. Its real value has to
// wait for the body, when the terrain it is read from exists. A water line at z = 64 gives an edge
// at 60.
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

// Each texture gets its own heap object, so the returned reference stays good when held grows and
// moves its pointers.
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
        kit.Keep(MakeTexture(MakeWaterNormalImage(24, 256, 0.008f), "saltmere waves"));  // sheltered

    kit.plain = Surface("Standard", &sandTexture, 0.12f);
    kit.stone = Surface("Standard", &rockTexture, 0.2f, {24, 1});
    kit.planks = Surface("Standard", &woodTexture, 0.18f);
    kit.rock = Surface("Standard", &rockTexture, 0.28f);
    // Setts raised out of the deck by their own height; the tessellation level sets how far.
    // The deck's uvs run across one piece of it.
    const content::RaisedSurfaceImages cobbles = MakeCobbleImages(31);
    kit.quay = Detailed(kit, cobbles, "saltmere cobbles", 0.3f, QUAY_TILE / QUAY_SEGMENT,
                        "StandardTessellated");
    kit.quay->SetTexture("_ParallaxMap",
                         kit.Keep(MakeTexture(cobbles.height, "saltmere cobble height")));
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

namespace {

// A droplet's stamp: red 1 over a disc, pressed into the ripple grid.
std::shared_ptr<lumo::gfx::Texture> MakeDroplet(int size) {
    std::vector<std::byte> pixels(static_cast<std::size_t>(size) * size * 4);
    const float middle = static_cast<float>(size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle) <=
                static_cast<float>(size) * 0.5f)
                pixels[(static_cast<std::size_t>(y) * size + x) * 4] = std::byte{255};
    return std::make_shared<lumo::gfx::Texture>(
        lumo::gfx::TextureDesc{.width = size,
                               .height = size,
                               .filter = lumo::gfx::FilterMode::Point,
                               .name = "saltmere droplet"},
        pixels);
}

lumo::MeshRenderer& PlaceWater(lumo::Scene& scene, std::shared_ptr<lumo::gfx::Mesh> mesh,
                               std::shared_ptr<lumo::gfx::Material> material, glm::vec2 min,
                               glm::vec2 size) {
    lumo::MeshRenderer& water =
        Place(scene, "Water", std::move(mesh), std::move(material),
              {min.x + size.x / 2, WATER_LEVEL, min.y + size.y / 2}, vec3(0), {size.x, 1, size.y});
    water.GetGameObject().SetLayer(WATER_LAYER);
    water.GetGameObject().AddComponent<WaterAnimator>();
    return water;
}

// Rain on the water by the quay: a ripple simulation on a finer patch of the sea.
void AddRippledWater(lumo::Scene& scene, Kit& kit, glm::vec2 min) {
    const glm::vec2 cells = RIPPLE_SIZE / RIPPLE_CELL;
    lumo::MeshRenderer& patch = PlaceWater(
        scene, kit.Mesh(content::MakePlane(96), "saltmere rippled water"), kit.water, min, RIPPLE_SIZE);
    // A material of its own: the rings stand out, and without compute the simulation tints
    // only this water, not the whole sea.
    patch.GetMaterial().SetFloat("_Displacement", 0.3f);
    lumo::GameObject& rain = patch.GetGameObject();
    rain.SetName("Rippled Water");
    auto& ripple = rain.AddComponent<GPURipple>();
    // A device without compute builds no kernels; the simulation then only tints the water.
    if (lumo::gfx::GetDeviceInfo().supportsComputeShaders)
        ripple.rippleFunctions = lumo::gfx::ComputeProgram::Find("Ripple");
    auto droplet = MakeDroplet(6);
    kit.held.push_back(droplet);
    ripple.dropletTexture = std::move(droplet);
    ripple.waterResolution = cells;
    ripple.deformTarget = &patch;
    // Rings of a raindrop die out within a metre or so.
    ripple.dampeningFactor = 0.55f;
    auto& drops = rain.AddComponent<Raindrop>();
    drops.interval = 0.05f;
    drops.dropChance = 0.9f;
}

}  // namespace

void AddLandAndSea(lumo::Scene& scene, Kit& kit) {
    Place(scene, "Terrain", kit.Mesh(kit.terrain.BuildMesh(), "saltmere terrain"), kit.plain,
          vec3(0));
    // The open sea around the rippled patch; the waves' maps follow the world, so the pieces
    // join without a seam.
    const glm::vec2 rippleMin{RIPPLE_MIN.x, kit.quayEdge + RIPPLE_MIN.y};
    const glm::vec2 rippleMax = rippleMin + RIPPLE_SIZE;
    const float edge = SEA_SIZE / 2;
    const auto sea = kit.Mesh(content::MakePlane(4), "saltmere water");
    PlaceWater(scene, sea, kit.water, {-edge, -edge}, {SEA_SIZE, rippleMin.y + edge});
    PlaceWater(scene, sea, kit.water, {-edge, rippleMax.y}, {SEA_SIZE, edge - rippleMax.y});
    PlaceWater(scene, sea, kit.water, {-edge, rippleMin.y}, {rippleMin.x + edge, RIPPLE_SIZE.y});
    PlaceWater(scene, sea, kit.water, {rippleMax.x, rippleMin.y}, {edge - rippleMax.x, RIPPLE_SIZE.y});
    AddRippledWater(scene, kit, rippleMin);

    const float middle = kit.quayEdge + QUAY_DEPTH / 2;
    const auto deck = kit.Mesh(content::MakePlane(QUAY_SEGMENT_CELLS), "saltmere quay");
    for (float x = -QUAY_LENGTH / 2 + QUAY_SEGMENT.x / 2; x < QUAY_LENGTH / 2; x += QUAY_SEGMENT.x)
        Place(scene, "Quay", deck, kit.quay, {x, QUAY_TOP, middle}, vec3(0),
              {QUAY_SEGMENT.x, 1, QUAY_SEGMENT.y})
            .GetGameObject()
            .SetLayer(QUAY_DECK_LAYER);
    auto& tessellation = scene.CreateObject("Quay Tessellation").AddComponent<AdjustTesValue>();
    tessellation.materialsToUpdate = {kit.quay};
    tessellation.tesMax = 16.0f;
    tessellation.maxDiplacement = 0.16f;
    tessellation.currentBeauty = QUAY_BEAUTY;
    // Sized in metres, so the blocks keep their size on every face.
    Place(scene, "Quay Wall",
          kit.Mesh(std::move(content::MeshBuilder().Add(
                                 content::MakeBox({QUAY_LENGTH, QUAY_WALL_HEIGHT, QUAY_DEPTH})))
                       .Build(),
                   "saltmere quay wall"),
          kit.quayWall, {0, QUAY_WALL_MIDDLE, middle});
}

}  // namespace scenes::saltmere
