/*
 * Runs the Bullet simulation behind the engine's bodies, colliders and joints. Adding a component
 * only lists it and marks the world changed; Build later makes the shapes, bodies and constraints
 * that are lacking. Step then feeds moved transforms into Bullet, simulates, writes the poses of
 * dynamic bodies back and reports new trigger contacts. Transform versions tell moves made
 * elsewhere from the world's own writes. Bullet keeps raw pointers to what the components own, so
 * things are taken out of it before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace lumo {
namespace {

using physics_math::Pose;
using physics_math::ToBullet;
using physics_math::ToGlm;

// Who collides with whom: static things never with each other or with kinematic bodies, and
// triggers only with what moves.
enum Group : int {
    DYNAMIC = btBroadphaseProxy::DefaultFilter,
    STATIC = btBroadphaseProxy::StaticFilter,
    KINEMATIC = btBroadphaseProxy::KinematicFilter,
    TRIGGER = btBroadphaseProxy::SensorTrigger,
    CHARACTER = btBroadphaseProxy::CharacterFilter,
};
constexpr int MOVING = DYNAMIC | KINEMATIC | CHARACTER;

btTransform PoseOf(const Transform& transform) {
    return Pose(transform.Rotation(), transform.Position());
}

// Where a collider standing alone is: at its object, offset by its centre; a character's
// capsule stays upright.
btTransform AlonePose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    // The centre is in the object's space, so it is scaled, then rotated: (0, 1, 0) at scale 2
    // lies 2 units along the object's y axis.
    const glm::vec3 offset = transform.Rotation() * (collider.Center() * transform.LossyScale());
    if (dynamic_cast<const CharacterController*>(&collider))
        return btTransform(btQuaternion::getIdentity(), ToBullet(transform.Position() + offset));
    return Pose(transform.Rotation(), transform.Position() + offset);
}

// A root has depth 0, its child 1; bodies are sorted by this so that parents come first.
int DepthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* at = transform.Parent(); at; at = at->Parent()) ++depth;
    return depth;
}

std::string Describe(const Component& component, std::string_view type) {
    return std::string(type) + " on '" + component.Name() + "'";
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& hostEngine)
    : engine(hostEngine),
      configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())) {
    LUMO_CHECK(!current, "only one physics world may exist at a time");
    current = this;
    world->setGravity(btVector3(0, -9.81f, 0));
    engine.AddFrameSystem(FrameStage::Physics, *this);
}

// Joints go first, while the bodies they hold still exist. Each Remove also clears the component's
// world pointer, so a component that outlives the world does not call back into it.
PhysicsWorld::~PhysicsWorld() {
    engine.RemoveFrameSystem(FrameStage::Physics, *this);
    while (!joints.empty()) Remove(*joints.back());
    while (!colliders.empty()) Remove(*colliders.back());
    while (!bodies.empty()) Remove(*bodies.back());
    current = nullptr;
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(world->getGravity()); }

void PhysicsWorld::SetGravity(glm::vec3 acceleration) { world->setGravity(ToBullet(acceleration)); }

void PhysicsWorld::RunFrameStage(FrameStage) { Step(Time::FixedDeltaTime()); }

// The order matters: new things must be in the world before it moves, outside moves must go in
// before the simulation starts from the old poses, and hooks run last so that they see the new
// transforms.
void PhysicsWorld::Step(float seconds) {
    Build();
    PlaceMovedTransforms();
    // Exactly one step of the interval, whatever its length.
    world->stepSimulation(seconds, 0);
    WriteBackPoses();
    ReportTriggers();
}

// --- what is in the world ---

void PhysicsWorld::Add(Rigidbody& body) {
    // Already listed: a second entry would be built and removed twice.
    if (body.world) return;
    body.world = this;
    body.needsBuild = true;
    bodies.push_back(&body);
    changed = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world != this) return;
    // DropJoint leaves the joint in the list, so this loop stays valid and Build can make the
    // constraint again if the body returns.
    for (Joint* joint : joints)
        if (joint->own == &body || joint->connected == &body) DropJoint(*joint);
    for (Collider* collider : body.colliders) {
        body.shape->removeChildShape(collider->shape.get());
        collider->body = nullptr;
    }
    body.colliders.clear();
    // With a single collider the body may be using that collider's own shape, which the collider
    // keeps and may free; the compound belongs to the body.
    body.body->setCollisionShape(body.shape.get());
    if (body.inWorld) world->removeRigidBody(body.body.get());
    body.inWorld = false;
    body.world = nullptr;
    std::erase(bodies, &body);
    changed = true;  // its colliders now stand alone
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world) return;
    collider.world = this;
    colliders.push_back(&collider);
    changed = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world != this) return;
    // Detach looks the shape up in the body's compound, so the shape can go only afterwards.
    Detach(collider);
    collider.shape.reset();
    collider.world = nullptr;
    std::erase(colliders, &collider);
    // These pairs hold raw pointers. Forgetting them also means that a collider put back while
    // inside a trigger enters it anew.
    std::erase_if(touching, [&](const ColliderPair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
    changed = true;
}

void PhysicsWorld::Add(Joint& joint) {
    if (joint.world) return;
    joint.world = this;
    joints.push_back(&joint);
    changed = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    if (joint.world != this) return;
    DropJoint(joint);
    joint.world = nullptr;
    std::erase(joints, &joint);
}

void PhysicsWorld::Detach(Collider& collider) {
    if (Rigidbody* body = collider.body) {
        body->shape->removeChildShape(collider.shape.get());
        // Until the body is built again, never a shape that may be gone.
        body->body->setCollisionShape(body->shape.get());
        std::erase(body->colliders, &collider);
        // The compound, mass distribution and user pointer were all made from the old set of
        // colliders.
        body->needsBuild = true;
        collider.body = nullptr;
    }
    if (collider.object) {
        world->removeCollisionObject(collider.object.get());
        collider.object.reset();
    }
}

// Returns at once when nothing changed, so Step and Move can both call it freely. Colliders come
// first because placing them marks their bodies for building; bodies come next; joints come last
// because they need bodies that are in the world and posed.
void PhysicsWorld::Build() {
    if (!changed) return;
    changed = false;
    for (Collider* collider : colliders) {
        const bool alone = collider->IsTrigger() || dynamic_cast<CharacterController*>(collider);
        Rigidbody* owner = alone ? nullptr : collider->GetComponent<Rigidbody>();
        // A body that is not in this world cannot carry the collider, which then stands alone.
        if (owner && owner->world != this) owner = nullptr;
        if (owner && !owner->IsKinematic() && dynamic_cast<MeshCollider*>(collider)) {
            // A collider that already has its own object was reported before, so the error is not
            // repeated at each Build.
            if (!collider->object)
                Log::Error(Describe(*collider, "MeshCollider") +
                           ": a triangle mesh cannot move with a dynamic body; it stays static");
            owner = nullptr;
        }
        // Still where it belongs: same owner, and either part of that body or standing alone. A
        // collider released by a removed body has neither a body nor an object, so it goes on to
        // be placed.
        if (collider->shape && owner == collider->body && (owner || collider->object)) continue;
        Detach(*collider);
        try {
            // The shape survives a change of owner; the scale is read only when a shape is made.
            if (!collider->shape)
                collider->shape = collider->MakeShape(collider->GetTransform().LossyScale());
        } catch (const std::exception& error) {
            Log::Error(error.what());
            // The collider stays listed without a shape, and the next Build that has something to
            // do tries again.
            continue;
        }
        if (owner) {
            collider->body = owner;
            owner->colliders.push_back(collider);
            owner->needsBuild = true;
        } else {
            PlaceAlone(*collider);
        }
    }
    for (Rigidbody* body : bodies) {
        body->depth = DepthOf(body->GetTransform());
        if (body->needsBuild) BuildBody(*body);
    }
    std::stable_sort(bodies.begin(), bodies.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth < b->depth; });
    // BuildJoint may leave a joint without a constraint while a body is lacking; adding that body
    // marks the world changed, and the joint gets another try.
    for (Joint* joint : joints)
        if (!joint->constraint) BuildJoint(*joint);
}

void PhysicsWorld::PlaceAlone(Collider& collider) {
    collider.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    // ReportTriggers gets from the Bullet object back to the collider through this pointer.
    object.setUserPointer(&collider);
    object.setWorldTransform(AlonePose(collider));
    collider.placedVersion = collider.GetTransform().Version();
    // The default is a static collider. Bullet needs both masks to agree, so leaving out STATIC,
    // KINEMATIC and TRIGGER here is enough to rule those pairs out.
    int group = STATIC;
    int mask = DYNAMIC | CHARACTER;
    if (dynamic_cast<CharacterController*>(&collider)) {
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        object.setActivationState(DISABLE_DEACTIVATION);
        group = CHARACTER;
        mask = btBroadphaseProxy::AllFilter;
    } else if (collider.IsTrigger()) {
        // The no-response flag lets bodies pass through, and it is also how ReportTriggers
        // recognises a trigger.
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                 btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when neither side is active; a trigger that stays awake keeps its
        // contact with a body asleep inside it.
        object.setActivationState(DISABLE_DEACTIVATION);
        group = TRIGGER;
        mask = MOVING;
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    }
    world->addCollisionObject(&object, group, mask);
}

void PhysicsWorld::BuildBody(Rigidbody& body) {
    // Out of the world while it changes: Bullet sorts a body by its flags and filters when it is
    // added.
    if (body.inWorld) world->removeRigidBody(body.body.get());
    btCompoundShape& shape = *body.shape;
    while (shape.getNumChildShapes() > 0)
        shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    const glm::vec3 scale = body.GetTransform().LossyScale();
    // The shapes are scaled already, so only their places need the scale: a centre of (1, 0, 0) at
    // scale 2 sits at (2, 0, 0).
    for (Collider* collider : body.colliders)
        shape.addChildShape(
            btTransform(btQuaternion::getIdentity(), ToBullet(collider->Center() * scale)),
            collider->shape.get());
    btRigidBody& rigid = *body.body;
    // One shape at the origin is the body's shape itself: a compound costs Bullet a child
    // algorithm per touching pair, made and dropped as contacts come and go.
    const bool single =
        body.colliders.size() == 1 && body.colliders.front()->Center() == glm::vec3(0.0f);
    btCollisionShape& bodyShape = single ? *body.colliders.front()->shape : shape;
    rigid.setCollisionShape(&bodyShape);
    // The first collider speaks for the whole body in trigger reports; a body without colliders
    // has null there and is passed over.
    rigid.setUserPointer(body.colliders.empty() ? nullptr : body.colliders.front());
    int group = DYNAMIC;
    int mask = btBroadphaseProxy::AllFilter;
    if (body.IsKinematic()) {
        // Zero mass tells Bullet that forces and contacts do not move the body; its transform
        // does.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(DISABLE_DEACTIVATION);
        group = KINEMATIC;
        mask = DYNAMIC | TRIGGER | CHARACTER;
    } else {
        // A solid ball has 2/5 of mass times radius squared, which is 0.1 times the mass at radius
        // 0.5: mass 10 gives 1 about each axis.
        btVector3 inertia(0, 0, 0);
        if (shape.getNumChildShapes() > 0)
            bodyShape.calculateLocalInertia(body.Mass(), inertia);
        else  // no collider: as a ball of half a unit's radius
            inertia = btVector3(0.1f, 0.1f, 0.1f) * body.Mass();
        rigid.setMassProps(body.Mass(), inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.forceActivationState(ACTIVE_TAG);
    }
    rigid.updateInertiaTensor();
    const btTransform pose = PoseOf(body.GetTransform());
    rigid.setWorldTransform(pose);
    // A kinematic body's velocity comes from the difference between these two poses, so setting
    // both keeps the placement from counting as motion.
    rigid.setInterpolationWorldTransform(pose);
    // The pose just set is this version, so PlaceMovedTransforms has nothing to do until the
    // transform moves again.
    body.writtenVersion = body.GetTransform().Version();
    world->addRigidBody(&rigid, group, mask);
    body.inWorld = true;
    body.needsBuild = false;
}

void PhysicsWorld::BuildJoint(Joint& joint) {
    const std::string self = Describe(joint, joint.Type().Name());
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own || own->world != this || !own->inWorld) return;  // built once its body is
    Rigidbody* other = joint.ConnectedBody();
    // SetConnectedBody checks this too, but the object may have gained its own body since then.
    if (other == own) {
        Log::Error(self + ": cannot join body '" + own->Name() + "' to itself");
        return;
    }
    if (other && (other->world != this || !other->inWorld)) return;
    btRigidBody& ownBody = *own->body;
    // Bullet's fixed body stands at the origin, so for it a frame in world space is already a
    // local one.
    btRigidBody& otherBody = other ? *other->body : btTypedConstraint::getFixedBody();
    // The frame at the anchor, its x axis along the joint's axis; the other body's frame is the
    // same place in its own space, so the joint holds the bodies as they stand.
    const glm::vec3 axis =
        glm::length(joint.axis) > 0.0f ? glm::normalize(joint.axis) : glm::vec3(1, 0, 0);
    const btTransform ownFrame(shortestArcQuat(btVector3(1, 0, 0), ToBullet(axis)),
                               ToBullet(joint.anchor * own->GetTransform().LossyScale()));
    const btTransform worldFrame = ownBody.getWorldTransform() * ownFrame;
    // With this body at the origin, an anchor of (1, 0, 0) and the other body unrotated at (3, 0,
    // 0), the other frame lies at (-2, 0, 0): the same point seen from both.
    const btTransform otherFrame =
        other ? otherBody.getWorldTransform().inverse() * worldFrame : worldFrame;
    joint.constraint = joint.MakeConstraint(ownBody, otherBody, ownFrame, otherFrame);
    // Lets the removal of this body find the joint and drop it.
    joint.own = own;
    // Joined bodies do not collide with each other.
    world->addConstraint(joint.constraint.get(), true);
}

void PhysicsWorld::DropJoint(Joint& joint) {
    if (!joint.constraint) return;
    // Bullet unhooks the constraint from both bodies here, so they must still exist.
    world->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.own = nullptr;
    changed = true;  // built again when its bodies are back
}

// --- the step ---

void PhysicsWorld::PlaceMovedTransforms() {
    for (Rigidbody* body : bodies) {
        const Transform& transform = body->GetTransform();
        // The version the world last saw: nobody else has moved this object.
        if (transform.Version() == body->writtenVersion) continue;
        body->writtenVersion = transform.Version();
        btRigidBody& rigid = *body->body;
        if (body->IsKinematic()) {
            // The step takes its velocity from the last pose to this one.
            rigid.setWorldTransform(PoseOf(transform));
        } else {
            rigid.setWorldTransform(PoseOf(transform));
            // A dynamic body is set down at the new place and keeps its velocity.
            rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
            // A sleeping body is not simulated and would hang where it was put.
            rigid.activate(true);
        }
    }
    for (Collider* collider : colliders) {
        if (!collider->object) continue;
        const std::uint32_t version = collider->GetTransform().Version();
        if (version == collider->placedVersion) continue;
        collider->placedVersion = version;
        collider->object->setWorldTransform(AlonePose(*collider));
    }
}

void PhysicsWorld::WriteBackPoses() {
    // Parents first: a child's pose is written after its parent has moved it.
    for (Rigidbody* body : bodies) {
        // A kinematic body's transform is the input, not the result, and a sleeping body has not
        // moved.
        if (body->IsKinematic() || !body->inWorld || !body->body->isActive()) continue;
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = body->GetTransform();
        transform.SetPosition(ToGlm(pose.getOrigin()));
        transform.SetRotation(ToGlm(pose.getRotation()));
    }
    // Taken after all the writes, so the next PlaceMovedTransforms does not mistake them for moves
    // from outside.
    for (Rigidbody* body : bodies) body->writtenVersion = body->GetTransform().Version();
}

// Collects the trigger pairs that touch now, compares them with those of the last step and calls
// the hooks for the new ones only; staying inside or leaving calls nothing.
void PhysicsWorld::ReportTriggers() {
    nowTouching.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold.getBody0();
        const btCollisionObject& b = *manifold.getBody1();
        const bool aIsTrigger = a.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (!aIsTrigger && !(b.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        // The trigger first: its side hears first.
        auto* trigger = static_cast<Collider*>((aIsTrigger ? a : b).getUserPointer());
        auto* other = static_cast<Collider*>((aIsTrigger ? b : a).getUserPointer());
        if (!other || &trigger->GetGameObject() == &other->GetGameObject()) continue;
        // Bullet also keeps contact points for shapes that are merely close: a distance of 0.01 is
        // still outside, -0.01 is inside.
        bool inside = false;
        for (int c = 0; c < manifold.getNumContacts() && !inside; ++c)
            inside = manifold.getContactPoint(c).getDistance() <= 0.0f;
        if (!inside) continue;
        nowTouching.emplace_back(trigger, other);
    }
    // Both unique and set_difference need sorted input; `touching` is sorted too, being the last
    // step's list. With A and B before and B and C now, only C has entered.
    std::sort(nowTouching.begin(), nowTouching.end());
    nowTouching.erase(std::unique(nowTouching.begin(), nowTouching.end()), nowTouching.end());
    entered.clear();
    std::set_difference(nowTouching.begin(), nowTouching.end(), touching.begin(), touching.end(),
                        std::back_inserter(entered));
    // Swapped before the hooks run, so that a collider removed by a hook is dropped from the list
    // the next step compares with.
    touching.swap(nowTouching);
    // A hook may disable colliders (and so drop pairs from `touching`), never `entered`.
    for (const ColliderPair& pair : entered) {
        if (pair.first->world != this || pair.second->world != this) continue;
        NotifyTrigger(*pair.first, *pair.second);
        // Asked again because the first side's hooks may have disabled either collider.
        if (pair.first->world != this || pair.second->world != this) continue;
        NotifyTrigger(*pair.second, *pair.first);
    }
}

void PhysicsWorld::NotifyTrigger(Collider& self, Collider& other) {
    GameObject& object = self.GetGameObject();
    // By index: a hook may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.Components()[i].get());
        // Read at each turn, so a behaviour disabled by an earlier hook in this loop is not
        // called.
        if (behaviour && behaviour->Type().Has(Hook::OnTriggerEnter) &&
            behaviour->IsActiveAndEnabled())
            engine.InvokeTrigger(*behaviour, other);
    }
}

}  // namespace lumo
