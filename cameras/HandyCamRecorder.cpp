/*
 * Records a camera's pose from a task that runs beside Update. The first R starts RecordPositions;
 * the second only clears isRecording, and the task sees that when it resumes at the end of a
 * frame, leaves its loop and saves.
 */
#include "cameras/HandyCamRecorder.h"

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

void HandyCamRecorder::Start() {
    lod = ListOfData::Load(ASSET_NAME);
    if (!lod) lod = std::make_shared<ListOfData>();
    if (explicitCamera) {
        camTransform = explicitCamera;
    } else if (lumo::Camera* main = lumo::Camera::Main()) {
        camTransform = &main->GetTransform();
    }
}

void HandyCamRecorder::Update() {
    if (!lumo::Input::GetKeyDown(lumo::KeyCode::R)) return;
    if (!isRecording) {
        isRecording = true;
        StartTask(RecordPositions());
    } else {
        isRecording = false;
    }
}

lumo::Task HandyCamRecorder::RecordPositions() {
    if (!camTransform) lumo::Fail("HandyCamRecorder on " + Name() + ": no camera to record");
    if (!lod->DataPoints) lod->DataPoints.emplace();
    // Cleared in place, so whoever shares this list object sees the new recording grow.
    lod->DataPoints->clear();
    lumo::Log::Info("Starting Recording");
    dt = 0.0f;
    dur = 1.0f / fps;
    // Taken before the first wait, so a recording stopped at once still holds one pose.
    TakeSample();
    co_await lumo::EndOfFrame{};
    while (isRecording) {
        dt += lumo::Time::DeltaTime();
        if (dt > dur) {
            dt = 0.0f;
            TakeSample();
        }
        co_await lumo::EndOfFrame{};
    }
    lumo::Log::Info("Recording Finished");
    lod->Save(ASSET_NAME);
}

void HandyCamRecorder::TakeSample() {
    lod->DataPoints->push_back({camTransform->Position(), camTransform->Rotation()});
}
