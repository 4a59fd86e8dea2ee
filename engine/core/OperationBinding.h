#pragma once
#include <string>
#include <string_view>

#include "engine/core/BehaviourType.h"
#include "engine/core/Ref.h"

namespace lumo {

// A scene's wiring of an event to an operation of one behaviour by name (hidden operations
// too). It is looked up and checked once, when made: a missing operation or an argument of
// another kind is an error naming the event and the operation. Each call then costs no look-up.
class OperationBinding {
public:
    // The operation takes the event's value (of kind `passes`) or nothing, dropping the value.
    // `event` names the event for errors, e.g. "Slider 'Time'.onValueChanged".
    OperationBinding(Behaviour& target, std::string_view operation, ArgumentKind passes,
                     std::string_view event);
    // The operation takes this argument, given now, whatever the event's value.
    OperationBinding(Behaviour& target, std::string_view operation, const Argument& fixed,
                     std::string_view event);

    // Calls the operation; nothing once the target is destroyed. An exception from it is
    // reported under the target's type, and the frame goes on.
    void Call(const Argument& eventValue) const;

private:
    const Operation& Resolve(Behaviour& target, std::string_view operation, ArgumentKind passes,
                             std::string_view event) const;

    Ref<Behaviour> target;
    const Operation* operation = nullptr;
    bool passesEventValue = true;
    Argument fixed;
    std::string fixedText;  // the fixed string, which `fixed` cannot own
};

}  // namespace lumo
