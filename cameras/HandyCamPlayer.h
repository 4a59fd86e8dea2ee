#pragma once
#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "cameras/ListOfData.h"
#include "engine/core/Behaviour.h"

class AdjustTesValue;
class TimeOfDay;

// Moves its camera along a recorded hand-held path before each render, looping, and once a loop
// moves in onto a subject, holds while its tessellation quality dips and returns. It advances by
// real time per call, so it belongs in the demo only: in a measured scene a tile would depend on
// the wall clock.
class HandyCamPlayer : public lumo::Behaviour {
    LUMO_BEHAVIOUR(HandyCamPlayer)
public:
    enum class ZoomState : int32_t { beforeZoom = 0, zooming = 1, afterZoom = 2 };

    std::shared_ptr<ListOfData> initialLod;
    int32_t index = 0;
    std::shared_ptr<ListOfData> lod;
    int32_t smoothPasses = 0;
    float recordedFps = 30.0f;
    float currentTime = 0.0f;
    AdjustTesValue* starfishVisualMaster = nullptr;
    float starfishStartTime = 30.0f;
    float starfishDemoDuration = 12.0f;
    float starfishZoomDuration = 2.0f;
    float starfishTesPadding = 3.0f;
    float cameraZoom = 4.0f;
    float starfishTime = 0.0f;
    glm::vec3 zoomStartPosition{0.0f};
    glm::vec3 zoomEndPosition{0.0f};
    TimeOfDay* timeOfDay = nullptr;                   // kept for the scene
    glm::quat savedRotation{0.0f, 0.0f, 0.0f, 0.0f};  // zero until the path gave one
    ZoomState zoomState = ZoomState::beforeZoom;

    // One running-average pass: each sample moves halfway to its already smoothed predecessor.
    static void SmoothPass(ListOfData& asset);

private:
    void Start();
    void OnPreRender();
    void AdvanceDemonstration(float dt);
    void SamplePath();
    glm::vec3 DemonstrationPosition() const;

    bool rateReported = false;
};
