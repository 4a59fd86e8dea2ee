#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace lumo::host {

// Arguments of a host method: texts, 32-bit integers and 32-bit floats, in order.
using HostArgument = std::variant<std::string, std::int32_t, float>;
// What a host method returned, if it returns anything.
using HostResult = std::variant<std::monostate, std::int32_t, std::string>;

// The activity of the host application: methods called by name. On Android this is the
// current activity; the desktop player is a host of its own. An implementation reports a
// missing method or a failed call by returning false, or by throwing.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual bool Call(std::string_view method, std::span<const HostArgument> arguments,
                      HostResult& result) = 0;
};

// The engine's player class: holds the current activity in a static field, as a host sets it.
class PlayerClass {
public:
    // Null when no host has set an activity.
    static HostActivity* CurrentActivity() { return currentActivity; }
    static void SetCurrentActivity(HostActivity* activity) { currentActivity = activity; }

private:
    static inline HostActivity* currentActivity = nullptr;
};

}  // namespace lumo::host
