#pragma once
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/gfx/MeshData.h"
#include "engine/render/MeshRenderer.h"

namespace lumo {

class Transform;
namespace gfx {
class Buffer;
}

// A mesh whose vertices follow bones: each vertex's joints index `bones`, its weights blend
// them. A bone's matrix takes the mesh from where it was bound (`bindposes`: the inverse of the
// bone's pose relative to the mesh at bind time) to where the bone is now, relative to this
// renderer's object. Skinned on the GPU: Skin (the Skinning stage) writes the bone matrices to
// a uniform buffer that the renderer's materials read with the LUMO_SKINNING keyword
// (include/Skinning.glsl); its materials become its own for that.
class SkinnedMeshRenderer : public MeshRenderer {
    LUMO_ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    static constexpr int MAX_BONES = 128;
    static constexpr const char* KEYWORD = "LUMO_SKINNING";

    std::vector<Transform*> bones;
    std::vector<glm::mat4> bindposes;  // one per bone

    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    // The bone matrices and bounds of the current pose, on the GPU.
    void Skin();
    // The current pose, skinned on the CPU with the same maths, into a static mesh in this
    // renderer's object space. Needs the mesh's data kept (MeshOptions::keepData).
    void BakeMesh(gfx::Mesh& into);

private:
    void OnEnable();
    void OnDisable();
    // Bone matrices of the current pose into `skin`.
    void ComputeSkin();

    std::vector<glm::mat4> skin;
    std::unique_ptr<gfx::Buffer> boneBuffer;
    gfx::MeshData baked;  // kept, so that bakes reuse its storage
};

}  // namespace lumo
