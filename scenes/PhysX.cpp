/*
 * Builds the image-effect test scene in one load step. The controller gets its compute programs,
 * fallback materials, two source pictures and a render target for the result; the canvas then
 * shows that target full screen under a caption and over a progress bar. The controller has to be
 * filled first, because the on-screen image borrows its texture from the controller's render
 * target.
 */
#include "scenes/PhysX.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Pictures.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "image_tests/OnTestPhysX.h"
#include "run/SceneSettings.h"
#include "scenes/SceneAssets.h"
#include "scenes/UiBuilder.h"
#include "scenes/pictures/TestPictures.h"

namespace scenes {
namespace {

using Kestrum::Benchmark::OnTestPhysX;

// Both source pictures and the result target use this size, so results keep the resolution of
// their sources whatever the screen measures.
constexpr int SOURCE_WIDTH = 1920;
constexpr int SOURCE_HEIGHT = 1080;
constexpr glm::vec4 BACKGROUND{0.02f, 0.02f, 0.03f, 1.0f};
constexpr glm::vec4 TRACK_COLOR{0.16f, 0.17f, 0.2f, 0.8f};
constexpr glm::vec4 PANEL_COLOR{0.0f, 0.0f, 0.0f, 0.65f};
constexpr glm::vec4 BAR_COLOR{0.3f, 0.75f, 0.45f, 1.0f};

// Creates a texture of the picture's own size from its pixels; the name is taken by value so that
// it can be moved into the description.
std::shared_ptr<lumo::gfx::Texture> Upload(const Picture& picture, std::string name) {
    return std::make_shared<lumo::gfx::Texture>(
        lumo::gfx::TextureDesc{
            .width = picture.width, .height = picture.height, .name = std::move(name)},
        picture.rgba);
}

void Build(lumo::Scene& scene) {
    AddCamera(scene, BACKGROUND);
    auto& controller = scene.CreateObject("Controller").AddComponent<OnTestPhysX>();
    // Each effect is supplied twice under the same name, as a compute program here and as a
    // material made from a shader below.
    controller.fishEyeShader = lumo::gfx::ComputeProgram::Find("ImageFishEye");
    controller.blurShader = lumo::gfx::ComputeProgram::Find("ImageBlur");
    controller.fishEyeFallbackMaterial =
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ImageFishEye"));
    controller.blurFallbackMaterial =
        std::make_shared<lumo::gfx::Material>(lumo::gfx::Shader::Find("ImageBlur"));
    controller.fishEyeTexture = Upload(LensChart(SOURCE_WIDTH, SOURCE_HEIGHT), "lens chart");
    controller.blurTexture = Upload(HarbourAtDusk(SOURCE_WIDTH, SOURCE_HEIGHT), "harbour at dusk");
    controller.resultRT = std::make_shared<lumo::gfx::RenderTarget>(lumo::gfx::RenderTargetDesc{
        .width = SOURCE_WIDTH, .height = SOURCE_HEIGHT, .name = "resultRT"});

    // The device whose tests are replaced shows this instead of the results.
    auto& assets = scene.CreateObject("Assets").AddComponent<SceneAssets>();
    // Half of each side, 960 by 540, which is a quarter of the pixels of the full picture.
    const std::shared_ptr<lumo::gfx::Texture> stored = Upload(
        HarbourAtDusk(SOURCE_WIDTH / 2, SOURCE_HEIGHT / 2), OnTestPhysX::APPOINT_DEVICE_PICTURE);
    // The component shares ownership, so the picture stays alive at least as long as the Assets
    // object does. The same constant names the texture and registers it, which keeps the two in
    // step.
    assets.held.push_back(stored);
    lumo::gfx::Pictures::Register(OnTestPhysX::APPOINT_DEVICE_PICTURE, stored);

    lumo::GameObject& canvas = AddCanvas(scene);
    // Read once while building, so the image keeps this size if the screen changes later.
    const glm::vec2 screen(lumo::Screen::Width(), lumo::Screen::Height());
    // The latest result, full screen; the replaced run swaps in the stored picture.
    auto& image =
        AddElement(scene, "Image", canvas, {.size = screen}).AddComponent<lumo::ui::Image>();
    // This shared pointer points at the colour texture but counts as an owner of the whole render
    // target. The image therefore keeps the target alive even if the controller lets go of it, and
    // no separate owner of the inner texture is needed.
    image.texture = std::shared_ptr<const lumo::gfx::Texture>(controller.resultRT,
                                                              &controller.resultRT->ColorTexture());
    // A plain pointer to an object the scene created; the controller does not own it.
    controller.bgPic = &image.GetGameObject();
    // Anchored to the middle of the top edge, 24 below it. Panel and label share this placement,
    // so they stay aligned when it changes.
    const Placement caption{
        .anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0, -24}, .size = {900, 56}};
    // Dark behind the caption, so that it reads over any picture.
    AddElement(scene, "Caption Panel", canvas, caption).AddComponent<lumo::ui::Image>().color =
        PANEL_COLOR;
    AddLabel(scene, "Test Name", canvas, caption, "", 40, lumo::ui::TextAnchor::MiddleCenter)
        .color = {0.97f, 0.97f, 1.0f, 1.0f};
    // Anchored to the middle of the bottom edge, 32 above it, and shared by the track and the bar
    // so that they coincide.
    const Placement bar{
        .anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0, 32}, .size = {900, 24}};
    AddElement(scene, "Progress Track", canvas, bar).AddComponent<lumo::ui::Image>().color =
        TRACK_COLOR;
    auto& progress = AddElement(scene, "Progress Bar", canvas, bar).AddComponent<lumo::ui::Image>();
    progress.color = BAR_COLOR;
    progress.imageType = lumo::ui::ImageType::Filled;
    // Empty until something raises the fraction.
    progress.fillAmount = 0.0f;
}

}  // namespace

void RegisterPhysX(lumo::SceneManager& scenes) {
    scenes.Register(std::string(Kestrum::Benchmark::SceneSettings::SCENE_PHYSX),
                    [](lumo::SceneContent& content) { content.Step(Build); });
}

}  // namespace scenes
