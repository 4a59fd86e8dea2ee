#pragma once
#include "engine/core/Behaviour.h"

class GPURipple;

// Drops droplets on the ripple simulation of its own object at random places and times, each
// held for a moment and then lifted off the grid.
class Raindrop : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Raindrop)
public:
    float dropChance = 0.5f;  // of a droplet each time the drop timer runs out
    float interval = 1.0f;    // seconds
    float hold = 0.02f;       // seconds a droplet stays on the grid

private:
    void Start();
    void Update();

    float dropCountDown = 0.0f;
    float holdCountDown = 0.0f;
    GPURipple* rippleController = nullptr;
};
