#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/host/HostActivity.h"

namespace Kestrum::Benchmark {

// Calls methods of the host activity by name. Never raises: no activity, a missing method, a
// failing or throwing host, or a result of another kind than asked all answer false, and the
// caller's result variable keeps what it held. Each caller makes its own instance.
class AndroidActivity {
public:
    using Arguments = std::initializer_list<lumo::host::HostArgument>;

    bool Call(std::string_view method, Arguments arguments = {});
    bool Call(std::string_view method, int32_t& result, Arguments arguments = {});
    bool Call(std::string_view method, std::string& result, Arguments arguments = {});

private:
    bool Invoke(std::string_view method, Arguments arguments, lumo::host::HostResult& result);
    template <class T>
    bool CallReturning(std::string_view method, T& result, Arguments arguments);

    // Kept once present; until then every call looks again.
    lumo::host::HostActivity* activity = nullptr;
};

}  // namespace Kestrum::Benchmark
