#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

// Asks, once, for a full-screen resolution of a fixed height at the screen's own aspect, at
// 60 Hz: the demo renders fewer pixels on a screen taller than `height`.
class Resolution : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Resolution)
public:
    static constexpr int PREFERRED_REFRESH_RATE = 60;  // Hz

    int32_t height = 1080;

private:
    void Awake();

    float aspect = 1.0f;  // the screen's width / height
};
