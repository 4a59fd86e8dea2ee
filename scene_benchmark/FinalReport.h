#pragma once
#include <string>

namespace Kestrum::Benchmark {

// The report the host receives at the end of a run: the frame rates of both 3D scenes from the
// result registry and the GPU.
struct FinalReportTexts {
    std::string saltmere;
    std::string brinefall;
    std::string device;
};
FinalReportTexts BuildFinalReport();

class AndroidActivity;

// Logs the report and hands it to the host through "lumoResult"; with `tellFinish`, first sends
// both scene scores through "lumoFinish" (Android only).
void SendFinalReport(AndroidActivity& activity, bool tellFinish);

}  // namespace Kestrum::Benchmark
