/*
 * Takes over a block of PCM samples and checks that it is not empty and that its frequency is
 * positive, which Length needs for its division.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

#include "engine/core/Error.h"

namespace lumo {

AudioClip::AudioClip(std::string clipName, std::vector<std::int16_t> pcm, int samplesPerSecond)
    : name(std::move(clipName)), samples(std::move(pcm)), frequency(samplesPerSecond) {
    // The checks read the members, since the parameters have been moved from.
    LUMO_CHECK(!samples.empty(), "audio clip '" + name + "' has no samples");
    LUMO_CHECK(frequency > 0, "audio clip '" + name + "': frequency " + std::to_string(frequency) +
                                  " is not positive");
}

}  // namespace lumo
