/*
 * Raises every failure passed to Fail as an Error exception.
 */
#include "engine/core/Error.h"

namespace lumo {

void Fail(const std::string& message) { throw Error(message); }

}  // namespace lumo
