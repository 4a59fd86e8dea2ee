// The hand-written GLES loop the engine's draw path is measured against.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "DrawLayout.h"
#include "RawGLContext.h"

namespace bench {

// Draws `count` cubes of DrawLayout into a 1920x1080 target a frame with the engine's Lit
// shader text, one glDrawElements per object, then waits for the GPU; in a GLES 3.2 context of
// its own, without the engine's draw path. Made with its context current, which it leaves so.
class RawGLDraws {
public:
    explicit RawGLDraws(int count);
    ~RawGLDraws();
    RawGLDraws(const RawGLDraws&) = delete;
    RawGLDraws& operator=(const RawGLDraws&) = delete;

    RawGLContext& Context() { return context; }
    // One finished frame; the context must be current.
    void Frame();
    // The last frame's RGBA8 pixels, rows bottom-up; the context must be current.
    std::vector<std::uint8_t> Pixels() const;

private:
    struct Scene;
    RawGLContext context;
    std::unique_ptr<Scene> scene;
    std::vector<DrawObject> objects;
};

// Share of RGBA8 pixels that differ from the background.
double CoveredShare(std::span<const std::uint8_t> rgba, const glm::vec4& background);

// Share of RGBA8 pixels of two pictures whose colours differ by more than rounding.
double DifferingShare(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

}  // namespace bench
