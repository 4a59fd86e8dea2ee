/*
 * Converts a pose to and from JSON by component name; reading goes through at, so a missing
 * component throws instead of staying zero.
 */
#include "cameras/PieceOfData.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& json, const PieceOfData& piece) {
    const glm::vec3& p = piece.position;
    const glm::quat& r = piece.rotation;
    json = {{"position", {{"x", p.x}, {"y", p.y}, {"z", p.z}}},
            {"rotation", {{"x", r.x}, {"y", r.y}, {"z", r.z}, {"w", r.w}}}};
}

void from_json(const nlohmann::json& json, PieceOfData& piece) {
    const nlohmann::json& p = json.at("position");
    const nlohmann::json& r = json.at("rotation");
    piece.position = {p.at("x").get<float>(), p.at("y").get<float>(), p.at("z").get<float>()};
    // This constructor takes w first, unlike the written order.
    piece.rotation = glm::quat(r.at("w").get<float>(), r.at("x").get<float>(),
                               r.at("y").get<float>(), r.at("z").get<float>());
}
