/*
 * Turns a run's description, its devices and its test records into one JSON document and puts it
 * in the results file. ResultsText builds the tree from helpers that each produce one section, and
 * WriteResultsFile passes the finished text on to be written. A value that was not measured or
 * does not apply is mostly written as null, so its key stays present. The exceptions are the
 * repeats and the keys that belong to only one kind of test.
 */
#include "app/ResultsFile.h"

#include <nlohmann/json.hpp>

#include "app/Distribution.h"
#include "app/MeasuredSoFar.h"
#include "app/OverallScore.h"
#include "app/PassSummary.h"
#include "app/Repeats.h"
#include "app/TestNames.h"
#include "engine/core/Files.h"
#include "engine/gfx/DeviceInfo.h"

namespace lumo::player {
namespace {

using nlohmann::json;

// A braced list whose elements are all pairs starting with a string becomes a JSON object, here
// and in the helpers below. An element that breaks this pattern would turn the whole list into an
// array.
json DistributionJson(std::span<const float> milliseconds) {
    const Distribution d = Summarise(milliseconds);
    return {{"count", d.count}, {"min", d.min}, {"p50", d.p50},   {"p95", d.p95},
            {"p99", d.p99},     {"max", d.max}, {"mean", d.mean}, {"stddev", d.standardDeviation}};
}

// The values go out as the item holds them, except the rendering path, which is written as text.
json RecordJson(const Kestrum::Benchmark::BenchmarkProfiler::ProfilerItem& item) {
    return {{"score", item.score},
            {"onScreenFPS", item.onScreenFPS},
            {"offScreenFPS", item.offScreenFPS},
            {"onScreenFrames", item.onScreenFrames},
            {"offScreenFrames", item.offScreenFrames},
            {"onScreenDuration", item.onScreenDuration},
            {"offScreenDuration", item.offScreenDuration},
            {"renderingPath", Kestrum::Benchmark::RenderingPathText(item.renderingPath)},
            {"offScreenWidth", item.offScreenWidth},
            {"offScreenHeight", item.offScreenHeight},
            {"supportsShadows", item.supportsShadows},
            {"supportsFog", item.supportsFog},
            {"supportsDOF", item.supportsDOF},
            {"supportsTess", item.supportsTess},
            {"supportsAA", item.supportsAA},
            {"supportsSSAO", item.supportsSSAO},
            {"supportsBloom", item.supportsBloom},
            {"supportsSunShafts", item.supportsSunShafts}};
}

// The scores of every round, their spread, and what else took CPU while each ran.
json RepeatsJson(const TestRecord& test) {
    const ScoreSpread spread = Spread(test.roundScores);
    // A round without a reading keeps its place as null, so later entries do not shift: 0.3, none,
    // 0.5 becomes [0.3, null, 0.5].
    json others = json::array();
    for (const std::optional<double>& cores : test.roundOthersCores)
        others.push_back(cores ? json(*cores) : json(nullptr));
    return {{"scores", test.roundScores},
            {"othersCores", std::move(others)},
            {"median", spread.median},
            {"min", spread.min},
            {"max", spread.max},
            {"cvPercent", spread.cvPercent ? json(*spread.cvPercent) : json(nullptr)}};
}

// Each pass of the main camera's render; null unless --pass-times timed them.
json PassTimesJson(const TestRecord& test) {
    const std::vector<PassSummary> passes = SummarisePasses(test);
    if (passes.empty()) return nullptr;
    // The passes are a list and not an object keyed by name, which keeps the order SummarisePasses
    // gives them; an object would sort them by name.
    json list = json::array();
    for (const PassSummary& pass : passes)
        list.push_back({{"name", pass.name},
                        {"meanMilliseconds", pass.meanMilliseconds},
                        {"medianMilliseconds", pass.medianMilliseconds},
                        {"share", pass.share}});
    return list;
}

// An unfinished test's phase and what that phase measured; null for a finished test.
json SoFarJson(const TestRecord& test) {
    if (test.finished) return nullptr;
    // Only unfinished tests get this far, so a reader can take a non-null measuredSoFar as the
    // sign that the test's measurement was cut short or is still going on.
    const SoFar soFar = MeasuredSoFar(test);
    return {{"phase", soFar.phase},
            {"unit", soFar.unit},
            {"count", soFar.count},
            {"milliseconds", soFar.milliseconds},
            {"perSecond", soFar.perSecond}};
}

// Null in a run without tests (a validation pass).
json OverallJson(const std::vector<TestRecord>& tests) {
    if (tests.empty()) return nullptr;
    const OverallScore overall = Overall(tests);
    json references = json::object();
    // Every reference score is written, whichever tests ran.
    for (const ReferenceScore& reference : REFERENCE_SCORES)
        references[std::string(reference.test)] = reference.score;
    return {{"score", overall.score ? json(*overall.score) : json(nullptr)},
            {"counted", overall.counted},
            {"missing", overall.missing},
            {"references", std::move(references)}};
}

// Writes the keys both kinds share, then splits: an image test adds its windows and run rate and
// returns early, while a scene test goes on to its quality level, factors, profiler record and
// frame times. A reader has to look at "kind" before expecting either group.
json TestJson(const TestRecord& test, bool repeated) {
    json result = {{"name", test.name},
                   {"displayName", DisplayName(test.name)},
                   {"kind", test.imageTest ? "image" : "scene"},
                   {"finished", test.finished},
                   {"score", test.score},
                   {"seconds", test.seconds},
                   {"measuredSoFar", SoFarJson(test)}};
    // The flag holds for the whole run, so once any test has a second round every test gets this
    // key, even one with a single score, whose cvPercent is then 0.
    if (repeated) result["repeats"] = RepeatsJson(test);
    if (test.imageTest) {
        // Created as an array, so that a test without windows writes [] and not null.
        json windows = json::array();
        for (const ImageWindow& window : test.windows)
            windows.push_back(
                {{"batchSize", window.batchSize}, {"startMilliseconds", window.startMilliseconds}});
        result["windows"] = std::move(windows);
        result["batchCycleTimes"] = DistributionJson(test.batchCycles);
        result["runs"] = test.runs;
        result["windowMilliseconds"] = test.windowMilliseconds;
        // Guards against a test that has no window time yet; its rate is written as 0.
        result["runsPerSecond"] =
            test.windowMilliseconds > 0 ? test.runs * 1000.0 / test.windowMilliseconds : 0.0;
        return result;
    }
    result["qualityLevel"] = test.qualityLevel;
    // score = round(offScreenFPS * 1000 * the product of the factors)
    result["baseScore"] = test.item.offScreenFPS * 1000.0;
    json factors = json::array();
    // Each factor keeps its reason beside it, so the step from baseScore to score can be followed
    // from the file alone.
    for (const AppliedFactor& factor : test.factors)
        factors.push_back({{"reason", factor.reason}, {"factor", factor.factor}});
    result["factors"] = std::move(factors);
    result["record"] = RecordJson(test.item);
    result["onScreenFrameTimes"] = DistributionJson(test.onScreenFrames);
    result["tileTimes"] = DistributionJson(test.tiles);
    // GL_TIME_ELAPSED of each tile's span; null where the device has no timer queries.
    result["tileGpuTimes"] = test.gpuTimed ? DistributionJson(test.tileGpuTimes) : json(nullptr);
    result["passTimes"] = PassTimesJson(test);
    return result;
}

json DeviceJson(const gfx::DeviceInfo& device) {
    return {{"graphicsDeviceVendor", device.graphicsDeviceVendor},
            {"graphicsDeviceName", device.graphicsDeviceName},
            {"graphicsDeviceVersion", device.graphicsDeviceVersion},
            {"graphicsShaderLevel", device.graphicsShaderLevel},
            {"supportsComputeShaders", device.supportsComputeShaders},
            {"supportsShadows", device.supportsShadows},
            {"graphicsMemorySize", device.graphicsMemorySize},
            {"systemMemorySize", device.systemMemorySize},
            {"operatingSystem", device.operatingSystem},
            {"deviceModel", device.deviceModel},
            {"deviceName", device.deviceName}};
}

json MachineLoadJson(const MachineLoad& load) {
    // Generic, so that one helper serves optionals of whatever type the load's fields have.
    const auto optional = [](const auto& value) { return value ? json(*value) : json(nullptr); };
    // The threshold is written next to the core count it is derived from, so the busy verdict can
    // be read without knowing the rule.
    return {{"before", optional(load.before)},
            {"during", optional(load.during)},
            {"cores", load.cores},
            {"thresholdCores", BusyThresholdCores(load.cores)},
            {"busy", optional(load.busy)}};
}

}  // namespace

std::string ResultsText(const RunDescription& run, const RunDevice& device,
                        const std::vector<TestRecord>& tests) {
    json quality = json::object();
    json testList = json::array();
    // Decided over all tests before the loop, because TestJson sees just one of them.
    const bool repeated = Repeated(tests);
    for (const TestRecord& test : tests) {
        // Image tests have no quality level, so they are left out of this map, which is keyed by
        // test name.
        if (!test.imageTest) quality[test.name] = test.qualityLevel;
        testList.push_back(TestJson(test, repeated));
    }
    // A validation pass's verdict; null in a measured run.
    json validation = run.validation ? ValidationJson(*run.validation) : json(nullptr);
    // "device" is the one the module decided as and "measuredOn" the real one; without a device
    // profile both hold the same values. The objects built above are moved in, so they must not be
    // used after this.
    const json results = {{"schemaVersion", RESULTS_SCHEMA_VERSION},
                          {"programVersion", run.programVersion},
                          {"startedAt", run.startedAt},
                          {"commandLine", run.commandLine},
                          {"complete", run.complete},
                          {"endReason", run.endReason},
                          {"device", DeviceJson(device.DecidingAs())},
                          {"measuredOn", DeviceJson(device.measuredOn)},
                          {"machineLoad", MachineLoadJson(run.machineLoad)},
                          {"qualityLevels", std::move(quality)},
                          {"tests", std::move(testList)},
                          {"overallScore", OverallJson(tests)},
                          {"validation", std::move(validation)},
                          {"passTimesTaken", run.passTimes}};
    // Object keys come out in alphabetical order, not in the order written above, because the
    // library's default object type is a sorted map. Strings have to be valid UTF-8, since dump
    // throws on others.
    return results.dump(2) + "\n";
}

void WriteResultsFile(const std::string& path, const RunDescription& run, const RunDevice& device,
                      const std::vector<TestRecord>& tests) {
    // The text is complete before the path is touched, so an exception while building it leaves
    // the existing file as it was.
    ReplaceFile(path, ResultsText(run, device, tests));
}

}  // namespace lumo::player
