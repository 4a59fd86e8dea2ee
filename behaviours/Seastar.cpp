/*
 * Waits for simulated arms to come to rest, then swaps the skinned renderer for a plain one
 * showing the pose reached. Start makes sure both parts are there and schedules DelayedSleep,
 * which calls Bake once after the delay. Bake reads the pose from the arms and the skinned
 * renderer, so it switches these off only after the new renderer is set up.
 */
#include "behaviours/Seastar.h"

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"

void Seastar::Start() {
    if (!physicsObjects) {
        lumo::Log::Warning("Prefab is missing reference to arm physics, searching manually");
        physicsObjects = GetGameObject().GetComponentInChildren<lumo::Rigidbody>();
    }
    if (!skinnedMesh) {
        lumo::Log::Warning("Prefab is missing reference to skinned mesh, searching manually");
        skinnedMesh = GetGameObject().GetComponentInChildren<lumo::SkinnedMeshRenderer>();
    }
    // Nothing to freeze: stay as it is rather than bake through a null later.
    if (!physicsObjects || !skinnedMesh) {
        lumo::Log::Error("Seastar on '" + GetGameObject().Name() + "' found no " +
                         (physicsObjects ? "skinned mesh renderer" : "rigid body") +
                         " on its object or its children, and stops");
        SetEnabled(false);
        return;
    }
    StartTask(DelayedSleep());
}

lumo::Task Seastar::DelayedSleep() {
    co_await lumo::WaitForSeconds{sleepDelay};
    Bake();
}

void Seastar::Bake() {
    // Local values are copied, so the mesh lands on the arms' root in the world when both hang
    // under the same parent.
    lumo::Transform& mesh = skinnedMesh->GetTransform();
    const lumo::Transform& arms = physicsObjects->GetTransform();
    mesh.SetLocalPosition(arms.LocalPosition());
    mesh.SetLocalRotation(arms.LocalRotation());
    mesh.SetLocalScale(arms.LocalScale());

    const lumo::gfx::MeshData* rest = skinnedMesh->mesh ? skinnedMesh->mesh->Data() : nullptr;
    LUMO_CHECK(rest, "Seastar on '" + GetGameObject().Name() +
                         "' bakes a skinned mesh that keeps its data, and this one does not");
    // A copy of the source data receives the pose, so the mesh asset itself is not written to.
    auto baked = std::make_shared<lumo::gfx::Mesh>(*rest, GetGameObject().Name() + " baked");
    lumo::Transform& own = GetTransform();
    // This object's own scale is 1 only during the bake, and is put back before anything is drawn
    // with the result.
    const glm::vec3 scale = own.LocalScale();
    own.SetLocalScale(glm::vec3(1.0f));
    skinnedMesh->BakeMesh(*baked);
    own.SetLocalScale(scale);

    // The skinned renderer drew through its own copy of the material with skinning switched
    // on; the baked mesh is drawn plain.
    std::shared_ptr<lumo::gfx::Material> material = skinnedMesh->SharedMaterial();
    if (material->IsKeywordEnabled(lumo::SkinnedMeshRenderer::KEYWORD)) {
        // Copied before the keyword goes off, so other users of the shared material keep skinning.
        material = std::make_shared<lumo::gfx::Material>(*material);
        material->DisableKeyword(lumo::SkinnedMeshRenderer::KEYWORD);
    }
    auto& renderer = mesh.GetGameObject().AddComponent<lumo::MeshRenderer>();
    renderer.mesh = std::move(baked);
    renderer.SetSharedMaterial(std::move(material));
    renderer.color = skinnedMesh->color;

    physicsObjects->GetGameObject().SetActive(false);
    // Off at once, so that it does not draw over the baked mesh until it is gone.
    skinnedMesh->SetEnabled(false);
    lumo::Object::Destroy(skinnedMesh);
    // Cleared because the renderer is on its way to destruction.
    skinnedMesh = nullptr;
    if (hideOnComplete) GetGameObject().SetActive(false);
}
