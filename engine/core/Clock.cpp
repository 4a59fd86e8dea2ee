/*
 * Supplies time from two kinds of source: frame clocks, which an engine reads once per frame, and
 * process-wide wall and monotonic sources held as replaceable functions. Stopwatch measures
 * through the monotonic source, so replacing that source while a stopwatch runs mixes readings of
 * two different clocks.
 */
#include "engine/core/Clock.h"

#include <cmath>
#include <ctime>
#include <string>
#include <utility>

#include "engine/core/Error.h"

namespace lumo {
namespace {

int64_t RealWallTicks() {
    using namespace std::chrono;
    const system_clock::time_point now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceUnixEpoch =
        duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(now.time_since_epoch());
    // One second after the Unix epoch at UTC+1 adds 10,000,000 and 36,000,000,000 ticks to the
    // epoch's count, giving 621,356,004,010,000,000.
    return Clocks::UNIX_EPOCH_TICKS + sinceUnixEpoch.count() +
           int64_t{local.tm_gmtoff} * Clocks::TICKS_PER_SECOND;
}

int64_t RealMonotonicNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

Clocks::Source& WallSource() {
    // A local static is built on first use, so the source is ready even for calls made during
    // static initialisation.
    static Clocks::Source source = RealWallTicks;
    return source;
}

Clocks::Source& MonotonicSource() {
    static Clocks::Source source = RealMonotonicNanoseconds;
    return source;
}

}  // namespace

RealFrameClock::RealFrameClock() : origin(std::chrono::steady_clock::now()) {}

double RealFrameClock::NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

SteppedClock::SteppedClock(double stepPerRead) : stepTicks(ToTicks(stepPerRead)) {}

double SteppedClock::NowSeconds() {
    const double now = static_cast<double>(ticks) / TICKS_PER_SECOND;
    ticks += stepTicks;
    return now;
}

void SteppedClock::Advance(double seconds) { ticks += ToTicks(seconds); }

int64_t SteppedClock::ToTicks(double seconds) {
    // NaN fails this comparison too, so it never reaches the rounding.
    LUMO_CHECK(seconds >= 0.0, "SteppedClock: cannot step by " + std::to_string(seconds) + " s");
    // A step of 1/60 s becomes exactly 150,000 ticks; rounding absorbs the error of the double.
    return std::llround(seconds * TICKS_PER_SECOND);
}

int64_t Clocks::WallTicks() { return WallSource()(); }
int64_t Clocks::MonotonicNanoseconds() { return MonotonicSource()(); }

void Clocks::SetWallTicksSource(Source ticks) {
    WallSource() = ticks ? std::move(ticks) : Source(RealWallTicks);
}

void Clocks::SetMonotonicSource(Source nanoseconds) {
    MonotonicSource() = nanoseconds ? std::move(nanoseconds) : Source(RealMonotonicNanoseconds);
}

void Clocks::ResetToReal() {
    SetWallTicksSource({});
    SetMonotonicSource({});
}

void Stopwatch::Start() {
    // Starting a running stopwatch keeps its first start time, so the span is not cut short.
    if (running) return;
    startNanoseconds = Clocks::MonotonicNanoseconds();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    accumulatedNanoseconds += Clocks::MonotonicNanoseconds() - startNanoseconds;
    running = false;
}

void Stopwatch::Reset() {
    accumulatedNanoseconds = 0;
    running = false;
}

void Stopwatch::Restart() {
    Reset();
    Start();
}

int64_t Stopwatch::ElapsedMilliseconds() const {
    int64_t elapsed = accumulatedNanoseconds;
    // The open span is added to a copy, so reading neither stops the watch nor counts the span
    // twice.
    if (running) elapsed += Clocks::MonotonicNanoseconds() - startNanoseconds;
    return elapsed / 1'000'000;
}

}  // namespace lumo
