// What the benchmarks do of a scene test controller's tile by hand, as its tile loop does it.
#pragma once
#include <cmath>

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/Camera.h"
#include "scene_benchmark/GameController.h"
#include "scene_benchmark/NTime.h"

namespace Kestrum::Benchmark {

struct GameControllerAccess {
    GameController& controller;

    // The manual stepping before a tile, the camera hooks around its render included.
    void Step() {
        GameController& c = controller;
        c.mainCameraPlanes = c.mainCamera->CalculateFrustum();
        c.DoMethods(c.scripts, lumo::Hook::FixedUpdate);
        c.DoMethods(c.scripts, lumo::Hook::Update);
        c.DoAnimation();
        c.DoParticles(c.particles);
        c.DoMethods(c.scripts, lumo::Hook::LateUpdate);
        c.CollectCameraBehaviours();
        c.DoMethods(c.cameraBehaviours, lumo::Hook::OnPreCull);
        c.DoMethods(c.cameraBehaviours, lumo::Hook::OnPreRender);
        c.DoMethods(c.cameraBehaviours, lumo::Hook::OnPostRender);
        NTime::ManualTick(1.0f / 60.0f);
    }
    // The main camera's render of a tile into the controller's 1920x1080 target.
    void Render() {
        lumo::gfx::RenderTarget* const own = controller.mainCamera->targetTexture;
        controller.mainCamera->targetTexture = controller.targetRT.get();
        controller.mainCamera->Render();
        controller.mainCamera->targetTexture = own;
    }
    // That render shrunk into tile `index` of the mosaic, and the render's target discarded.
    void DrawIntoMosaic(int index) {
        GameController& c = controller;
        c.offScreenRT->MakeActive();
        const int column = index % GameController::TILES_PER_ROW;
        const int row = (index / GameController::TILES_PER_ROW) % GameController::TILES_PER_COL;
        lumo::gfx::Renderer::DrawTexture({static_cast<float>(column) * c.tileWidth,
                                          static_cast<float>(row) * c.tileHeight, c.tileWidth,
                                          c.tileHeight},
                                         c.targetRT->ColorTexture());
        c.targetRT->Discard(true, true);
        lumo::gfx::RenderTarget::MakeScreenActive();
    }
};

}  // namespace Kestrum::Benchmark
