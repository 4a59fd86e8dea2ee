#pragma once
#include <cstdint>

namespace lumo::gfx {

// Whether any sample of the draws between Begin and End passed the depth test. The answer is
// read without waiting once the GPU is past them, usually by the next frame. Like other GPU
// objects it must die before its context.
class OcclusionQuery {
public:
    OcclusionQuery();
    ~OcclusionQuery();
    OcclusionQuery(const OcclusionQuery&) = delete;
    OcclusionQuery& operator=(const OcclusionQuery&) = delete;

    void Begin();
    void End();
    // Whether the GPU is past the last span, without waiting; false before the first.
    bool ResultReady() const;
    // Waits for the GPU if it is not past the last span yet.
    bool AnySamplesPassed() const;

private:
    std::uint32_t query = 0;
    bool begun = false;
};

}  // namespace lumo::gfx
