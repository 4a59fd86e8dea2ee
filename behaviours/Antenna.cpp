/*
 * Scales a full turn by the frame's time, so the frame rate does not change the speed.
 */
#include "behaviours/Antenna.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Antenna::Update() { GetTransform().Rotate({0.0f, 360.0f * lumo::Time::DeltaTime(), 0.0f}); }
