/*
 * Turns a test's raw pass and tile times into per-pass means, medians and shares of the tiles'
 * total GPU time, and words the run's closing line on them.
 */
#include "app/PassSummary.h"

#include "app/Distribution.h"

namespace lumo::player {

std::vector<PassSummary> SummarisePasses(const TestRecord& test) {
    if (!test.passTimesTaken || !test.gpuTimed || test.tileGpuTimes.empty()) return {};
    const Distribution tile = Summarise(test.tileGpuTimes);
    // Shares compare totals, not means, since a pass may skip tiles: 2 ms in 5 of 10 tiles of 4 ms
    // is 10 / 40 = 0.25.
    const double tileTotal = tile.mean * static_cast<double>(tile.count);
    std::vector<PassSummary> summaries;
    for (const PassTimes& pass : test.passTimes) {
        const Distribution d = Summarise(pass.milliseconds);
        const double total = d.mean * static_cast<double>(d.count);
        summaries.push_back({pass.name, d.mean, d.p50, tileTotal > 0.0 ? total / tileTotal : 0.0});
    }
    summaries.push_back({"tile", tile.mean, tile.p50, 1.0});
    return summaries;
}

std::string PassTimesLine(const std::vector<TestRecord>& tests) {
    for (const TestRecord& test : tests)
        if (test.passTimesTaken && !test.gpuTimed)
            return "pass times: this device has no GPU timer queries, so none were taken";
    return "pass times were taken (results file and report): the scores carry the GPU timers' "
           "cost";
}

}  // namespace lumo::player
