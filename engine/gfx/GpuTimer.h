#pragma once
#include <cstdint>

namespace lumo::gfx {

// GPU time of one span of GL commands at a time (spans of several timers must not overlap),
// through GL_EXT_disjoint_timer_query where the context has it; otherwise every call does
// nothing. Like other GPU objects it must die before its context.
class GpuTimer {
public:
    GpuTimer();
    ~GpuTimer();
    GpuTimer(const GpuTimer&) = delete;
    GpuTimer& operator=(const GpuTimer&) = delete;

    bool Available() const { return query != 0; }
    void Begin();
    void End();
    // Whether the GPU is past the last span, without waiting.
    bool ResultReady() const;
    // Seconds of the last span, waiting for the GPU if it is not past it yet; negative when a
    // disjoint event (a clock change, say) spoilt it.
    double Seconds() const;

private:
    std::uint32_t query = 0;
};

}  // namespace lumo::gfx
