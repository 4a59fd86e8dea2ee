// What a particle system draws: its live particles at the system's time, as instance streams of
// a quad that the Particles shaders turn to face the camera.
#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/Shader.h"
#include "engine/particles/ParticleSystem.h"

namespace lumo {
namespace {

constexpr const char* DEFAULT_SHADER = "ParticlesAdditive";

// Looks at the first pass only; no material counts as not alpha blended, so such particles are
// never sorted.
bool BlendsByAlpha(const gfx::Material* material) {
    return material && material->GetShader().PassState(0).blend == gfx::BlendMode::Alpha;
}

}  // namespace

// Rebuilds the drawn list from birth values and age alone, so nothing accumulates between calls
// and a skipped frame costs no accuracy.
void ParticleSystem::WriteInstances() {
    if (!mesh)
        mesh = std::make_shared<gfx::Mesh>(gfx::MakeQuad(), GetGameObject().Name() + " particles",
                                           gfx::MeshOptions{.dynamic = true});
    if (sharedMaterials.empty())
        SetSharedMaterial(std::make_shared<gfx::Material>(gfx::Shader::Find(DEFAULT_SHADER)));

    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    // Half the acceleration, for g t^2 / 2: a gravityModifier of 1 gives -4.905, so a particle
    // aged 2 has fallen 19.62. It is added after the local-to-world transform, so a rotated or
    // scaled object doesn't bend or stretch the fall.
    const glm::vec3 fall(0.0f, -GRAVITY * gravityModifier * 0.5f, 0.0f);
    // Clamping to one tile keeps the fmod below from dividing by zero.
    const int tiles = std::max(tilesX, 1) * std::max(tilesY, 1);
    drawn.clear();
    for (const Particle& particle : particles) {
        const auto age = static_cast<float>(time - particle.birth);
        if (age >= particle.lifetime) continue;
        const float fraction = age / particle.lifetime;
        glm::vec3 position = particle.position + particle.velocity * age;
        if (local) position = glm::vec3(toWorld * glm::vec4(position, 1.0f));
        position += fall * (age * age);
        // Counts tiles played so far; fmod then wraps the count onto the sheet. With 4 tiles and 2
        // cycles, fraction 0.7 gives 5.6, floored to 5, which is tile 1.
        const float frame = std::floor(fraction * cycles * static_cast<float>(tiles));
        drawn.push_back({position, particle.size * sizeOverLifetime.Evaluate(fraction),
                         particle.color * colorOverLifetime.Evaluate(fraction), particle.rotation,
                         std::fmod(std::max(frame, 0.0f), static_cast<float>(tiles))});
    }

    glm::vec3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        // Half the diagonal of the quad, whichever way it turns.
        const glm::vec3 reach(drawn[i].size * 0.70711f);
        // The first particle seeds the box; starting from zero would stretch it to the world
        // origin. With no particles it is an empty box at the origin.
        low = i == 0 ? drawn[i].position - reach : glm::min(low, drawn[i].position - reach);
        high = i == 0 ? drawn[i].position + reach : glm::max(high, drawn[i].position + reach);
    }
    ownRunInstances = static_cast<int>(drawn.size());
    ownWorldBounds = gfx::Bounds{(low + high) * 0.5f, (high - low) * 0.5f};
    // Blended particles are ordered by each view that draws them; added ones in any order.
    sortedFrom.reset();
    // Alpha-blended streams wait for OrderForView, because their order depends on the eye.
    if (!BlendsByAlpha(MaterialFor(0))) WriteStreams();
}

void ParticleSystem::OrderForView(const glm::vec3& eye) {
    // A repeated eye needs no new sort, as WriteInstances resets sortedFrom whenever the particles
    // change. A view from another eye sorts and uploads again.
    if (drawn.empty() || sortedFrom == eye || !BlendsByAlpha(MaterialFor(0))) return;
    depths.resize(drawn.size());
    order.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const glm::vec3 offset = drawn[i].position - eye;
        // Squared distance sorts the same as distance and saves the square root.
        depths[i] = glm::dot(offset, offset);
    }
    std::iota(order.begin(), order.end(), 0u);
    // Sorting indices leaves the larger records to be copied just once, into sorted; the swap then
    // keeps both buffers' memory for the next sort.
    std::sort(order.begin(), order.end(),
              [this](std::uint32_t a, std::uint32_t b) { return depths[a] > depths[b]; });
    sorted.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) sorted[i] = drawn[order[i]];
    drawn.swap(sorted);
    sortedFrom = eye;
    WriteStreams();
}

// Packs each particle as four floats in each of three streams, all in drawn order, so the same
// index means the same particle in each.
void ParticleSystem::WriteStreams() {
    positionStream.clear();
    colorStream.clear();
    frameStream.clear();
    for (const DrawnParticle& particle : drawn) {
        positionStream.insert(positionStream.end(), {particle.position.x, particle.position.y,
                                                     particle.position.z, particle.size});
        colorStream.insert(colorStream.end(), {particle.color.r, particle.color.g, particle.color.b,
                                               particle.color.a});
        frameStream.insert(frameStream.end(),
                           {particle.rotation, particle.frame, static_cast<float>(tilesX),
                            static_cast<float>(tilesY)});
    }
    // With nothing drawn the mesh keeps its former streams; WriteInstances has already set
    // ownRunInstances to zero.
    if (drawn.empty()) return;
    mesh->SetInstanceStream(0, 4, positionStream);
    mesh->SetInstanceStream(1, 4, colorStream);
    mesh->SetInstanceStream(2, 4, frameStream);
}

}  // namespace lumo
