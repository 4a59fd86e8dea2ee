/*
 * Plays a recorded path and breaks it for a close-up. Before each render AdvanceDemonstration
 * moves one of two clocks, currentTime on the path or starfishTime in the close-up, and the
 * position then comes from SamplePath or DemonstrationPosition to match. currentTime stands still
 * during the close-up, so the path resumes where it was left.
 */
#include "cameras/HandyCamPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>

#include "behaviours/AdjustTesValue.h"
#include "cameras/ShortestBlend.h"
#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void HandyCamPlayer::SmoothPass(ListOfData& asset) {
    if (!asset.DataPoints) return;
    std::vector<PieceOfData>& points = *asset.DataPoints;
    // Works in place from the front: positions 0, 8, 8 become 0, 4, 6, and the first sample stays.
    // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        PieceOfData& next = points[i + 1];
        next.position = (next.position + points[i].position) * 0.5f;
        next.rotation = Slerp(next.rotation, points[i].rotation, 0.5f);
    }
}

void HandyCamPlayer::Start() {
    if (!initialLod) return;
    if (smoothPasses <= 0) {
        lod = initialLod;
        return;
    }
    // SmoothPass overwrites its list, so it gets a deep copy and the shared asset stays as
    // recorded; without passes the asset itself is played.
    lod = std::make_shared<ListOfData>(*initialLod);
    for (int32_t pass = 0; pass < smoothPasses; ++pass) SmoothPass(*lod);
}

void HandyCamPlayer::OnPreRender() {
    // NaN too: without a step there is no sample to stand on.
    if (!(recordedFps > 0.0f)) {
        if (!rateReported) {
            lumo::Log::Error("HandyCamPlayer on " + Name() + ": recordedFps " +
                             std::to_string(recordedFps) + " is not above 0, nothing plays");
            rateReported = true;
        }
        return;
    }
    AdvanceDemonstration(lumo::Time::UnscaledDeltaTime());
    lumo::Transform& camera = GetTransform();
    if (zoomState != ZoomState::zooming) {
        SamplePath();
    } else {
        camera.SetPosition(DemonstrationPosition());
    }
    // SamplePath does not run during the close-up, so this holds the last path rotation through
    // it.
    if (savedRotation != glm::quat(0.0f, 0.0f, 0.0f, 0.0f)) camera.SetRotation(savedRotation);
}

void HandyCamPlayer::AdvanceDemonstration(float dt) {
    switch (zoomState) {
        case ZoomState::beforeZoom:
            if (currentTime < starfishStartTime) {
                currentTime += dt;
            } else {
                const lumo::Transform& camera = GetTransform();
                zoomState = ZoomState::zooming;
                starfishTime = 0.0f;
                zoomStartPosition = camera.Position();
                zoomEndPosition = camera.Position() + cameraZoom * camera.Forward();
            }
            break;
        case ZoomState::zooming: {
            starfishTime += dt;
            const float t = std::clamp(starfishTime / starfishDemoDuration, 0.0f, 1.0f);
            const float p = t <= 0.5f ? 2.0f * t : 2.0f - 2.0f * t;
            // p climbs from 0 to 1 and back, and the padding cuts it into a plateau. With 12 s and
            // a padding of 3, v is 3p - 1.5: the beauty is 1 until 3 s, falls to 0 by 5 s, stays
            // there until 7 s and is back at 1 by 9 s.
            const float v = std::clamp(p * starfishTesPadding - 0.75f * (starfishTesPadding - 1.0f),
                                       0.0f, 1.0f);
            if (!starfishVisualMaster) {
                lumo::Fail("HandyCamPlayer on " + Name() +
                           ": no starfishVisualMaster for the close-up");
            }
            starfishVisualMaster->SetBeauty(1.0f - v);
            if (starfishTime > starfishDemoDuration) zoomState = ZoomState::afterZoom;
            break;
        }
        case ZoomState::afterZoom:
            currentTime += dt;
            // The clock drops below the start time when SamplePath wraps it, so a new loop arms
            // the close-up again. A loop no longer than starfishStartTime never reaches it.
            if (currentTime < starfishStartTime) zoomState = ZoomState::beforeZoom;
            break;
    }
}

void HandyCamPlayer::SamplePath() {
    if (!lod || !lod->DataPoints || lod->DataPoints->empty()) return;
    const std::vector<PieceOfData>& points = *lod->DataPoints;
    const float step = 1.0f / recordedFps;
    const auto n = static_cast<int32_t>(points.size());
    // With 300 samples at 30 a second a loop lasts 10 s: 10.05 s folds to 0.05 s, along is 1.5,
    // and the pose lies half way between samples 1 and 2. The last sample blends into the first.
    currentTime = std::fmod(currentTime, step * static_cast<float>(n));
    const float along = currentTime / step;
    index = std::min(static_cast<int32_t>(std::floor(along)), n - 1);
    const float frac = std::clamp(along - std::floor(along), 0.0f, 1.0f);
    const PieceOfData& a = points[index];
    const PieceOfData& b = points[(index + 1) % n];
    GetTransform().SetPosition(a.position + (b.position - a.position) * frac);
    savedRotation = Nlerp(a.rotation, b.rotation, frac);
}

glm::vec3 HandyCamPlayer::DemonstrationPosition() const {
    if (starfishTime < starfishZoomDuration) {
        return zoomStartPosition + (zoomEndPosition - zoomStartPosition) *
                                       std::clamp(starfishTime / starfishZoomDuration, 0.0f, 1.0f);
    }
    if (starfishTime < starfishDemoDuration - starfishZoomDuration) return zoomEndPosition;
    // With 12 s and a zoom of 2 s the way back starts at 10 s; at 11 s back is 0.5.
    const float back =
        std::clamp(1.0f - (starfishDemoDuration - starfishTime) / starfishZoomDuration, 0.0f, 1.0f);
    return zoomEndPosition + (zoomStartPosition - zoomEndPosition) * back;
}
