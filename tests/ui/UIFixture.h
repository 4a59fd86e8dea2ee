#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"

namespace lumo::test {

// The screen as read back: RGBA8, rows bottom-up, so (x, y) is in the UI's own pixels.
struct ScreenPixels {
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * GLFixture::SCREEN_WIDTH + x) * 4];
    }
};

// An engine whose frames draw the UI onto the 64x64 headless screen, with one canvas.
class UIFixture : public GLFixture {
protected:
    static constexpr int WIDTH = SCREEN_WIDTH;
    static constexpr int HEIGHT = SCREEN_HEIGHT;

    UIFixture() {
        Screen::SetCurrentSize(WIDTH, HEIGHT);
        ui::InstallOverlay(sceneRenderer);
        world.engine->SetRenderer(&sceneRenderer);
        canvas = &world.ActiveScene().CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
    }
    ~UIFixture() override { world.engine->SetRenderer(nullptr); }

    // An element of the given size, centred in its parent (the canvas when none) plus offset.
    GameObject& AddElement(const char* name, glm::vec2 size, glm::vec2 offset = {0, 0},
                           GameObject* parent = nullptr) {
        GameObject& element = world.ActiveScene().CreateObject(name);
        element.GetTransform().SetParent(&(parent ? parent : canvas)->GetTransform(), false);
        auto& rect = element.AddComponent<ui::UIRect>();
        rect.size = size;
        rect.anchoredPosition = offset;
        return element;
    }

    // Clears the screen, runs one frame, presents it and reads it back.
    ScreenPixels RenderFrame(glm::vec4 background) {
        gfx::ViewDesc clear;
        clear.clear = gfx::ClearFlags::Color;
        clear.clearColor = background;
        gfx::Renderer::BeginView(clear);
        world.RunFrames(1);
        Context().Present();
        ScreenPixels pixels{std::vector<std::uint8_t>(WIDTH * HEIGHT * 4)};
        Context().ReadScreenPixels(pixels.rgba);
        return pixels;
    }

    TestEngine world;
    SceneRenderer sceneRenderer;
    GameObject* canvas = nullptr;
};

}  // namespace lumo::test
