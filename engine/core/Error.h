#pragma once
#include <stdexcept>
#include <string>

namespace lumo {

// Every engine failure is an Error whose message names what failed (shader, kernel, asset path).
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);

}  // namespace lumo

// The message expression is evaluated only when the check fails.
#define LUMO_CHECK(condition, message)                                                             \
    do {                                                                                           \
        if (!(condition)) ::lumo::Fail(message);                                                   \
    } while (0)
