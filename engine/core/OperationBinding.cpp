/*
 * Ties an event to a behaviour's operation in two steps. Construction looks the operation up by
 * name, checks its argument kind and keeps a pointer to it; Call then only picks the value to pass
 * and invokes it. The operation must therefore outlive the binding, while the target may die
 * first.
 */
#include "engine/core/OperationBinding.h"

#include "engine/core/Engine.h"
#include "engine/core/Error.h"

namespace lumo {

OperationBinding::OperationBinding(Behaviour& boundTarget, std::string_view operationName,
                                   ArgumentKind passes, std::string_view event)
    : target(&boundTarget) {
    const Operation& found = Resolve(boundTarget, operationName, passes, event);
    // An operation without an argument is accepted for an event of any kind; any other mismatch
    // throws here rather than at the first event.
    LUMO_CHECK(found.argument == passes || found.argument == ArgumentKind::None,
               std::string(event) + std::string(SignatureOf(passes)) + " cannot call " +
                   std::string(boundTarget.Type().Name()) + "." + found.name +
                   std::string(SignatureOf(found.argument)) + " on '" +
                   boundTarget.GetGameObject().Name() + "': the argument types differ");
    operation = &found;
}

OperationBinding::OperationBinding(Behaviour& boundTarget, std::string_view operationName,
                                   const Argument& value, std::string_view event)
    : target(&boundTarget), passesEventValue(false), fixed(value) {
    const Operation& found = Resolve(boundTarget, operationName, KindOf(value), event);
    // Stricter than for event values: a fixed argument must match exactly, so it cannot be dropped
    // by an operation that takes none.
    LUMO_CHECK(found.argument == KindOf(value),
               std::string(event) + " with a fixed argument " +
                   std::string(SignatureOf(KindOf(value))) + " cannot call " +
                   std::string(boundTarget.Type().Name()) + "." + found.name +
                   std::string(SignatureOf(found.argument)) + " on '" +
                   boundTarget.GetGameObject().Name() + "': the argument types differ");
    // The variant holds only a view of the caller's text, which may be gone by the first call, so
    // the characters are copied.
    if (const auto* text = std::get_if<std::string_view>(&value)) fixedText = *text;
    operation = &found;
}

const Operation& OperationBinding::Resolve(Behaviour& boundTarget, std::string_view operationName,
                                           ArgumentKind passes, std::string_view event) const {
    const Operation* found = boundTarget.Type().FindOperation(operationName, Visibility::Any);
    LUMO_CHECK(found, std::string(event) + std::string(SignatureOf(passes)) + " cannot call " +
                          std::string(boundTarget.Type().Name()) + "." +
                          std::string(operationName) + " on '" +
                          boundTarget.GetGameObject().Name() + "': the type has no such operation");
    return *found;
}

void OperationBinding::Call(const Argument& eventValue) const {
    if (!target) return;
    Behaviour& behaviour = *target;
    // A fixed string is viewed afresh from the owned copy on each call, which also stays right
    // when the binding itself is copied or moved.
    const Argument& value = passesEventValue ? eventValue
                            : std::holds_alternative<std::string_view>(fixed)
                                ? Argument(std::string_view(fixedText))
                                : fixed;
    try {
        operation->Invoke(behaviour, value);
    } catch (...) {
        Engine::Current().ReportError(behaviour, "." + operation->name, std::current_exception());
    }
}

}  // namespace lumo
