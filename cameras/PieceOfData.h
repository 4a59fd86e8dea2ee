#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

// One sample of a recorded camera path: a world pose. A new sample is all zeros, rotation too.
struct PieceOfData {
    glm::vec3 position{0.0f};
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
};

// {"position": {x, y, z}, "rotation": {x, y, z, w}}
void to_json(nlohmann::json& json, const PieceOfData& piece);
void from_json(const nlohmann::json& json, PieceOfData& piece);
