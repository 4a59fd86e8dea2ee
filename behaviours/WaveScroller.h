#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace lumo::gfx {
class Material;
}

// Scrolls the two texture layers of its own renderer's material (its own copy) with the
// engine's time: "_MainTex" and "_DetailAlbedoMap" drift apart, each at its own speed.
class WaveScroller : public lumo::Behaviour {
    LUMO_BEHAVIOUR(WaveScroller)
public:
    glm::vec2 scrollSpeed1{0.0f};  // of "_MainTex", texture units a second
    glm::vec2 scrollSpeed2{0.0f};  // of "_DetailAlbedoMap"

private:
    void Start();
    void Update();

    lumo::gfx::Material* materialRef = nullptr;
};
