#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "support/TestPictures.h"

namespace lumo::test {

// Counts, while it lives, the values that are not finite in every picture an image effect
// reads: the scene's HDR picture, then each effect's result.
class NonFiniteValues final : public ImageEffectObserver {
public:
    NonFiniteValues() { ImageEffectStack::SetObserver(this); }
    ~NonFiniteValues() override { ImageEffectStack::SetObserver(nullptr); }
    NonFiniteValues(const NonFiniteValues&) = delete;
    NonFiniteValues& operator=(const NonFiniteValues&) = delete;

    void BeforeEffect(const Behaviour& effect, const gfx::RenderTarget& source) override {
        values.resize(static_cast<std::size_t>(source.Width()) * source.Height() * 4);
        gfx::ReadPixelsFloat(source, values);
        for (const float value : values)
            if (!std::isfinite(value)) {
                if (count == 0) firstReader = effect.Type().Name();
                ++count;
            }
    }
    void AfterEffect(const Behaviour&) override {}

    int count = 0;
    std::string firstReader;  // the effect that read the first one

private:
    std::vector<float> values;
};

// Pure-black pixels (r = g = b = 0) in small patches amid other colours: where a value that was
// not finite reached tone mapping, spread by the effects to a blob of a few pixels across. A
// patch is black pixels joined side by side, no more than `largest` of them.
inline int LoneBlackPixels(std::span<const std::uint8_t> rgba, int width, int height,
                           int largest = 256) {
    const auto black = [&](int i) {
        return rgba[i * 4] == 0 && rgba[i * 4 + 1] == 0 && rgba[i * 4 + 2] == 0;
    };
    std::vector<bool> seen(static_cast<std::size_t>(width) * height);
    std::vector<int> patch;
    int lone = 0;
    for (int start = 0; start < width * height; ++start) {
        if (seen[start] || !black(start)) continue;
        patch.assign(1, start);
        seen[start] = true;
        for (std::size_t next = 0; next < patch.size(); ++next) {
            const int x = patch[next] % width, y = patch[next] / width;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                if (x + dx < 0 || x + dx >= width || y + dy < 0 || y + dy >= height) continue;
                const int i = (y + dy) * width + x + dx;
                if (seen[i] || !black(i)) continue;
                seen[i] = true;
                patch.push_back(i);
            }
        }
        if (static_cast<int>(patch.size()) <= largest) lone += static_cast<int>(patch.size());
    }
    return lone;
}

// A camera's render into `target` through its effects: the values that were not finite in the
// pictures its effects read, and the lone black pixels of what it drew. With
// LUMO_TEST_PICTURES set, the picture goes to <name>.png under the build tree.
struct PictureFaults {
    int nonFinite = 0;
    std::string firstReader;
    int loneBlack = 0;
};

inline PictureFaults RenderAndLookForFaults(Camera& camera, gfx::RenderTarget& target,
                                            const std::string& name) {
    PictureFaults faults;
    camera.targetTexture = &target;
    {
        NonFiniteValues values;
        camera.Render();
        faults.nonFinite = values.count;
        faults.firstReader = values.firstReader;
    }
    camera.targetTexture = nullptr;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(target.Width()) * target.Height() *
                                     4);
    gfx::ReadPixels(target, pixels);
    faults.loneBlack = LoneBlackPixels(pixels, target.Width(), target.Height());
    if (std::getenv("LUMO_TEST_PICTURES"))
        gfx::WritePng(TestPicture(name + ".png"), pixels, target.Width(), target.Height());
    return faults;
}

}  // namespace lumo::test
