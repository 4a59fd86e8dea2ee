/*
 * Passes named calls to the host activity and turns each kind of failure into false. The three
 * Call overloads end in Invoke, which finds the activity and catches what is thrown; CallReturning
 * adds the check of the answer's type.
 */
#include "run/AndroidActivity.h"

#include <span>
#include <utility>
#include <variant>

namespace Kestrum::Benchmark {

bool AndroidActivity::Call(std::string_view method, Arguments arguments) {
    lumo::host::HostResult ignored;
    return Invoke(method, arguments, ignored);
}

bool AndroidActivity::Call(std::string_view method, int32_t& result, Arguments arguments) {
    return CallReturning(method, result, arguments);
}

bool AndroidActivity::Call(std::string_view method, std::string& result, Arguments arguments) {
    return CallReturning(method, result, arguments);
}

template <class T>
bool AndroidActivity::CallReturning(std::string_view method, T& result, Arguments arguments) {
    lumo::host::HostResult answer;
    if (!Invoke(method, arguments, answer)) return false;
    T* value = std::get_if<T>(&answer);
    // The host call has succeeded by now; false here means that its answer holds another type, and
    // result is still untouched.
    if (!value) return false;
    result = std::move(*value);
    return true;
}

bool AndroidActivity::Invoke(std::string_view method, Arguments arguments,
                             lumo::host::HostResult& result) {
    try {
        if (!activity) activity = lumo::host::PlayerClass::CurrentActivity();
        if (!activity) return false;
        return activity->Call(method, std::span(arguments.begin(), arguments.size()), result);
    } catch (...) {
        return false;
    }
}

}  // namespace Kestrum::Benchmark
