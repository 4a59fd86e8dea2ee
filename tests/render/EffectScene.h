/*
 * Gives the rendering tests a small scene and reads back what its camera drew. SetUp builds a 64
 * by 64 target, a camera that draws into it, and one cube mesh and one unlit material that all
 * boxes share. A test adds boxes, changes the camera or adds effects to its object, then calls
 * Render, which draws and returns the target's bytes for At to index. Halve is a ready-made effect
 * for tests that need to see where effects ran.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/GLFixture.h"
#include "support/TestEngine.h"
#include "support/TestPictures.h"

namespace lumo::test {

// Halves the picture's colour: an effect whose work shows exactly where it ran.
class Halve : public Behaviour {
    LUMO_BEHAVIOUR(Halve)
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination) {
        // Alpha is multiplied by 1, so only the colour changes: a full 255 comes out as 127.5,
        // which tests expect as 128 give or take 1.
        static constexpr const char* SHADER = R"(
#pass Main
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
uniform sampler2D _MainTex;
in vec2 v_UV;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_UV) * vec4(0.5, 0.5, 0.5, 1.0); }
)";
        // Built on the first render and kept, so later renders don't compile the shader again.
        if (!material)
            material = std::make_unique<gfx::Material>(gfx::Shader::FromSource("Halve", SHADER));
        gfx::Renderer::Blit(source.ColorTexture(), &destination, material.get());
    }
    std::unique_ptr<gfx::Material> material;
};

// A camera at the origin looking along +z into an RGBA8 target, with flat-coloured boxes.
class EffectScene : public GLFixture {
protected:
    static constexpr int SIZE = 64;

    // A fixture that overrides this must call it before using the camera or AddBox, which need the
    // members set here.
    void SetUp() override {
        GLFixture::SetUp();
        target = std::make_unique<gfx::RenderTarget>(
            gfx::RenderTargetDesc{.width = SIZE, .height = SIZE, .depthBits = 24, .name = "view"});
        GameObject& eye = world.ActiveScene().CreateObject("Eye");
        camera = &eye.AddComponent<Camera>();
        // A plain pointer: target keeps ownership. Tests set it to null to draw to the screen.
        camera->targetTexture = target.get();
        camera->backgroundColor = {0, 0, 0, 1};
        camera->farClipPlane = 100.0f;
        camera->toneMapper = ToneMapper::Clamp;  // unchanged pictures compare with plain renders
        flat = std::make_shared<gfx::Material>(gfx::Shader::Find("Unlit"));
        cube = std::make_shared<gfx::Mesh>(gfx::MakeCube(), "cube");
    }

    // The scale is the box's full size: at z 4.5 with scale 1, the front face is at 4. The colour
    // is set on the renderer, as the material is shared by every box.
    GameObject& AddBox(glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
        GameObject& object = world.ActiveScene().CreateObject("Box");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = cube;
        renderer.SetSharedMaterial(flat);
        renderer.color = color;
        return object;
    }

    // The camera's view, through its effects when it has some.
    std::vector<std::uint8_t> Render() {
        camera->Render();
        return Read();
    }

    std::vector<std::uint8_t> Read() {
        std::vector<std::uint8_t> pixels(SIZE * SIZE * 4);
        gfx::ReadPixels(*target, pixels);
        return pixels;
    }

    // Row 0 is the bottom one: (48, 16) starts at byte (16 * 64 + 48) * 4 = 4288. The pointer is
    // into the vector, so it must not outlive it, and x and y are not checked.
    static const std::uint8_t* At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        return &pixels[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    }

    // With LUMO_TEST_PICTURES set, the picture goes under the build tree for a look, 4x larger.
    static void Save(const std::vector<std::uint8_t>& pixels, const std::string& name) {
        if (!std::getenv("LUMO_TEST_PICTURES")) return;
        constexpr int SCALE = 4;
        std::vector<std::uint8_t> large(pixels.size() * SCALE * SCALE);
        // Integer division repeats each pixel in a 4 by 4 block: columns 4 to 7 all copy column 1.
        for (int y = 0; y < SIZE * SCALE; ++y)
            for (int x = 0; x < SIZE * SCALE; ++x)
                std::copy_n(At(pixels, x / SCALE, y / SCALE), 4,
                            &large[(static_cast<std::size_t>(y) * SIZE * SCALE + x) * 4]);
        gfx::WritePng(TestPicture(name + ".png"), large, SIZE * SCALE, SIZE * SCALE);
    }

    TestEngine world;
    std::unique_ptr<gfx::RenderTarget> target;
    Camera* camera = nullptr;
    std::shared_ptr<gfx::Material> flat;
    std::shared_ptr<gfx::Mesh> cube;
};

}  // namespace lumo::test
