#pragma once
#include <array>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Hook.h"

namespace lumo {

class Behaviour;
class Collider;
namespace gfx {
class RenderTarget;
}

enum class Visibility { PublicOnly, Any };

// What an exception escaping a hook, message or frame task of a type does: scene behaviours
// log it and the frame goes on; the controllers that drive a run end it, with the message.
enum class ErrorPolicy { LogAndGoOn, EndRun };

using HookFn = void (*)(Behaviour&);
using PauseHookFn = void (*)(Behaviour&, bool paused);
using TriggerHookFn = void (*)(Behaviour&, Collider& other);
using RenderImageHookFn = void (*)(Behaviour&, gfx::RenderTarget& source,
                                   gfx::RenderTarget& destination);

// What an operation called by name takes: nothing, or one value of these kinds.
enum class ArgumentKind { None, Float, Int, Bool, String };
// The argument of a call by name; its index is its ArgumentKind. A string is borrowed for the
// call only.
using Argument = std::variant<std::monostate, float, int, bool, std::string_view>;

constexpr ArgumentKind KindOf(const Argument& argument) {
    return static_cast<ArgumentKind>(argument.index());
}
// The kind of a C++ argument type, for events and operations that take one.
template <class Value>
constexpr ArgumentKind KIND_OF = KindOf(Argument(std::in_place_type<Value>));
// "()", "(float)", "(int)", "(bool)", "(string)": how messages and errors write a signature.
std::string_view SignatureOf(ArgumentKind kind);

// An operation a scene calls by name or binds to a control's event.
struct Operation {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    HookFn call = nullptr;                                    // when it takes no argument
    void (*callWith)(Behaviour&, const Argument&) = nullptr;  // when it takes one
    bool isPublic = true;

    // The argument's kind must be the operation's.
    void Invoke(Behaviour& behaviour, const Argument& value) const {
        argument == ArgumentKind::None ? call(behaviour) : callWith(behaviour, value);
    }
};

// What the engine knows of one behaviour type: its name, its hooks with their visibility, and
// the operations a scene may call by name. Built once per type, on first use.
class BehaviourType {
public:
    std::string_view Name() const { return name; }

    bool Has(Hook hook) const { return HookAt(hook).present; }
    // The hook's implementation, or null when the type has none or it is hidden from the query.
    HookFn FindHook(Hook hook, Visibility visibility) const;
    PauseHookFn PauseHook() const { return pauseHook; }
    TriggerHookFn TriggerHook() const { return triggerHook; }
    RenderImageHookFn RenderImageHook() const { return renderImageHook; }

    // Hooks and registered operations by name; answers (misses too) are cached per type.
    const Operation* FindOperation(std::string_view operationName, Visibility visibility) const;

    ErrorPolicy GetErrorPolicy() const { return errorPolicy; }
    // An engine component (camera, light, renderer, UI graphic, ...) rather than a script; the
    // scene benchmark steps scripts only.
    bool IsBuiltIn() const { return builtIn; }

    // Registered from a type's optional static Describe(BehaviourType&). The method returns
    // void and takes nothing, a float, an int, a bool or a std::string_view; each name once.
    template <auto Method>
    BehaviourType& Message(std::string name);
    BehaviourType& SetErrorPolicy(ErrorPolicy policy) {
        errorPolicy = policy;
        return *this;
    }

    template <class T>
    static const BehaviourType& Of();
    static const BehaviourType* Find(std::string_view typeName);

private:
    friend struct HookAccess;
    struct HookEntry {
        HookFn fn = nullptr;
        bool present = false;
        bool isPublic = false;
    };

    explicit BehaviourType(std::string typeName) : name(std::move(typeName)) {}
    const HookEntry& HookAt(Hook hook) const { return hooks[static_cast<int>(hook)]; }
    void SetHook(Hook hook, HookFn fn, bool isPublic);
    // One operation a name: a call by name picks it by name alone.
    void CheckNewOperation(std::string_view operationName) const;
    static const BehaviourType& Register(std::unique_ptr<BehaviourType> type);

    std::string name;
    std::array<HookEntry, HOOK_COUNT> hooks{};
    PauseHookFn pauseHook = nullptr;
    TriggerHookFn triggerHook = nullptr;
    RenderImageHookFn renderImageHook = nullptr;
    ErrorPolicy errorPolicy = ErrorPolicy::LogAndGoOn;
    bool builtIn = false;
    // Hooks found by name are added on first query, hence mutable.
    mutable std::vector<std::unique_ptr<Operation>> operations;
    mutable std::unordered_map<std::string, const Operation*> publicCache;
    mutable std::unordered_map<std::string, const Operation*> anyCache;
};

// A requires-expression in a variable template at namespace scope sees public members only,
// wherever it is instantiated. (A concept would not do: its satisfaction is checked with the
// access of the place that asks, here the befriended HookAccess.)
// The formatter breaks requires-expressions apart here (T& t becomes T & t).
// clang-format off
#define LUMO_DEFINE_PUBLIC_HOOK_TEST(hookName)                                                    \
    template <class T>                                                                             \
    inline constexpr bool HasPublic##hookName = requires(T& t) { t.hookName(); };
LUMO_DEFINE_PUBLIC_HOOK_TEST(Awake)
LUMO_DEFINE_PUBLIC_HOOK_TEST(Start)
LUMO_DEFINE_PUBLIC_HOOK_TEST(FixedUpdate)
LUMO_DEFINE_PUBLIC_HOOK_TEST(Update)
LUMO_DEFINE_PUBLIC_HOOK_TEST(LateUpdate)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnPreCull)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnPreRender)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnPostRender)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnEnable)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnDisable)
LUMO_DEFINE_PUBLIC_HOOK_TEST(OnDestroy)
#undef LUMO_DEFINE_PUBLIC_HOOK_TEST

// Befriended by every behaviour (LUMO_BEHAVIOUR), so its requires-expressions see private hooks.
struct HookAccess {
#define LUMO_COLLECT_HOOK(hookName)                                                               \
    if constexpr (requires { &T::hookName; }) {                                                    \
        static_assert(requires(T& t) { { t.hookName() } -> std::same_as<void>; },                \
                      #hookName " must take no argument and return void");                        \
    }                                                                                              \
    if constexpr (requires(T& t) { t.hookName(); })                                                \
        type.SetHook(Hook::hookName, [](Behaviour& b) { static_cast<T&>(b).hookName(); },         \
                     HasPublic##hookName<T>);

    template <class T>
    static std::unique_ptr<BehaviourType> Describe() {
        static_assert(std::is_same_v<typename T::LumoBehaviourSelf, T>,
                      "every behaviour type declares LUMO_BEHAVIOUR(itself)");
        std::unique_ptr<BehaviourType> owned(new BehaviourType(std::string(T::TYPE_NAME)));
        BehaviourType& type = *owned;
        type.builtIn = T::LUMO_BUILT_IN;
        LUMO_COLLECT_HOOK(Awake)
        LUMO_COLLECT_HOOK(Start)
        LUMO_COLLECT_HOOK(FixedUpdate)
        LUMO_COLLECT_HOOK(Update)
        LUMO_COLLECT_HOOK(LateUpdate)
        LUMO_COLLECT_HOOK(OnPreCull)
        LUMO_COLLECT_HOOK(OnPreRender)
        LUMO_COLLECT_HOOK(OnPostRender)
        LUMO_COLLECT_HOOK(OnEnable)
        LUMO_COLLECT_HOOK(OnDisable)
        LUMO_COLLECT_HOOK(OnDestroy)
        if constexpr (requires(T& t, bool p) { t.OnApplicationPause(p); }) {
            type.pauseHook = [](Behaviour& b, bool p) { static_cast<T&>(b).OnApplicationPause(p); };
            type.hooks[static_cast<int>(Hook::OnApplicationPause)].present = true;
        }
        if constexpr (requires(T& t, Collider& c) { t.OnTriggerEnter(c); }) {
            type.triggerHook = [](Behaviour& b, Collider& c) { static_cast<T&>(b).OnTriggerEnter(c); };
            type.hooks[static_cast<int>(Hook::OnTriggerEnter)].present = true;
        }
        constexpr bool rendersImage =
            requires(T& t, gfx::RenderTarget& s, gfx::RenderTarget& d) { t.OnRenderImage(s, d); };
        static_assert(rendersImage || !requires { &T::OnRenderImage; },
                      "OnRenderImage must take (gfx::RenderTarget&, gfx::RenderTarget&)");
        if constexpr (rendersImage) {
            type.renderImageHook = [](Behaviour& b, gfx::RenderTarget& s, gfx::RenderTarget& d) {
                static_cast<T&>(b).OnRenderImage(s, d);
            };
            type.hooks[static_cast<int>(Hook::OnRenderImage)].present = true;
        }
        if constexpr (requires(BehaviourType& bt) { T::Describe(bt); }) T::Describe(type);
        return owned;
    }
#undef LUMO_COLLECT_HOOK

    template <auto Method, class T>
    static void Invoke(Behaviour& b) { (static_cast<T&>(b).*Method)(); }
    template <auto Method, class T, class Value>
    static void InvokeWith(Behaviour& b, const Argument& value) {
        (static_cast<T&>(b).*Method)(std::get<Value>(value));
    }
};

// clang-format on

template <class T>
const BehaviourType& BehaviourType::Of() {
    static const BehaviourType& type = Register(HookAccess::Describe<T>());
    return type;
}

namespace detail {
template <class M>
struct MethodTraits;
template <class T>
struct MethodTraits<void (T::*)()> {
    using Class = T;
    using Value = std::monostate;
};
template <class T, class V>
struct MethodTraits<void (T::*)(V)> {
    using Class = T;
    using Value = std::remove_cvref_t<V>;
};
}  // namespace detail

template <auto Method>
BehaviourType& BehaviourType::Message(std::string operationName) {
    using Traits = detail::MethodTraits<decltype(Method)>;
    using Value = typename Traits::Value;
    CheckNewOperation(operationName);
    auto operation = std::make_unique<Operation>();
    operation->name = std::move(operationName);
    if constexpr (std::is_same_v<Value, std::monostate>) {
        operation->call = &HookAccess::Invoke<Method, typename Traits::Class>;
    } else {
        static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, int> ||
                          std::is_same_v<Value, bool> || std::is_same_v<Value, std::string_view>,
                      "an operation by name takes nothing, a float, an int, a bool or a "
                      "std::string_view");
        operation->argument = KIND_OF<Value>;
        operation->callWith = &HookAccess::InvokeWith<Method, typename Traits::Class, Value>;
    }
    operations.push_back(std::move(operation));
    return *this;
}

}  // namespace lumo

// Declares a behaviour type to the engine. Leaves the class's access at private.
#define LUMO_BEHAVIOUR(T) LUMO_BEHAVIOUR_OF_KIND(T, false)
// An engine component: a behaviour the engine provides rather than a script (IsBuiltIn).
#define LUMO_ENGINE_COMPONENT(T) LUMO_BEHAVIOUR_OF_KIND(T, true)
#define LUMO_BEHAVIOUR_OF_KIND(T, builtIn)                                                         \
    friend struct ::lumo::HookAccess;                                                              \
                                                                                                   \
public:                                                                                            \
    using LumoBehaviourSelf = T;                                                                   \
    static constexpr std::string_view TYPE_NAME = #T;                                              \
    static constexpr bool LUMO_BUILT_IN = builtIn;                                                 \
                                                                                                   \
private:
