/*
 * Copies the anchor's position on each update; a destroyed anchor reads as none.
 */
#include "behaviours/LockInPlace.h"

#include "engine/core/Transform.h"

void LockInPlace::Update() {
    if (anchorPoint) GetTransform().SetPosition(anchorPoint->Position());
}
