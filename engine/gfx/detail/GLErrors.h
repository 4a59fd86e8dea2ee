#pragma once
#include <string_view>

namespace lumo::gfx::detail {

// Debug builds route driver-reported errors (core debug output of GLES 3.2) to Log::Error,
// synchronously, so each report comes from inside the call that caused it. Other builds leave
// debug output off, as it slows every call, and rely on CheckGL at the checkpoints.
#ifdef NDEBUG
inline constexpr bool DEBUG_OUTPUT = false;
#else
inline constexpr bool DEBUG_OUTPUT = true;
#endif

// Turns the debug output on for the current context.
void EnableDebugOutput();

const char* GLErrorName(unsigned error);

// Drops errors left by earlier unchecked calls so the next check blames only its own call.
void ClearGLErrors();

// Resource creation only (never per draw): throws "glTexStorage2D failed: GL_INVALID_VALUE
// (texture 'x')" when the calls since the last check raised an error.
void CheckGL(const char* call, std::string_view object);

}  // namespace lumo::gfx::detail
