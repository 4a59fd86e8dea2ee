/*
 * Synthesises clips in three steps: Frames allocates a zeroed float buffer, the builder writes
 * samples meant for -1..1, and ToClip clamps, scales and converts them to 16 bits. The noisy
 * builders take their random values from one Generator in a fixed order, so adding, dropping or
 * moving a draw changes what follows it in the clip.
 */
#include "engine/audio/SynthesizedClips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Error.h"

namespace lumo::synth {
namespace {

constexpr float RATE = static_cast<float>(AudioClip::DEFAULT_FREQUENCY);
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// SplitMix32: small, seedable, and the same sequence everywhere.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : state(seed) {}
    // In [-1, 1).
    float Signed() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }
    // In [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

private:
    // Unit and Signed keep the top 24 bits, which a float holds exactly. Converting all 32 could
    // round up and let Unit return 1, which would break the counts derived from it.
    std::uint32_t Next() {
        std::uint32_t z = (state += 0x9e3779b9u);
        z = (z ^ (z >> 16)) * 0x85ebca6bu;
        z = (z ^ (z >> 13)) * 0xc2b2ae35u;
        return z ^ (z >> 16);
    }
    std::uint32_t state;
};

std::vector<float> Frames(const std::string& name, float seconds) {
    // Must precede lround, whose result is unspecified for infinity and NaN. NaN fails the first
    // comparison. A positive length under half a frame passes and gives an empty buffer.
    LUMO_CHECK(
        seconds > 0.0f && std::isfinite(seconds),
        "audio clip '" + name + "': length " + std::to_string(seconds) + " s is not positive");
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * RATE)));
}

std::shared_ptr<const AudioClip> ToClip(std::string name, const std::vector<float>& frames,
                                        float amplitude) {
    std::vector<std::int16_t> pcm(frames.size());
    // Full scale is 32767 on both sides, because +32768 does not fit an int16. A sample of 0.5 at
    // amplitude 0.5 becomes 0.25 * 32767 = 8191.75, rounded to 8192. Samples are clamped before
    // scaling, so overshoot flattens instead of wrapping.
    const float scale = std::clamp(amplitude, 0.0f, 1.0f) * 32767.0f;
    std::transform(frames.begin(), frames.end(), pcm.begin(), [scale](float v) {
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * scale));
    });
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm));
}

}  // namespace

std::shared_ptr<const AudioClip> Tone(std::string name, float hertz, float seconds,
                                      float amplitude) {
    std::vector<float> frames = Frames(name, seconds);
    // The end meets the start only when hertz * seconds is whole: 440 Hz for 0.5 s makes 220 full
    // cycles.
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = std::sin(TWO_PI * hertz * static_cast<float>(i) / RATE);
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Noise(std::string name, float seconds, std::uint32_t seed,
                                       float amplitude) {
    std::vector<float> frames = Frames(name, seconds);
    Generator random(seed);
    for (float& frame : frames) frame = random.Signed();
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Surf(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude) {
    constexpr float WAVE_SECONDS = 5.0f;
    constexpr float WASH = 0.15f;  // the level between waves
    constexpr float CREST = 0.3f;  // where in its period a wave breaks
    std::vector<float> frames = Frames(name, seconds);
    Generator random(seed);
    // A whole number of waves makes the swell end where a new one begins. 12 s gives 2.4, rounded
    // to 2 waves of 6 s; 2 s would round to 0 and is raised to 1.
    const float waves = std::max(1.0f, std::round(seconds / WAVE_SECONDS));
    float low = 0.0f;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(frames.size()) * waves;
        const float phase = along - std::floor(along);
        // Rises as a square from 0 to 1 at CREST, then decays to exp(-3.5), about 0.03, at the
        // period's end, close to the 0 the next wave starts from.
        const float swell =
            phase < CREST ? (phase / CREST) * (phase / CREST) : std::exp(-(phase - CREST) * 5.0f);
        // A breaking wave hisses: the low-pass opens with the swell.
        const float openness = 0.02f + 0.2f * swell;
        // One-pole low-pass: `low` moves a fraction of the way to each noise sample, from 0.02 at
        // rest to 0.22 at the crest. A larger fraction lets more treble through.
        low += openness * (random.Signed() - low);
        frames[i] = low * (WASH + swell) * 1.4f;  // a crest peaks near full scale
    }
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Call(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude) {
    std::vector<float> frames = Frames(name, seconds);
    Generator random(seed);
    // Unit stays below 1, so the cast adds 0, 1 or 2: a draw of 0.5 gives 2 + 1 = 3 chirps.
    const int chirps = 2 + static_cast<int>(random.Unit() * 3.0f);
    const float top = 2000.0f + 1500.0f * random.Unit();
    float start = 0.05f;
    for (int c = 0; c < chirps; ++c) {
        const float length = 0.12f + 0.13f * random.Unit();
        const auto first = static_cast<std::size_t>(start * RATE);
        const auto count = static_cast<std::size_t>(length * RATE);
        float phase = 0.0f;
        // Chirps that run past the clip are cut off, and those starting after its end write
        // nothing.
        for (std::size_t i = 0; i < count && first + i < frames.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            // The phase is summed frame by frame because the frequency changes; multiplying the
            // current frequency by the elapsed time would bend the sweep. A top of 3000 Hz falls
            // to about 1800.
            phase += TWO_PI * top * (1.0f - 0.4f * u) / RATE;  // falls by 40 %
            // Zero at both ends, so a chirp starts and stops without a click.
            const float envelope = std::sin(std::numbers::pi_v<float> * u);
            frames[first + i] = std::sin(phase) * envelope * envelope;
        }
        start += length + 0.05f + 0.1f * random.Unit();
    }
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Hoot(std::string name, float seconds, std::uint32_t seed,
                                      float amplitude) {
    std::vector<float> frames = Frames(name, seconds);
    Generator random(seed);
    const int hoots = 2 + static_cast<int>(random.Unit() * 2.0f);
    const float pitch = 360.0f + 60.0f * random.Unit();
    float start = 0.05f;
    for (int h = 0; h < hoots; ++h) {
        // The first hoot is long, the others short.
        const float length = h == 0 ? 0.5f : 0.25f + 0.1f * random.Unit();
        const auto first = static_cast<std::size_t>(start * RATE);
        const auto count = static_cast<std::size_t>(length * RATE);
        float phase = 0.0f;
        for (std::size_t i = 0; i < count && first + i < frames.size(); ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(count);
            phase += TWO_PI * pitch * (1.0f - 0.06f * u) / RATE;  // sags a little
            // The square root moves the peak from the middle to u = 0.25: a quick onset and a long
            // fade, at 0.125 s in the first hoot.
            const float envelope = std::sin(std::numbers::pi_v<float> * std::sqrt(u));
            // The two sines sum to at most 1.25, and 0.8 brings that back to 1, so ToClip has
            // nothing to flatten.
            frames[first + i] =
                (std::sin(phase) + 0.25f * std::sin(2.0f * phase)) * 0.8f * envelope;
        }
        start += length + 0.12f + 0.1f * random.Unit();
    }
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Crack(std::string name, float seconds, std::uint32_t seed,
                                       float amplitude) {
    std::vector<float> frames = Frames(name, seconds);
    Generator random(seed);
    // A loud snap, then the splinters of the break.
    const int snaps = 4 + static_cast<int>(random.Unit() * 4.0f);
    float start = 0.02f;
    for (int c = 0; c < snaps; ++c) {
        const float level = c == 0 ? 1.0f : 0.3f + 0.4f * random.Unit();
        // The burst falls to 1/e in 4 to 14 ms.
        const float decay = 1.0f / (0.004f + 0.01f * random.Unit());  // per second
        const auto first = static_cast<std::size_t>(start * RATE);
        float low = 0.0f;
        for (std::size_t i = first; i < frames.size(); ++i) {
            const float envelope = level * std::exp(-static_cast<float>(i - first) / RATE * decay);
            // At full level this ends a burst after about 7 time constants, 28 to 97 ms. The
            // cutoff also decides how many noise values are drawn, so changing it alters the later
            // snaps.
            if (envelope < 1e-3f) break;
            low += 0.5f * (random.Signed() - low);
            // Added, not assigned: the next snap starts 15 to 75 ms after this one, which may
            // still be ringing.
            frames[i] += low * envelope;
        }
        start += 0.015f + 0.06f * random.Unit();
    }
    return ToClip(std::move(name), frames, amplitude);
}

std::shared_ptr<const AudioClip> Bell(std::string name, float hertz, float seconds,
                                      float amplitude) {
    // A bell's partials (hum, prime, tierce, quint, nominal), the high ones dying first.
    constexpr struct {
        float ratio, level, decay;
    } PARTIALS[] = {{0.5f, 0.5f, 0.8f}, {1.0f, 1.0f, 1.5f}, {1.2f, 0.6f, 2.0f},
                    {1.5f, 0.4f, 2.5f}, {2.0f, 0.5f, 3.0f}, {2.76f, 0.25f, 5.0f}};
    std::vector<float> frames = Frames(name, seconds);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const float t = static_cast<float>(i) / RATE;
        float sum = 0.0f;
        for (const auto& partial : PARTIALS)
            sum += partial.level * std::exp(-t * partial.decay) *
                   std::sin(TWO_PI * hertz * partial.ratio * t);
        // The levels add up to 3.25, so the scaled sum stays within 0.975 and does not clip.
        frames[i] = sum * 0.3f;
    }
    return ToClip(std::move(name), frames, amplitude);
}

}  // namespace lumo::synth
