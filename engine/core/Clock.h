#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace lumo {

// Where the frame loop reads time, once per frame. Tests inject a SteppedClock so that timed
// behaviour runs in microseconds and lands on exact values.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double NowSeconds() = 0;
};

// Seconds on the steady clock since construction.
class RealFrameClock final : public FrameClock {
public:
    RealFrameClock();
    double NowSeconds() override;

private:
    std::chrono::steady_clock::time_point origin;
};

// Starts at 0 and moves only by Advance, or by stepPerRead after each read. Time is an integer
// count of ticks, so a thousand steps of 1/60 s add up to exactly 1000/60 s.
class SteppedClock final : public FrameClock {
public:
    // The tick divides evenly into microseconds and the usual frame steps (1/24 .. 1/240 s).
    static constexpr int64_t TICKS_PER_SECOND = 9'000'000;

    explicit SteppedClock(double stepPerRead = 0.0);

    // Returns the current time, then moves on by the step per read.
    double NowSeconds() override;
    // Rounds to the nearest tick; time never goes back.
    void Advance(double seconds);

private:
    static int64_t ToTicks(double seconds);

    int64_t ticks = 0;
    int64_t stepTicks;
};

// The process-wide wall clock and monotonic clock behind Stopwatch. Both read replaceable
// sources so tests can drive them by hand.
class Clocks {
public:
    using Source = std::function<int64_t()>;

    // Wall clock ticks are 100 ns since 0001-01-01 00:00:00 local time (proleptic Gregorian).
    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    static int64_t WallTicks();
    static int64_t MonotonicNanoseconds();

    // An empty source restores the real one.
    static void SetWallTicksSource(Source ticks);
    static void SetMonotonicSource(Source nanoseconds);
    static void ResetToReal();
};

// Measures milliseconds on the monotonic clock, across any number of Start/Stop spans.
class Stopwatch {
public:
    void Start();
    void Stop();
    // Stops and clears the elapsed time.
    void Reset();
    // Clears the elapsed time and starts again.
    void Restart();

    bool IsRunning() const { return running; }
    // Whole milliseconds, truncated.
    int64_t ElapsedMilliseconds() const;

private:
    int64_t accumulatedNanoseconds = 0;
    int64_t startNanoseconds = 0;
    bool running = false;
};

}  // namespace lumo
