/*
 * Sets the threshold curve, then fills a chain of shrinking temporary targets and folds it back
 * up. The first target ends up holding the sum. That goes to tone mapping, so the destination
 * stays unwritten.
 */
#include "engine/render/effects/Bloom.h"

#include <algorithm>

#include "engine/gfx/Material.h"
#include "engine/gfx/Renderer.h"

namespace lumo {
namespace {

enum Pass { PREFILTER, DOWNSAMPLE, UPSAMPLE };

struct Ids {
    int threshold = gfx::Shader::PropertyToId("_Threshold");
    int spread = gfx::Shader::PropertyToId("_Spread");
};

}  // namespace

void Bloom::OnRenderImage(gfx::RenderTarget& source, gfx::RenderTarget& /*destination*/) {
    static const Ids ids;
    gfx::Material& material = EffectMaterial("Bloom");
    // The small addend keeps 0.25 / knee finite when threshold or softKnee is zero. Threshold 1
    // with softKnee 0.5 gives about {1, 0.5, 1, 0.5}.
    const float knee = threshold * std::clamp(softKnee, 0.0f, 1.0f) + 1e-5f;
    material.SetVector(ids.threshold, {threshold, threshold - knee, 2.0f * knee, 0.25f / knee});
    material.SetFloat(ids.spread, spread);

    // Levels until the smaller side would fall under 2 pixels.
    int count = 0;
    // A source 10 pixels high gets two levels, 5 and 2, since 10 / 8 is 1.
    for (int divisor = 2; count < std::min(levels, MAX_LEVELS) &&
                          std::min(source.Width(), source.Height()) / divisor >= 2;
         divisor *= 2) {
        chain[count] = &GetTemporary(source, divisor);
        ++count;
    }
    if (count == 0) return;

    gfx::Renderer::Blit(source.ColorTexture(), chain[0], &material, PREFILTER);
    for (int i = 1; i < count; ++i)
        gfx::Renderer::Blit(chain[i - 1]->ColorTexture(), chain[i], &material, DOWNSAMPLE);
    // Each level adds its upsampled self, and all below it, onto the one above.
    for (int i = count - 1; i > 0; --i)
        gfx::Renderer::Blit(chain[i]->ColorTexture(), chain[i - 1], &material, UPSAMPLE);
    // Level 0 stays out: it holds the sum handed on below.
    for (int i = 1; i < count; ++i) ReleaseTemporary(*chain[i]);
    AddInToneMapping(*chain[0], glm::vec3(intensity));
}

}  // namespace lumo
