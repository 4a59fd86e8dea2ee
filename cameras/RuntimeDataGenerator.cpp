#include "cameras/RuntimeDataGenerator.h"

#include <glm/vec2.hpp>

#include "engine/input/Input.h"

void RuntimeDataGenerator::Start() { lod = ListOfData::Load(ASSET_NAME); }

void RuntimeDataGenerator::Update() {
    if (!lod || !lumo::Input::GetMouseButtonDown(0)) return;
    if (!lod->DataPoints) lod->DataPoints.emplace();
    const glm::vec2 pointer = lumo::Input::MousePosition();
    PieceOfData& click = lod->DataPoints->emplace_back();
    click.position = {pointer.x, pointer.y, 0.0f};
    // Kept at once: a click is rare, and the user's list survives however the demo ends.
    lod->Save(ASSET_NAME);
}
