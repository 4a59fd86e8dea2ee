/*
 * Starts a loop at a set offset, then moves its object along a circle each frame.
 */
#include "behaviours/AudioSourceRotator.h"

#include "behaviours/LoopPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void AudioSourceRotator::Start() {
    PlayLoopFrom(*GetComponent<lumo::AudioSource>(), audioPlaybackOffset);
}

void AudioSourceRotator::Update() {
    // The centre's position is read anew each frame. At 10 degrees a second a full circle takes 36
    // seconds.
    GetTransform().RotateAround(rotationCenter->Position(), {0, 1, 0},
                                speed * lumo::Time::DeltaTime());
}
