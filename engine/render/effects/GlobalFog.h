#pragma once
#include "engine/render/ImageEffect.h"

namespace lumo {

// Fog from the scene's depth: by distance from the camera (linear from start to end) and by
// height (exponential in the length of the view ray below the fog height), in the scene's fog
// colour (RenderSettings::fogColor); and, when on, depth of field: a blurred layer worked at
// half size, mixed in by each pixel's own distance from the focus depth in the fog's pass, so
// that what is in focus keeps its edges sharp.
class GlobalFog : public ImageEffect {
    LUMO_BEHAVIOUR(GlobalFog)
public:
    static constexpr float MIN_NORMALIZED = 0.0001f;

    bool distanceFog = true;
    bool heightFog = true;
    float startDistance = 0.0f;
    // Fog end as a share of the camera's far plane distance, MIN_NORMALIZED..1.
    float endDistanceNormalized = 1.0f;
    float height = 0.0f;  // world y below which height fog gathers
    // Height fog density as a share of maxHeightDensity, MIN_NORMALIZED..1.
    float heightDensityNormalized = 0.2f;
    float maxHeightDensity = 1.0f;  // per world unit of view ray below the height

    bool depthOfField = false;
    float focusPoint = 0.1f;   // depth in focus: 0 the near plane, 1 the far one (linear)
    float focusRange = 0.05f;  // how far from it (same units) the blur reaches full size
    float maxBlur = 4.0f;      // blur radius in pixels, at full size

    // Operations a scene calls by name; each clamps to MIN_NORMALIZED..1.
    void SetFogHeightDensityNormalized(float value);
    void SetFogEndDistanceNormalized(float value);
    static void Describe(BehaviourType& type);

private:
    void OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& destination);
};

}  // namespace lumo
