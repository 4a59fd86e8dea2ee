/*
 * Poses a mesh by its bones in two ways that share one step: ComputeSkin fills `skin` with a
 * matrix per bone, then Skin uploads them for the GPU and refits the world bounds, while BakeMesh
 * blends the vertices with them on the CPU. Both recompute `skin` from the bones' current
 * transforms, so neither needs the other to have run first.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <span>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/EnabledInstances.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace lumo {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::OnEnable() {
    MeshRenderer::OnEnable();
    EnabledInstances<SkinnedMeshRenderer>::Add(this);
}

void SkinnedMeshRenderer::OnDisable() {
    EnabledInstances<SkinnedMeshRenderer>::Remove(this);
    MeshRenderer::OnDisable();
}

void SkinnedMeshRenderer::ComputeSkin() {
    const std::string& name = GetGameObject().Name();
    LUMO_CHECK(bones.size() == bindposes.size(),
               "SkinnedMeshRenderer on '" + name + "' has " + std::to_string(bones.size()) +
                   " bones but " + std::to_string(bindposes.size()) + " bind poses");
    // The bone buffer has room for MAX_BONES matrices, so this check also keeps Skin's upload
    // within it.
    LUMO_CHECK(bones.size() <= static_cast<std::size_t>(MAX_BONES),
               "SkinnedMeshRenderer on '" + name + "' has " + std::to_string(bones.size()) +
                   " bones, more than the " + std::to_string(MAX_BONES) + " a draw takes");
    const glm::mat4 toObject = GetTransform().WorldToLocalMatrix();
    skin.resize(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        LUMO_CHECK(bones[i], "SkinnedMeshRenderer on '" + name + "': bone " + std::to_string(i) +
                                 " is missing");
        // Read from right to left, the product takes a vertex from the mesh to the bone's space at
        // bind time, from there to the world where the bone is now, and back into this object's
        // space. A bone still in its bind pose relative to the object gives the identity, up to
        // rounding.
        skin[i] = toObject * bones[i]->LocalToWorldMatrix() * bindposes[i];
    }
}

void SkinnedMeshRenderer::Skin() {
    if (!mesh || bones.empty()) return;
    ComputeSkin();
    // Made on first use at full size, so a later change in the number of bones needs no other
    // buffer.
    if (!boneBuffer)
        boneBuffer = std::make_unique<gfx::Buffer>(gfx::BufferDesc{
            .size = MAX_BONES * sizeof(glm::mat4), .name = GetGameObject().Name() + " bones"});
    boneBuffer->Update(std::as_bytes(std::span(skin)));
    for (int submesh = 0; submesh < static_cast<int>(sharedMaterials.size()); ++submesh) {
        gfx::Material& material = GetMaterial(submesh);
        if (material.IsKeywordEnabled(KEYWORD)) continue;
        material.EnableKeyword(KEYWORD);
        material.SetBuffer("LumoBones", *boneBuffer);
    }
    // Each skinned vertex is a blend of its bones' moves of it, so it lies in the box around
    // the boxes of the mesh moved by each bone.
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    // The first bone's box replaces these zeros; merging with them would stretch the bounds to the
    // world origin. Boxes from 4 to 6 and from 5 to 9 on an axis give 4 to 9, so centre 6.5 and
    // half size 2.5.
    glm::vec3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < skin.size(); ++i) {
        const gfx::Bounds moved = gfx::TransformBounds(mesh->GetBounds(), toWorld * skin[i]);
        low = i == 0 ? moved.Min() : glm::min(low, moved.Min());
        high = i == 0 ? moved.Max() : glm::max(high, moved.Max());
    }
    ownWorldBounds = gfx::Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
}

void SkinnedMeshRenderer::BakeMesh(gfx::Mesh& into) {
    const gfx::MeshData* data = mesh ? mesh->Data() : nullptr;
    LUMO_CHECK(data, "SkinnedMeshRenderer on '" + GetGameObject().Name() +
                         "': BakeMesh needs a mesh that keeps its data");
    ComputeSkin();
    baked = *data;
    // Unless there are joints and weights for each position, the bake is a plain copy of the mesh
    // data.
    const bool weighted = data->joints.size() == data->positions.size() &&
                          data->weights.size() == data->positions.size();
    for (std::size_t v = 0; v < baked.positions.size() && weighted && !skin.empty(); ++v) {
        const glm::u16vec4 joints = data->joints[v];
        const glm::vec4 weights = data->weights[v];
        glm::mat4 blend(0.0f);
        // A zero weight is passed over, so its joint index need not be valid; a weighted index
        // outside `skin` makes at() throw.
        for (int k = 0; k < 4; ++k)
            if (weights[k] != 0.0f) blend += weights[k] * skin.at(joints[k]);
        baked.positions[v] = glm::vec3(blend * glm::vec4(data->positions[v], 1.0f));
        // The 3x3 part leaves out the translation, which must not act on directions.
        const glm::mat3 turn(blend);
        if (v < baked.normals.size()) baked.normals[v] = turn * data->normals[v];
        if (v < baked.tangents.size())
            baked.tangents[v] = glm::vec4(turn * glm::vec3(data->tangents[v]), data->tangents[v].w);
    }
    into.Update(baked);
}

}  // namespace lumo
