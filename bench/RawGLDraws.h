// The hand-written GLES loop the engine's draw path is measured against.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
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
    // The share of the last frame's pixels covered; the context must be current.
    double Covered() const;

private:
    struct Scene;
    RawGLContext context;
    std::unique_ptr<Scene> scene;
    std::vector<DrawObject> objects;
};

// Share of RGBA8 pixels that differ from the background, to show that two ways of drawing
// covered the same picture.
double CoveredShare(std::span<const std::uint8_t> rgba, const glm::vec4& background);

}  // namespace bench
