#pragma once
#include <memory>

#include "cameras/ListOfData.h"
#include "engine/core/Behaviour.h"

namespace lumo {
class Transform;
}

// Records the pose of a live camera into "ListOfCameraData" while R toggles recording on. A
// recording that finishes is saved to the data directory, where players find it first.
class HandyCamRecorder : public lumo::Behaviour {
    LUMO_BEHAVIOUR(HandyCamRecorder)
public:
    static constexpr const char* ASSET_NAME = "ListOfCameraData";

    lumo::Transform* explicitCamera = nullptr;
    float fps = 30.0f;
    lumo::Transform* camTransform = nullptr;
    bool isRecording = false;
    std::shared_ptr<ListOfData> lod;

private:
    void Start();
    void Update();
    lumo::Task RecordPositions();
    void TakeSample();

    float dt = 0.0f;
    float dur = 0.0f;
};
