/*
 * Steps a ripple simulation in a compute program. Start checks that it can run, makes and resets
 * both state targets and sends the first inputs; each Update then binds one target as the last
 * state and the other as the result, dispatches a step and swaps their roles. SetDropletData and
 * SetDampeningFactor dispatch nothing themselves: they set program values for the next step to
 * use.
 */
#include "behaviours/GPURipple.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"

namespace {

constexpr const char* UPDATE_KERNEL = "CSRipple";
constexpr const char* RESET_KERNEL = "CSReset";
constexpr glm::vec4 NO_COMPUTE_COLOR{0.0f, 0.0f, 0.0f, 0.2f};

// Random write lets a kernel store into the target through SetImage; the next step reads the same
// target as a texture.
std::unique_ptr<lumo::gfx::RenderTarget> StateTarget(int width, int height, const char* name) {
    return std::make_unique<lumo::gfx::RenderTarget>(
        lumo::gfx::RenderTargetDesc{.width = width,
                                    .height = height,
                                    .colorFormat = lumo::gfx::TextureFormat::RGBA32F,
                                    .randomWrite = true,
                                    .name = name});
}

}  // namespace

// Defined here because the header only forward-declares RenderTarget, which the unique_ptr members
// must be able to delete.
GPURipple::GPURipple() = default;
GPURipple::~GPURipple() = default;

void GPURipple::Describe(lumo::BehaviourType& type) {
    type.Message<&GPURipple::SetDampeningFactor>("SetDampeningFactor");
}

std::string GPURipple::CannotRun() const {
    // Written as a negated test so that NaN is refused too; comparing with <= 0 would let it
    // through.
    if (!(waterResolution.x > 0.0f && waterResolution.y > 0.0f))
        return "waterResolution (" + std::to_string(waterResolution.x) + ", " +
               std::to_string(waterResolution.y) + ") is no grid";
    for (const char* kernel : {RESET_KERNEL, UPDATE_KERNEL})
        if (!rippleFunctions->HasKernel(kernel))
            return "compute program '" + rippleFunctions->Name() + "' has no kernel '" + kernel +
                   "'";
    return {};
}

void GPURipple::Start() {
    // Both early exits disable the behaviour, because Update dereferences the state targets, which
    // are made further down.
    if (!lumo::gfx::GetDeviceInfo().supportsComputeShaders) {
        if (auto* renderer = GetComponent<lumo::MeshRenderer>();
            renderer && renderer->SharedMaterial())
            renderer->SharedMaterial()->SetColor("_Color", NO_COMPUTE_COLOR);
        SetEnabled(false);
        return;
    }
    if (const std::string reason = CannotRun(); !reason.empty()) {
        lumo::Log::Error("GPURipple on '" + GetGameObject().Name() + "': " + reason +
                         "; the ripples are off");
        SetEnabled(false);
        return;
    }
    rippleResetKernel = rippleFunctions->FindKernel(RESET_KERNEL);
    rippleUpdateKernel = rippleFunctions->FindKernel(UPDATE_KERNEL);

    const int width = static_cast<int>(std::ceil(waterResolution.x));
    const int height = static_cast<int>(std::ceil(waterResolution.y));
    rippleTexture1 = StateTarget(width, height, "ripple state A");
    rippleTexture2 = StateTarget(width, height, "ripple state B");

    rippleFunctions->SetTexture(rippleUpdateKernel, "Droplet", *dropletTexture);
    if (obstructionMap)
        rippleFunctions->SetTexture(rippleUpdateKernel, "Obstructions", *obstructionMap);
    rippleFunctions->SetFloat("WaterHeight", waterHeight);
    // Maps the control from 0..1 to 0.5..1, so 0.4 sends 0.7 and even 0 still sends 0.5.
    rippleFunctions->SetFloat("DropletDampening",
                              0.5f + 0.5f * std::clamp(dropletDampening, 0.0f, 1.0f));
    // Remembered so that the first Update does not send the same height again.
    lastWaterHeight = waterHeight;
    SetDampeningFactor(dampeningFactor);
    // The program's own start, (0, 0), would stamp the corner until the first droplet.
    SetDropletData(-1.0f, -1.0f);

    // One thread group for every eight cells, rounded up so that a remainder gets a group of its
    // own: 100 cells give 12.5, hence 13 groups.
    threadsX = static_cast<int>(std::ceil(waterResolution.x * 0.125f));
    threadsY = static_cast<int>(std::ceil(waterResolution.y * 0.125f));
    for (const lumo::gfx::RenderTarget* target : {rippleTexture1.get(), rippleTexture2.get()}) {
        rippleFunctions->SetImage(rippleResetKernel, "Result", *target);
        rippleFunctions->Dispatch(rippleResetKernel, threadsX, threadsY, 1);
    }
    deformTarget->GetMaterial().SetTexture("_DispTex", rippleTexture1->ColorTexture());
}

void GPURipple::Update() {
    // The first update reads texture 1 and writes texture 2, the second reads 2 and writes 1, and
    // so on. The surface is given the one being read, so it shows a finished state and not the one
    // this frame's dispatch writes.
    const lumo::gfx::RenderTarget& read = flipOutput ? *rippleTexture2 : *rippleTexture1;
    const lumo::gfx::RenderTarget& write = flipOutput ? *rippleTexture1 : *rippleTexture2;
    rippleFunctions->SetTexture(rippleUpdateKernel, "LastFrame", read.ColorTexture());
    rippleFunctions->SetImage(rippleUpdateKernel, "Result", write);
    if (deformTarget) deformTarget->GetMaterial().SetTexture("_DispTex", read.ColorTexture());
    flipOutput = !flipOutput;
    // Catches writes made straight to the public field. A call to SetDampeningFactor has already
    // updated lastDampening, so its value is not sent twice.
    if (dampeningFactor != lastDampening) SetDampeningFactor(dampeningFactor);
    if (waterHeight != lastWaterHeight) {
        rippleFunctions->SetFloat("WaterHeight", waterHeight);
        lastWaterHeight = waterHeight;
    }
    rippleFunctions->Dispatch(rippleUpdateKernel, threadsX, threadsY, 1);
}

void GPURipple::SetDropletData(float x, float y) {
    const float width = static_cast<float>(dropletTexture->Width());
    const float height = static_cast<float>(dropletTexture->Height());
    const float u = std::clamp(x, 0.0f, 1.0f);
    const float v = std::clamp(y, 0.0f, 1.0f);
    // With a stamp 16 texels wide on a grid of 256 cells, x = 0 gives -16, 0.5 gives 120 and 1
    // gives 256. An x of -1 clamps to 0 and so also lands at -16, which leaves the whole stamp
    // outside the grid.
    const std::array<int, 2> position = {
        static_cast<int>(std::lerp(-width, waterResolution.x, u)),
        static_cast<int>(std::lerp(-height, waterResolution.y, v))};
    rippleFunctions->SetInts("DropletPos", position);
}

void GPURipple::SetDampeningFactor(float factor) {
    dampeningFactor = factor;
    lastDampening = factor;
    // Above 1 or below 0 the field would grow each step.
    const float keep = 1.0f - std::clamp(factor, 0.0f, 1.0f);
    // The curve climbs fast and flattens towards 1: a factor of 0 sends 0, 0.5 sends 0.9375, the
    // default 0.624 sends about 0.98, and 1 sends 1.
    rippleFunctions->SetFloat("Dampening", 1.0f - keep * keep * keep * keep);
}
