/*
 * Borrows a camera: OnEnable copies the view's pose once, and OnDisable writes the saved pose
 * back.
 */
#include "cameras/LockedCamera.h"

#include "engine/core/Error.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void LockedCamera::OnEnable() {
    LUMO_CHECK(mainCamera && lockedView,
               "LockedCamera '" + Name() + "': needs a mainCamera and a lockedView");
    lumo::Transform& camera = mainCamera->GetTransform();
    // Saved before the move; the other way round, OnDisable would restore the locked pose.
    startPos = camera.Position();
    startRot = camera.Rotation();
    camera.SetPosition(lockedView->Position());
    camera.SetRotation(lockedView->Rotation());
}

void LockedCamera::OnDisable() {
    if (!mainCamera) return;
    mainCamera->GetTransform().SetPosition(startPos);
    mainCamera->GetTransform().SetRotation(startRot);
}
