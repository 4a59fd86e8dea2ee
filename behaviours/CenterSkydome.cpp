/*
 * Copies this object's position to skyDome on every update, so skyDome must be set by then.
 */
#include "behaviours/CenterSkydome.h"

#include "engine/core/Transform.h"

void CenterSkydome::Update() { skyDome->SetPosition(GetTransform().Position()); }
