/*
 * Keeps one shared list of lights in enabling order: OnEnable appends, OnDisable erases, and
 * FirstEnabled gives the front or null.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace lumo {

std::vector<Light*>& Light::Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

Light* Light::FirstEnabled() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Light::OnEnable() { Enabled().push_back(this); }

void Light::OnDisable() { std::erase(Enabled(), this); }

}  // namespace lumo
