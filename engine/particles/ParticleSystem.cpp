/*
 * Runs a particle system's clock, births, deaths and playback. Step and Simulate call Advance,
 * which moves time, lets EmitBetween find the births in the elapsed interval and Emit fill in each
 * one, then drops the dead; WriteInstances afterwards rebuilds what is drawn. A particle keeps
 * only its values at birth. Its random ones come from the seed and the running number `emitted`,
 * so a reset system starts again from the same random values. `playing` says whether Step moves
 * the clock, `stopped` only holds back new particles.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/EnabledInstances.h"
#include "engine/core/Transform.h"
#include "engine/particles/EmitterShapes.h"
#include "engine/particles/ParticleRandom.h"

namespace lumo {
namespace {

// Which random value of a particle is which.
enum Channel : std::uint32_t { LIFETIME, SPEED, SIZE, ROTATION, COLOR, SHAPE_U, SHAPE_V, SHAPE_W };

std::uint32_t NextSeed() {
    static std::uint32_t systems = 0;
    return HashBits(0x9e3779b9u + systems++);
}

// Goes depth first. An inactive object hides its whole branch, and systems already destroyed are
// left out.
template <class F>
void VisitBelow(const Transform& parent, F& visit) {
    for (Transform* child : parent.Children()) {
        GameObject& object = child->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        for (const auto& component : object.Components())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get());
                system && !system->IsDestroyed())
                visit(*system);
        VisitBelow(*child, visit);
    }
}

}  // namespace

ParticleSystem::ParticleSystem() : randomSeed(NextSeed()) {}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& visit) {
    visit(*this);
    if (withChildren) VisitBelow(GetTransform(), visit);
}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& visit) const {
    visit(*this);
    if (!withChildren) return;
    auto visitConst = [&visit](const ParticleSystem& system) { visit(system); };
    VisitBelow(GetTransform(), visitConst);
}

void ParticleSystem::Start() {
    // Children have their own Start and playOnAwake, so they are not played from here.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    MeshRenderer::OnEnable();
    EnabledInstances<ParticleSystem>::Add(this);
}

void ParticleSystem::OnDisable() {
    EnabledInstances<ParticleSystem>::Remove(this);
    MeshRenderer::OnDisable();
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        if (system.playing && !system.stopped) return;
        // A fresh or finished system starts over; a paused one, or one still holding the
        // particles of its last run, goes on.
        const bool finished = system.stopped || system.emitted == 0 ||
                              (!system.loop && system.time >= system.duration);
        // A stopped system with live particles keeps its clock and numbering; it starts from zero
        // only once it is empty.
        if (finished && system.ParticleCount() == 0) system.ResetState();
        system.playing = true;
        system.stopped = false;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // `playing` stays as it was, so Step goes on ageing the particles already out until they die.
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.stopped = true; });
}

void ParticleSystem::Restart(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.ResetState();
        system.WriteInstances();
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [t, restart](ParticleSystem& system) {
        if (restart) system.ResetState();
        system.playing = true;
        system.Advance(t);
        // Leaves the system paused at the new time; Play goes on from there unless the run is over
        // and empty.
        system.playing = false;
        system.WriteInstances();
    });
}

bool ParticleSystem::IsEmitting() const {
    return playing && !stopped && enableEmission && (loop || time < duration);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEachSystem(withChildren, [&alive](const ParticleSystem& system) {
        alive = alive || system.IsEmitting() || system.ParticleCount() > 0;
    });
    return alive;
}

void ParticleSystem::SetEmission(bool enabled, bool withChildren) {
    ForEachSystem(withChildren,
                  [enabled](ParticleSystem& system) { system.enableEmission = enabled; });
}

float ParticleSystem::PlaybackTime() const {
    if (duration <= 0.0f) return 0.0f;
    // With a duration of 5 and a time of 12.5, a looping system gives 2.5 and a one-shot gives 5.
    return static_cast<float>(loop ? std::fmod(time, static_cast<double>(duration))
                                   : std::min(time, static_cast<double>(duration)));
}

int ParticleSystem::ParticleCount() const {
    return static_cast<int>(
        std::count_if(particles.begin(), particles.end(),
                      [this](const Particle& p) { return p.birth + p.lifetime > time; }));
}

void ParticleSystem::Step(float seconds) {
    if (!playing) return;
    Advance(seconds);
    // WriteInstances still runs after this, so the last particles also disappear from what is
    // drawn.
    if (!loop && time >= duration && particles.empty()) playing = false;
    WriteInstances();
}

void ParticleSystem::ResetState() {
    particles.clear();
    particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    time = 0.0;
    emitted = 0;
    playing = true;
    stopped = false;
    // Comes last because EmitBetween reads `stopped` and the clock. Running one whole cycle here
    // makes the system start already filled.
    if (prewarm && loop) Advance(duration);
}

void ParticleSystem::Advance(double seconds) {
    if (seconds <= 0.0) return;
    const double from = time;
    // The clock moves first, as Emit compares against it to skip particles that die before the
    // interval ends.
    time += seconds;
    EmitBetween(from, time);
    RemoveDeadAt(time);
}

// Continuous emission puts the k-th particle of a cycle at k / rate seconds into it, and bursts
// at their times: cycle times in (from, to] and [from, to) respectively, so that any split of an
// interval emits the same particles with the same birth times.
void ParticleSystem::EmitBetween(double from, double to) {
    if (duration <= 0.0f) return;
    const double cycle = duration;
    const bool emitting = !stopped && enableEmission;
    const double longestLife = std::max(startLifetime.min, startLifetime.max);
    // Particles not emitted still take their numbers, so switching emission off and on leaves
    // the later ones as they were.
    auto emit = [this, emitting](double birth) {
        if (emitting)
            Emit(birth);
        else
            ++emitted;
    };
    // With a cycle of 5, going from 4 to 11 visits cycles 0, 1 and 2, with spans of 4 to 5, 0 to 5
    // and 0 to 1 inside them. A one-shot has only cycle 0.
    const double first = std::floor(from / cycle);
    const double last = loop ? std::floor(to / cycle) : 0.0;
    for (double c = first; c <= last; c += 1.0) {
        const double start = c * cycle;
        const double low = std::max(from - start, 0.0);
        const double high = std::min(to - start, cycle);
        if (high < low) continue;
        // A whole cycle whose particles are all dead by `to` only takes their numbers: this
        // keeps a re-simulation from zero to a late time as cheap as its last few seconds.
        if (low == 0.0 && high == cycle && start + cycle + longestLife <= to) {
            // From zero to 20, with a cycle of 5 and a longest life of 2, cycles 0 to 2 are only
            // counted; cycle 3 is emitted, since 15 + 5 + 2 is past 20.
            emitted += CycleEmissionCount();
            continue;
        }
        for (const ParticleBurst& burst : bursts) {
            if (burst.time < low || burst.time >= high) continue;
            for (int i = 0; i < burst.count; ++i) emit(start + burst.time);
        }
        if (rateOverTime <= 0.0f) continue;
        const double rate = rateOverTime;
        // At rate 10, a span from 0.25 to 0.5 gives k = 3, 4 and 5, born at 0.3, 0.4 and 0.5, and
        // the next span begins with 6. The first k of a cycle is 1, so continuous emission puts
        // nothing at its very start.
        const auto k0 = static_cast<std::int64_t>(std::floor(low * rate)) + 1;
        const auto k1 = static_cast<std::int64_t>(std::floor(high * rate));
        for (std::int64_t k = k0; k <= k1; ++k) emit(start + static_cast<double>(k) / rate);
    }
}

// Has to agree with the loops in EmitBetween, or the numbers after a skipped cycle would shift. A
// duration of 5, a rate of 10 and one burst of 30 at time 0 give 80.
std::uint32_t ParticleSystem::CycleEmissionCount() const {
    std::uint32_t count = 0;
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= 0.0f && burst.time < duration)
            count += static_cast<std::uint32_t>(std::max(burst.count, 0));
    if (rateOverTime > 0.0f)
        count += static_cast<std::uint32_t>(
            std::floor(static_cast<double>(duration) * static_cast<double>(rateOverTime)));
    return count;
}

void ParticleSystem::Emit(double birth) {
    // Taken before the early returns, so a particle that is dropped still uses up its number.
    const std::uint32_t serial = emitted++;
    const float lifetime = startLifetime.Pick(ParticleRandom(randomSeed, serial, LIFETIME));
    // Dead before the advance ends: nothing would ever see it.
    if (birth + lifetime <= time) return;
    const auto capacity = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (particles.size() >= capacity) {
        // Particles that died earlier in this same advance may still fill the list, so they are
        // cleared before the new one is given up.
        RemoveDeadAt(birth);
        if (particles.size() >= capacity) return;
    }
    const EmitterSample at = SampleEmitter(*this, ParticleRandom(randomSeed, serial, SHAPE_U),
                                           ParticleRandom(randomSeed, serial, SHAPE_V),
                                           ParticleRandom(randomSeed, serial, SHAPE_W));
    Particle particle;
    particle.birth = birth;
    particle.lifetime = lifetime;
    particle.position = at.position;
    particle.velocity = at.direction * startSpeed.Pick(ParticleRandom(randomSeed, serial, SPEED));
    // World particles are placed in the world at birth and stay behind when the emitter moves;
    // local ones are transformed on each WriteInstances.
    if (simulationSpace == SimulationSpace::World) {
        const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
        particle.position = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
        // A w of 0 leaves the emitter's translation out of the velocity.
        particle.velocity = glm::vec3(toWorld * glm::vec4(particle.velocity, 0.0f));
    }
    particle.size = startSize.Pick(ParticleRandom(randomSeed, serial, SIZE));
    particle.rotation =
        glm::radians(startRotation.Pick(ParticleRandom(randomSeed, serial, ROTATION)));
    particle.color = startColor.Pick(ParticleRandom(randomSeed, serial, COLOR));
    particles.push_back(particle);
}

void ParticleSystem::RemoveDeadAt(double at) {
    std::erase_if(particles, [at](const Particle& p) { return p.birth + p.lifetime <= at; });
}

}  // namespace lumo
