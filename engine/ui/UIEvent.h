#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationBinding.h"

namespace lumo::ui {

// An event of a control (a click, a new value) and its listeners: functions, or operations of
// behaviours bound by name as a scene wires them. Value is empty or one of float, int, bool.
template <class... Value>
class UIEvent {
public:
    static_assert(sizeof...(Value) <= 1, "an event passes one value at most");

    // `name` is the event's member name, for binding errors.
    UIEvent(const Behaviour& eventOwner, const char* eventName)
        : owner(eventOwner), name(eventName) {}

    void AddListener(std::function<void(Value...)> listener) {
        (invoking > 0 ? added : listeners).push_back(std::move(listener));
    }
    void RemoveAllListeners() {
        added.clear();
        if (invoking > 0)
            clearPending = true;
        else
            listeners.clear();
    }
    int ListenerCount() const {
        return clearPending ? static_cast<int>(added.size())
                            : static_cast<int>(listeners.size() + added.size());
    }

    // The named operation of the target gets the event's value, or nothing when it takes
    // none. An operation of another argument kind, or none of that name, fails here.
    void Bind(Behaviour& target, std::string_view operation) {
        AddListener([binding = OperationBinding(target, operation, KIND, Describe())](
                        Value... value) { binding.Call(Argument(value...)); });
    }
    // The named operation gets this argument each time, whatever the event's value.
    void Bind(Behaviour& target, std::string_view operation, const Argument& fixed) {
        AddListener([binding = OperationBinding(target, operation, fixed, Describe())](Value...) {
            binding.Call(Argument());
        });
    }

    // Calls the listeners in the order added. A listener may add or remove listeners; the
    // change applies from the next call. Allocates nothing.
    void Invoke(Value... value) {
        struct Depth {
            UIEvent& event;
            explicit Depth(UIEvent& e) : event(e) { ++event.invoking; }
            ~Depth() {
                if (--event.invoking == 0) event.ApplyChanges();
            }
        } depth(*this);
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i) listeners[i](value...);
    }

private:
    static constexpr ArgumentKind KIND = [] {
        if constexpr (sizeof...(Value) == 0)
            return ArgumentKind::None;
        else
            return (KIND_OF<Value>, ...);
    }();

    std::string Describe() const {
        return std::string(owner.Type().Name()) + " '" + owner.GetGameObject().Name() + "'." + name;
    }
    void ApplyChanges() {
        if (clearPending) listeners.clear();
        clearPending = false;
        for (auto& listener : added) listeners.push_back(std::move(listener));
        added.clear();
    }

    const Behaviour& owner;
    const char* name;
    std::vector<std::function<void(Value...)>> listeners;
    std::vector<std::function<void(Value...)>> added;  // during a call, for after it
    bool clearPending = false;
    int invoking = 0;
};

}  // namespace lumo::ui
