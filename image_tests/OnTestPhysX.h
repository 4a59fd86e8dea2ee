#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "run/TestingItem.h"

namespace lumo {
class GameObject;
namespace gfx {
class ComputeProgram;
class Material;
class RenderTarget;
class Texture;
}  // namespace gfx
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace lumo

namespace Kestrum::Benchmark {

class AndroidActivity;

// The controller of the image-test scene: runs the fish-eye and blur tests the load type selects,
// each for a measured three seconds of batched effect runs, stores their scores, then hands the
// score file back to the host with the final report. One device model only shows a stored
// picture and records zeros.
class OnTestPhysX : public lumo::Behaviour {
    LUMO_BEHAVIOUR(OnTestPhysX)
public:
    std::shared_ptr<lumo::gfx::ComputeProgram> fishEyeShader;
    std::shared_ptr<lumo::gfx::Texture> fishEyeTexture;
    std::shared_ptr<lumo::gfx::ComputeProgram> blurShader;
    std::shared_ptr<lumo::gfx::Texture> blurTexture;
    std::shared_ptr<lumo::gfx::RenderTarget> resultRT;
    std::shared_ptr<lumo::gfx::Material> blurFallbackMaterial;
    std::shared_ptr<lumo::gfx::Material> fishEyeFallbackMaterial;
    lumo::GameObject* bgPic = nullptr;  // kept for the scene

    // The picture the replaced run shows instead of the tests.
    static constexpr const char* APPOINT_DEVICE_PICTURE = "img2test-AppointDevice";

    // False: the device whose tests are replaced; true: the device whose blur takes the
    // fragment path.
    static bool IsAppointDevice(bool isTest);
    static bool IsSpecificDevice();
    static bool IsRunComputeShaders();
    // The test item of an image test by its score name ("fishEyeScore"); none for another name.
    static std::optional<TestingItem> ImageTestItem(std::string_view scoreName);

    int32_t CurrentProgress() const { return currentProgress; }
    int32_t MaxProgress() const { return maxProgress; }

private:
    static void Describe(lumo::BehaviourType& type);
    void Awake();
    void Start();
    void Update();
    void OnApplicationPause(bool pauseStatus);

    lumo::Task Test();
    lumo::Task AppointDeviceTest();
    // The score file, after LoadScore on Android.
    std::string PrepareScoreFile(AndroidActivity& activity);
    // The common end of both tasks, up to their last frame wait: the host gets the score file
    // and the final report.
    void Finish(AndroidActivity& activity, const std::string& scoreFile);

    lumo::ui::Text* text = nullptr;
    lumo::ui::Image* progressBar = nullptr;
    lumo::ui::Image* bgImage = nullptr;
    int32_t currentProgress = 0;
    int32_t maxProgress = 0;
};

}  // namespace Kestrum::Benchmark
