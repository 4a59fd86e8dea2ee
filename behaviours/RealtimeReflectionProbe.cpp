#include "behaviours/RealtimeReflectionProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ReflectionProbe.h"
#include "run/DebugLog.h"

using Kestrum::Benchmark::DebugLog;

namespace {
constexpr double SECONDS_BETWEEN_RENDERS = 5.0;
}

void RealtimeReflectionProbe::Start() {
    probe = GetGameObject().GetComponent<lumo::ReflectionProbe>();
    // A custom probe never finishes a render: its task would poll for ever.
    if (!probe || probe->mode != lumo::ReflectionProbeMode::Realtime) {
        lumo::Log::Error("RealtimeReflectionProbe on '" + GetGameObject().Name() +
                         "': no realtime reflection probe on its object");
        SetEnabled(false);
        return;
    }
    // A face a frame, so a render never stalls the frame it falls in.
    probe->timeSlicing = lumo::ReflectionProbeTimeSlicing::IndividualFaces;
    StartTask(RenderForever());
}

// Each render is asked for at a frame's end, so every frame of it logs one line.
lumo::Task RealtimeReflectionProbe::RenderForever() {
    for (;;) {
        co_await lumo::EndOfFrame{};
        renderId = probe->RenderProbe();
        while (!probe->IsFinishedRendering(renderId)) {
            DebugLog::log("still rendering probe....");
            co_await lumo::EndOfFrame{};
        }
        DebugLog::log("completed rendering probe");
        co_await lumo::WaitForSeconds{SECONDS_BETWEEN_RENDERS};
    }
}
