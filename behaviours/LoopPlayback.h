#pragma once

namespace lumo {
class AudioSource;
}

// Starts `source` looping `offsetSeconds` into its clip. An offset past the clip's end wraps
// into it, as a loop that had played that long would stand, rather than stopping at the end.
void PlayLoopFrom(lumo::AudioSource& source, float offsetSeconds);
