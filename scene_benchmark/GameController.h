#pragma once
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Frustum.h"
#include "scene_benchmark/BenchmarkProfiler.h"
#include "scene_benchmark/TimeProfiler.h"

namespace lumo {
class Animation;
class Camera;
class ParticleSystem;
namespace gfx {
class RenderTarget;
}  // namespace gfx
}  // namespace lumo

namespace Kestrum::Benchmark {

// The controller of a 3D test scene. It averages the frame rate while the camera flies its path
// on screen, then renders the main camera into a 1920x1080 target once per tile, stepping the
// scene by hand by one virtual 1/60 s frame before each render and shrinking each render into a
// 5x5 mosaic; tiles per second become the scene's score. It tells RunObserver::Current() its
// phases, frames, tiles, factors and record, for the player's progress and results. In a
// DeterministicRun it skips the flight and the score and renders a fixed number of tiles.
class GameController : public lumo::Behaviour {
    LUMO_BEHAVIOUR(GameController)
public:
    enum class TestingStep : int32_t {
        OnScreenStarting,
        OnScreenRendering,
        OffScreenStarting,
        OffScreenRendering,
        OffScreenFinished,
    };

    static constexpr int ON_SCREEN_FRAMERATE = 60;
    static constexpr float ON_SCREEN_RENDERING_DURATION = 25000.0f;
    static constexpr float OFF_SCREEN_RENDERING_DURATION = 15000.0f;
    static constexpr int OFF_SCREEN_WIDTH = 1920;
    static constexpr int OFF_SCREEN_HEIGHT = 1080;
    static constexpr int TILES_PER_ROW = 5;
    static constexpr int TILES_PER_COL = 5;
    static constexpr int TILES_PER_WINDOW = 25;
    // Where Saltmere's main camera is put, unrotated, as its off-screen phase starts.
    static constexpr glm::vec3 SALTMERE_OFF_SCREEN_EYE{0.0f, -0.4f, 0.4f};
    // The hook look-up of the stepping: instance operations, public or not.
    static constexpr lumo::Visibility BINDING_FLAGS = lumo::Visibility::Any;

    lumo::Camera* offScreenCamera = nullptr;
    float notSupportsFog = 1.0f;
    float notSupportsBloom = 1.0f;
    float notSupportsDOF = 1.0f;
    float notSupportsTess = 1.0f;
    float notSupportsAA = 1.0f;
    float notSupportsSSAO = 1.0f;
    float notSupportsShadows = 1.0f;
    float notSupportsSunShafts = 1.0f;

    GameController();
    ~GameController() override;

    // The camera path's end-of-flight signal.
    void OnCameraEndPath();
    void SetCamera();
    void StartOffSreenRendering();
    void Quit();

    TestingStep Step() const { return step; }
    const BenchmarkProfiler::ProfilerItem& Item() const { return item; }

private:
    friend struct GameControllerAccess;  // the tests
    static void Describe(lumo::BehaviourType& type);
    void Awake();
    void Start();
    void Update();
    void OnApplicationPause(bool pauseStatus);

    lumo::Task DoOffScreenRendering();
    // The next scene of the chain, after `delaySeconds`.
    lumo::Task LoadScene(double delaySeconds);
    // One tile: the stepping, the render of the main camera, the virtual tick, the mosaic.
    void RenderTile(int32_t tileIndex, float& timeLast30Fps);

    // Frame stepping.
    void BuildHookTable();
    void CollectPlayers();
    // While the tiles step the players by the virtual clock, the engine's own animation and
    // particle stages must not move them by the frame's time as well.
    void HandPlayersToStepping(bool handed);
    void CollectCameraBehaviours();
    void DoMethods(const std::vector<lumo::Ref<lumo::Behaviour>>& mbs, lumo::Hook methodName);
    void DoAnimation();
    void DoParticles(const std::vector<lumo::Ref<lumo::ParticleSystem>>& allParticles);
    bool IsVisible(const glm::vec3& center, const glm::vec3& halfSize) const;

    // Evaluation, saving and the report.
    int32_t Evaluate();
    void ExamineFeatures();
    void SaveScore(int32_t score);
    void RunFinish();

    // One type's hooks as far as they were looked up: a null implementation found is kept too.
    struct TypeHooks {
        std::array<lumo::HookFn, lumo::HOOK_COUNT> implementation{};
        std::array<bool, lumo::HOOK_COUNT> lookedUp{};
    };

    std::string sceneName;
    lumo::Ref<lumo::Camera> mainCamera;
    std::unique_ptr<lumo::gfx::RenderTarget> targetRT;
    std::unique_ptr<lumo::gfx::RenderTarget> offScreenRT;
    lumo::gfx::Frustum mainCameraPlanes;
    std::vector<lumo::Ref<lumo::Behaviour>> scripts;
    std::vector<lumo::Ref<lumo::Behaviour>> cameraBehaviours;  // refilled per tile
    std::vector<lumo::Ref<lumo::Animation>> animations;
    std::vector<lumo::Ref<lumo::ParticleSystem>> particles;
    // Half-sizes of the boxes whose visibility decides whether a system is simulated.
    const std::map<std::string, glm::vec3, std::less<>> particleExtentsInBrinefall;
    const glm::vec3 defaultExtent{0.01f, 0.01f, 0.01f};
    std::vector<lumo::Behaviour*> found;  // reused by the look-ups
    std::unordered_map<const lumo::BehaviourType*, TypeHooks> dictTypeMethod;
    lumo::RenderingPath renderPath = lumo::RenderingPath::UsePlayerSettings;
    TestingStep step = TestingStep::OnScreenStarting;
    float tileWidth = 384.0f;
    float tileHeight = 216.0f;
    float accum = 0.0f;
    TimeProfiler profiler;
    BenchmarkProfiler::ProfilerItem item;
    float renderTimeSinceScreenUpdate = 0.0f;
};

}  // namespace Kestrum::Benchmark
