/*
 * Names the passes and holds the one observer pointer that Current hands to each ObservedPass.
 */
#include "engine/render/RenderPassObserver.h"

namespace lumo {
namespace {

RenderPassObserver* current = nullptr;

}  // namespace

std::string_view PassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::ShadowMaps: return "shadow maps";
        case RenderPass::Scene: return "scene";
        case RenderPass::Effect: return "effect";
        case RenderPass::ToneMapping: return "tone mapping";
    }
    return "pass";
}

RenderPassObserver* RenderPassObserver::Current() { return current; }

// A pass already begun keeps its observer, which must live until that pass ends.
void RenderPassObserver::Set(RenderPassObserver* observer) { current = observer; }

}  // namespace lumo
