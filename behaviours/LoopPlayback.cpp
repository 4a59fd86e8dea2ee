#include "behaviours/LoopPlayback.h"

#include <cmath>

#include "engine/audio/AudioSource.h"

void PlayLoopFrom(lumo::AudioSource& source, float offsetSeconds) {
    source.loop = true;
    const float length = source.clip ? source.clip->Length() : 0.0f;
    // A start of 23 s in a 10 s clip becomes 3 s. The length test matters because fmod by zero
    // gives NaN.
    source.SetTime(length > 0.0f ? std::fmod(offsetSeconds, length) : offsetSeconds);
    source.Play();
}
