/*
 * Stores curves grouped into tracks and writes their values to the objects and materials below a
 * root object. SetCurve files each curve under a track, Bind resolves the tracks to targets for
 * one root, and Sample checks the binding it is given before it hands track after track to
 * ApplyTrack. Tracks and targets are paired by index, so a binding fits only the revision of the
 * clip it was made for. Const sampling calls may still change the clip's list of bindings.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/render/MeshRenderer.h"

namespace lumo {

// The object one track drives; null when its path named nothing.
struct BoundTarget {
    // Has to be tested before `object` is followed, since the raw pointers here do not keep
    // anything alive.
    std::weak_ptr<Object> alive;
    GameObject* object = nullptr;
    MeshRenderer* renderer = nullptr;  // material tracks only
};

// A clip's tracks resolved on one object, by track.
struct ClipBinding {
    // Holders outside the clip can keep a binding after the curves change; clip and revision are
    // what lets Sample notice that.
    const AnimationClip* clip = nullptr;
    std::uint32_t revision = 0;
    const GameObject* root = nullptr;
    std::weak_ptr<Object> rootAlive;
    std::vector<BoundTarget> targets;
};

namespace {

// The limit for component indices in SetCurve. It must not exceed 4, the number of slots in
// Track::curves.
int ComponentCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::MaterialColor: return 4;
        case AnimatedProperty::MaterialFloat:
        case AnimatedProperty::Active: return 1;
        default: return 3;
    }
}

bool IsMaterialProperty(AnimatedProperty property) {
    return property == AnimatedProperty::MaterialFloat ||
           property == AnimatedProperty::MaterialColor;
}

}  // namespace

float WrapTime(WrapMode mode, float time, float length) {
    // A clip without length has only time 0, and fmod by 0 would give NaN.
    if (length <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time: with length 2, -0.5 stays -0.5 and becomes 1.5
            // here. A time of exactly 2 gives 0, the start of the next pass.
            const float wrapped = std::fmod(time, length);
            return wrapped < 0.0f ? wrapped + length : wrapped;
        }
        case WrapMode::PingPong: {
            // One period is there and back, twice the length. With length 2, time 3 lies in the
            // way back and gives 4 - 3 = 1; time -1 becomes 3 first and then also 1.
            float wrapped = std::fmod(time, 2.0f * length);
            if (wrapped < 0.0f) wrapped += 2.0f * length;
            return wrapped > length ? 2.0f * length - wrapped : wrapped;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return std::clamp(time, 0.0f, length);
}

AnimationClip::AnimationClip(std::string clipName) : name(std::move(clipName)) {}
AnimationClip::~AnimationClip() = default;

void AnimationClip::SetCurve(std::string_view path, AnimatedProperty property, int component,
                             AnimationCurve curve, std::string_view materialProperty) {
    LUMO_CHECK(component >= 0 && component < ComponentCount(property),
               "clip '" + name + "' has no component " + std::to_string(component) +
                   " for the curve on '" + std::string(path) + "'");
    LUMO_CHECK(IsMaterialProperty(property) == !materialProperty.empty(),
               "clip '" + name + "': a material property name goes with material curves only ('" +
                   std::string(path) + "')");
    const int materialId =
        materialProperty.empty() ? 0 : gfx::Shader::PropertyToId(materialProperty);
    auto track = std::find_if(tracks.begin(), tracks.end(), [&](const Track& t) {
        return t.path == path && t.property == property && t.materialProperty == materialId;
    });
    if (track == tracks.end()) {
        // The curve slots of a new track start at -1, which means no curve for that component.
        tracks.push_back({std::string(path), property, materialId});
        // Taken anew because push_back may have moved the tracks.
        track = tracks.end() - 1;
    }
    // Read before `curve` is moved from below.
    length = std::max(length, curve.EndTime());
    int& index = track->curves[component];
    // A replacement goes into the old slot, so the indices that other tracks hold stay right.
    if (index >= 0) {
        curves[index] = std::move(curve);
    } else {
        index = static_cast<int>(curves.size());
        curves.push_back(std::move(curve));
    }
    // Clearing drops only the clip's own references. Bindings kept by animation states live on and
    // are found stale by their revision.
    ++revision;
    bindings.clear();
}

// The result refers to an element of `bindings`, so callers copy the pointer before anything can
// change that vector.
const std::shared_ptr<const ClipBinding>& AnimationClip::Bind(GameObject& object) const {
    // Entries of dead roots go first, so the list does not pile up and the address comparison
    // below cannot match a new object placed where a dead one was. expired() comes first because
    // `root` may dangle.
    std::erase_if(bindings, [](const std::shared_ptr<const ClipBinding>& binding) {
        return binding->rootAlive.expired() || binding->root->IsDestroyed();
    });
    for (const auto& binding : bindings)
        if (binding->root == &object) return binding;

    auto binding = std::make_shared<ClipBinding>();
    binding->clip = this;
    binding->revision = revision;
    binding->root = &object;
    // Needs an object that is already owned by a shared_ptr.
    binding->rootAlive = object.shared_from_this();
    binding->targets.resize(tracks.size());
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Track& track = tracks[i];
        Transform* at =
            track.path.empty() ? &object.GetTransform() : object.GetTransform().Find(track.path);
        // The target keeps its null object and Sample passes over it. The path is not searched
        // again while this binding is in use.
        if (!at) continue;
        BoundTarget& target = binding->targets[i];
        if (IsMaterialProperty(track.property)) {
            target.renderer = at->GetGameObject().GetComponent<MeshRenderer>();
            if (!target.renderer || !target.renderer->SharedMaterial()) continue;
        }
        // Set only after the renderer check, so a material track without a material looks just
        // like a path that was not found.
        target.object = &at->GetGameObject();
        target.alive = target.object->shared_from_this();
    }
    bindings.push_back(std::move(binding));
    return bindings.back();
}

void AnimationClip::SampleAnimation(GameObject& object, float time, float weight) const {
    // An own copy keeps the targets alive even if the list of bindings changes during sampling.
    std::shared_ptr<const ClipBinding> binding = Bind(object);
    Sample(object, binding, time, weight);
}

void AnimationClip::Sample(GameObject& object, std::shared_ptr<const ClipBinding>& binding,
                           float time, float weight) const {
    // The address alone does not prove it is the same object, as a new one may sit where the old
    // root was; the expired test tells them apart.
    const bool current = binding && binding->clip == this && binding->revision == revision &&
                         binding->root == &object && !binding->rootAlive.expired();
    if (!current) binding = Bind(object);
    time = std::clamp(time, 0.0f, length);
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const BoundTarget& target = binding->targets[i];
        // The order matters: null for an unresolved track, then expired before the pointer is
        // followed, then objects that are destroyed but still in memory. It is repeated per track
        // because applying one may affect the next target.
        if (!target.object || target.alive.expired() || target.object->IsDestroyed()) continue;
        ApplyTrack(tracks[i], target, time, weight);
    }
}

void AnimationClip::ApplyTrack(const Track& track, const BoundTarget& target, float time,
                               float weight) const {
    // A component without a curve yields its current value, so blending leaves it as it was: a
    // track with only a y curve does not touch x and z.
    auto value = [&](int component, float current) {
        const int index = track.curves[component];
        return index < 0 ? current : curves[index].Evaluate(time);
    };
    auto blend = [weight](auto from, auto to) {
        return weight >= 1.0f ? to : glm::mix(from, to, weight);
    };
    // slerp keeps the result a unit quaternion on the way, which mixing the components would not.
    auto turn = [weight](glm::quat from, glm::quat to) {
        return weight >= 1.0f ? to : glm::slerp(from, to, weight);
    };
    Transform& transform = target.object->GetTransform();
    switch (track.property) {
        case AnimatedProperty::LocalPosition: {
            const glm::vec3 from = transform.LocalPosition();
            transform.SetLocalPosition(
                blend(from, glm::vec3(value(0, from.x), value(1, from.y), value(2, from.z))));
            break;
        }
        case AnimatedProperty::LocalScale: {
            const glm::vec3 from = transform.LocalScale();
            transform.SetLocalScale(
                blend(from, glm::vec3(value(0, from.x), value(1, from.y), value(2, from.z))));
            break;
        }
        case AnimatedProperty::LocalRotation: {
            const glm::quat from = transform.LocalRotation();
            // The constructor takes w first while the curves are numbered x, y, z, w, hence
            // component 3 in front.
            const glm::quat to(value(3, from.w), value(0, from.x), value(1, from.y),
                               value(2, from.z));
            // The four curves are evaluated independently, so between keys their result is
            // generally not of unit length.
            transform.SetLocalRotation(turn(from, glm::normalize(to)));
            break;
        }
        case AnimatedProperty::LocalEulerAngles: {
            const bool whole = track.curves[0] >= 0 && track.curves[1] >= 0 && track.curves[2] >= 0;
            // Decomposing the rotation costs; only a partial set of curves needs it.
            const glm::vec3 fromEuler = whole ? glm::vec3(0.0f) : transform.LocalEulerAngles();
            // With all three curves present the zeros in fromEuler are never used.
            const glm::vec3 degrees(value(0, fromEuler.x), value(1, fromEuler.y),
                                    value(2, fromEuler.z));
            // The blend runs on quaternions, not on degrees: half way from 350 to 10 degrees about
            // one axis is 0, not 180.
            transform.SetLocalRotation(
                turn(transform.LocalRotation(), Transform::FromEulerDegrees(degrees)));
            break;
        }
        case AnimatedProperty::MaterialFloat: {
            gfx::Material& material = target.renderer->GetMaterial();
            const float from = material.GetFloat(track.materialProperty);
            material.SetFloat(track.materialProperty, blend(from, value(0, from)));
            break;
        }
        case AnimatedProperty::MaterialColor: {
            gfx::Material& material = target.renderer->GetMaterial();
            const glm::vec4 from = material.GetVector(track.materialProperty);
            const glm::vec4 to(value(0, from.r), value(1, from.g), value(2, from.b),
                               value(3, from.a));
            material.SetColor(track.materialProperty, blend(from, to));
            break;
        }
        case AnimatedProperty::Active: {
            GameObject& object = *target.object;
            const bool on = value(0, object.ActiveSelf() ? 1.0f : 0.0f) > 0.5f;
            // A flag cannot be mixed, so it switches only for a sample with at least half the
            // weight. A curve value of exactly 0.5 means off.
            if (weight >= 0.5f) object.SetActive(on);
            break;
        }
    }
}

}  // namespace lumo
