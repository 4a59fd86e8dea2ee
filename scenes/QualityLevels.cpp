#include "scenes/QualityLevels.h"

#include "engine/core/Quality.h"

namespace scenes {

void InstallQualityLevels() {
    using lumo::ShadowQuality;
    lumo::QualitySettings::SetLevels({
        {"Default", {}},
        // The forest flight: soft shadows close by, heavy foliage edges want 4x MSAA.
        {"Brinefall",
         {.shadowQuality = ShadowQuality::All,
          .shadowResolution = 2048,
          .shadowDistance = 80.0f,
          .shadowCascades = 4,
          .antiAliasing = 4,
          .anisotropicFiltering = true,
          .lodBias = 1.0f,
          .pixelLightCount = 4}},
        // The harbour: long views, hard shadows far out in two cascades. No MSAA: the main
        // camera's FXAA antialiases.
        {"Saltmere",
         {.shadowQuality = ShadowQuality::HardOnly,
          .shadowResolution = 1024,
          .shadowDistance = 120.0f,
          .shadowCascades = 2,
          .antiAliasing = 0,
          .anisotropicFiltering = true,
          .lodBias = 1.5f,
          .pixelLightCount = 2}},
    });
}

}  // namespace scenes
