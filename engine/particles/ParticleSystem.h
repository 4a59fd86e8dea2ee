#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/particles/LifetimeValues.h"
#include "engine/render/MeshRenderer.h"

namespace lumo {

enum class EmitterShape : std::uint8_t { Point, Sphere, Cone, Box };
enum class SimulationSpace : std::uint8_t { Local, World };

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 0;
};

// Particles emitted from its object and drawn as camera-facing quads with its material (one of
// the Particles shaders, which read the instance streams this writes). A particle's state is a
// closed function of its random values and age: position p0 + v0 t + g t^2 / 2, colour and size
// from its life fraction. So stepping costs only the emission, and simulating to a time twice
// gives the same particles. Each system draws from its own seed.
//
// The child systems of a system are those on the objects below its object; the operations
// taking `withChildren` apply to them too.
class ParticleSystem : public MeshRenderer {
    LUMO_ENGINE_COMPONENT(ParticleSystem)
public:
    static constexpr float GRAVITY = 9.81f;

    // Main module.
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;
    bool playOnAwake = true;  // plays when the object starts
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};  // degrees, about the view axis
    ColorRange startColor{glm::vec4(1.0f)};
    float gravityModifier = 0.0f;  // times GRAVITY, downwards in world space
    // Its own, different for every system made; set it to pin the particles down.
    std::uint32_t randomSeed;

    // Emission.
    bool enableEmission = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // Shape, in the object's space; particles leave along +z except from a point or sphere.
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1.0f;      // sphere, cone base
    float angle = 25.0f;      // cone, degrees from +z
    glm::vec3 boxSize{1.0f};  // box

    // Over lifetime: multiplies the start colour and size (no keys: unchanged).
    LifetimeGradient colorOverLifetime;
    LifetimeCurve sizeOverLifetime;

    // Texture sheet: the flip-book's tiles, played `cycles` times over a life.
    int tilesX = 1;
    int tilesY = 1;
    float cycles = 1.0f;

    // Simulated by hand at a clock of the caller's (the off-screen tiles): the ParticleStage
    // leaves the system alone.
    bool steppedByHand = false;

    ParticleSystem();

    void Play(bool withChildren = true);
    // Stops emitting; the particles there are live out their lives.
    void Stop(bool withChildren = true);
    // Clears the particles and plays from time zero.
    void Restart(bool withChildren = true);
    // Restarts (when asked) and advances by `t` seconds, then pauses: the system as it is `t`
    // seconds on. Emission is exact at any step, so this is the same as stepping frames that
    // add up to `t`, at the cost of one step.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emitting, or holding live particles.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const;
    bool IsLooping() const { return loop; }
    void SetEmission(bool enabled, bool withChildren = true);
    // Seconds into the current cycle, as emission sees it.
    float PlaybackTime() const;
    int ParticleCount() const;

    // Advances a playing system by `seconds` and rewrites what it draws: the frame's step.
    void Step(float seconds);

    // A particle as drawn now, in world space.
    struct DrawnParticle {
        glm::vec3 position;
        float size;
        glm::vec4 color;
        float rotation;  // radians
        float frame;     // of the texture sheet
        bool operator==(const DrawnParticle&) const = default;
    };
    // What the last write of the instances holds, in draw order: blended particles far to near
    // from the eye of the last view that drew them.
    const std::vector<DrawnParticle>& Drawn() const { return drawn; }

protected:
    void OrderForView(const glm::vec3& eye) override;

private:
    struct Particle {
        double birth;  // in the system's time
        float lifetime;
        glm::vec3 position;  // at birth, in the simulation space
        glm::vec3 velocity;
        float size;
        float rotation;
        glm::vec4 color;
    };

    void Start();
    void OnEnable();
    void OnDisable();

    template <class F>
    void ForEachSystem(bool withChildren, F&& visit);
    template <class F>
    void ForEachSystem(bool withChildren, F&& visit) const;

    void ResetState();
    // Time moves on by `seconds`; emission fills what it passed.
    void Advance(double seconds);
    void EmitBetween(double from, double to);
    // Particles one whole cycle emits.
    std::uint32_t CycleEmissionCount() const;
    void Emit(double birth);
    void RemoveDeadAt(double at);
    // The drawn particles and bounds for the system's time, and the instance streams unless a
    // view must order them first.
    void WriteInstances();
    void WriteStreams();

    std::vector<Particle> particles;  // capacity maxParticles once warm
    std::vector<DrawnParticle> drawn, sorted;
    std::vector<float> positionStream, colorStream, frameStream;
    std::vector<std::uint32_t> order;  // of the drawn ones, when sorted
    std::vector<float> depths;
    std::optional<glm::vec3> sortedFrom;  // the eye `drawn` is ordered from, if any
    double time = 0.0;          // since the start, prewarm included
    std::uint32_t emitted = 0;  // particles born since the start, numbering their randoms
    bool playing = false;
    bool stopped = false;  // by Stop: no more emission until played again
};

}  // namespace lumo
