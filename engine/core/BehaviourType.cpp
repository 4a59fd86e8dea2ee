/*
 * Keeps the process-wide table of behaviour types by name and answers lookups of their hooks and
 * operations. A type is registered once and then found by name under the table's lock. Lookups by
 * name inside a type are remembered, and a hook asked for by name is turned into an operation the
 * first time.
 */
#include "engine/core/BehaviourType.h"

#include <map>
#include <mutex>

#include "engine/core/Error.h"

namespace lumo {
namespace {

struct Registry {
    std::mutex lock;
    // Types are held by pointer, so references handed out stay valid as the table grows;
    // std::less<> lets a string_view be looked up directly.
    std::map<std::string, std::unique_ptr<BehaviourType>, std::less<>> types;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::string_view SignatureOf(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None: return "()";
        case ArgumentKind::Float: return "(float)";
        case ArgumentKind::Int: return "(int)";
        case ArgumentKind::Bool: return "(bool)";
        case ArgumentKind::String: return "(string)";
    }
    return "(?)";
}

void BehaviourType::SetHook(Hook hook, HookFn fn, bool isPublic) {
    hooks[static_cast<int>(hook)] = {fn, true, isPublic};
}

// Argument kinds are not compared: the same name taking a float and taking an int still clashes.
void BehaviourType::CheckNewOperation(std::string_view operationName) const {
    for (const auto& operation : operations)
        LUMO_CHECK(operation->name != operationName, "behaviour type '" + name +
                                                         "' registers operation '" +
                                                         std::string(operationName) + "' twice");
}

HookFn BehaviourType::FindHook(Hook hook, Visibility visibility) const {
    const HookEntry& entry = HookAt(hook);
    if (visibility == Visibility::PublicOnly && !entry.isPublic) return nullptr;
    return entry.fn;
}

const Operation* BehaviourType::FindOperation(std::string_view operationName,
                                              Visibility visibility) const {
    // One name can have two answers: a private Update is null for PublicOnly but an operation for
    // Any.
    auto& cache = visibility == Visibility::PublicOnly ? publicCache : anyCache;
    // A cached null is returned as a miss without searching again, so operations have to be
    // registered before the first lookup.
    if (auto cached = cache.find(std::string(operationName)); cached != cache.end())
        return cached->second;

    const Operation* found = nullptr;
    for (const auto& operation : operations)
        if (operation->name == operationName &&
            (visibility == Visibility::Any || operation->isPublic)) {
            found = operation.get();
            break;
        }
    if (!found) {
        // Argument-free hooks answer by name too, as operations of their own.
        for (int i = 0; i < HOOK_COUNT && !found; ++i) {
            Hook hook = static_cast<Hook>(i);
            // Hooks that take arguments are marked present but have no plain function, so FindHook
            // gives null and they are passed over.
            if (HookName(hook) != operationName || !FindHook(hook, visibility)) continue;
            auto operation = std::make_unique<Operation>();
            operation->name = std::string(operationName);
            operation->call = FindHook(hook, visibility);
            operation->isPublic = HookAt(hook).isPublic;
            found = operation.get();
            // Storing it lets a later query through the other cache find this same Operation, so
            // pointers to it keep matching.
            operations.push_back(std::move(operation));
        }
    }
    cache.emplace(std::string(operationName), found);
    return found;
}

const BehaviourType& BehaviourType::Register(std::unique_ptr<BehaviourType> type) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto [it, inserted] = registry.types.emplace(type->name, std::move(type));
    // On a duplicate the message takes the name from the existing entry, as `type` may already
    // have been moved from.
    LUMO_CHECK(inserted, "behaviour type '" + it->first + "' is registered twice");
    return *it->second;
}

const BehaviourType* BehaviourType::Find(std::string_view typeName) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto it = registry.types.find(typeName);
    // Null also covers a type whose Of<T>() has not run yet, since that call registers it.
    return it == registry.types.end() ? nullptr : it->second.get();
}

}  // namespace lumo
