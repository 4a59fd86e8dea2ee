#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/history/RunHistory.h"

namespace lumo::player {

// A test's scores over the runs on this device, this run last.
struct TestTrend {
    std::string test;
    std::vector<TrendPoint> points;
};

// What the report shows of the run history.
struct ReportHistory {
    std::optional<int64_t> runId;  // none when the run could not be recorded
    std::string unavailable;       // then why
    std::vector<TestTrend> trends;
};

// A small inline SVG of the trend, this run's point marked, with the scores as its caption.
std::string TrendPlot(const TestTrend& trend, int64_t thisRun);

}  // namespace lumo::player
