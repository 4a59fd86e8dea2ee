#pragma once
#include <glm/vec3.hpp>

namespace lumo {

// The engine's space is left-handed (+z forward), OpenAL's right-handed (-z forward): the same
// point or direction there has z negated.
inline glm::vec3 ToOpenAL(glm::vec3 engine) { return {engine.x, engine.y, -engine.z}; }

}  // namespace lumo
