// The image tests' effects as a hand-written GLES loop would run them: the same GLSL (the
// engine's own stage texts of the assets), textures, formats, dispatches and draws, in plain
// GL calls and a context of their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace bench {

inline constexpr int PICTURE_WIDTH = 1920;
inline constexpr int PICTURE_HEIGHT = 1080;

// The RGBA8 picture every effect starts from: a hashed pattern, the same in every process.
std::vector<std::byte> PicturePixels();

// FNV-1a over a read-back result, to tell whether two paths drew the same.
std::uint64_t PixelChecksum(std::span<const std::byte> pixels);

enum class ImagePath { BlurCompute, BlurFragment, FishEyeCompute, FishEyeFragment };

// The kernels a compute path runs, as indices into its .compute file's kernels in file order
// (what ComputeProgram::FindKernel gives): the blur's horizontal and vertical, the fish-eye's
// alone in horizontal. Fragment paths take none.
struct RawKernels {
    int horizontal = -1;
    int vertical = -1;
};

// One effect on one path. A RawGLContext must be current while it lives.
class RawImageEffect {
public:
    static std::unique_ptr<RawImageEffect> Create(ImagePath path, RawKernels kernels);
    virtual ~RawImageEffect();
    RawImageEffect(const RawImageEffect&) = delete;
    RawImageEffect& operator=(const RawImageEffect&) = delete;

    // What the effect class's Run issues, with nothing to wait for.
    virtual void Run() = 0;
    // The result's checksum, read back as the engine reads it (floats for RGBA32F).
    std::uint64_t ResultChecksum() const;

protected:
    explicit RawImageEffect(bool computeResult);

    const bool computeResult;  // RGBA32F image, else an RGBA8 colour target
    unsigned picture = 0;
    unsigned result = 0;
    unsigned resultFramebuffer = 0;
    unsigned emptyVertexArray = 0;
};

}  // namespace bench
