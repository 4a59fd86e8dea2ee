/*
 * Draws a test's scores as a line of dots in an inline SVG, with a caption comparing this run with
 * the earlier ones. TrendPlot first fixes a vertical scale from the lowest and highest score, then
 * places the points at equal steps in the order given. The polyline is written before the dots, so
 * that the dots are painted over it. Runs are matched by id, both for the highlighted dot and in
 * the caption.
 */
#include "app/history/TrendPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/HtmlText.h"
#include "app/Repeats.h"

namespace lumo::player {
namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 80;
constexpr int MARGIN = 8;
constexpr int LABELS = 56;  // room on the left for the highest and lowest score

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Coordinate(double value) { return Format("%.1f", value); }

std::string Caption(const TestTrend& trend, int64_t thisRun) {
    const auto current =
        std::find_if(trend.points.begin(), trend.points.end(),
                     [thisRun](const TrendPoint& point) { return point.runId == thisRun; });
    std::vector<int32_t> earlier;
    for (const TrendPoint& point : trend.points)
        if (point.runId != thisRun) earlier.push_back(point.score);
    // The test's name goes into the markup as text, so it is escaped; the other values added here
    // are numbers.
    std::string text = Escaped(trend.test) + " on this device: ";
    if (earlier.empty()) return text + "the first run";
    const ScoreSpread spread = Spread(earlier);
    const std::string range = Format("%.0f", spread.median) + ", from " +
                              std::to_string(spread.min) + " to " + std::to_string(spread.max);
    text += std::to_string(trend.points.size()) + " runs";
    // Without a point for this run there is nothing to compare, and a median of zero cannot be
    // divided by, so the ratio is left out.
    if (current == trend.points.end() || spread.median <= 0.0)
        return text + "; the earlier runs' median " + range;
    // With an earlier median of 200, a score of 210 reads as "1.05 x".
    return text + "; this run " + std::to_string(current->score) + ", " +
           Format("%.2f", current->score / spread.median) + " x the earlier runs' median (" +
           range + ")";
}

std::string Label(int32_t score, int y) {
    return "<text x=\"4\" y=\"" + std::to_string(y) + "\" font-size=\"11\" fill=\"#555\">" +
           std::to_string(score) + "</text>";
}

}  // namespace

std::string TrendPlot(const TestTrend& trend, int64_t thisRun) {
    if (trend.points.empty()) return {};
    const auto [low, high] = std::minmax_element(
        trend.points.begin(), trend.points.end(),
        [](const TrendPoint& a, const TrendPoint& b) { return a.score < b.score; });
    // The scale spans at least a tenth of the top score, so that a per cent or two of noise
    // between runs does not look like a trend.
    const double span =
        std::max(double(high->score) - double(low->score), 0.1 * double(high->score));
    // Centres the span on the middle of the scores. For 1000 and 1020 the span is 102, not 20, so
    // the axis runs from 959 to 1061, and the labels show these ends, not the scores.
    const double bottom = (double(low->score) + double(high->score) - span) / 2.0;
    const auto axisEnd = [](double score) { return static_cast<int32_t>(std::lround(score)); };
    // The plot area is 248 wide: five points stand 62 apart, from x 64 to 312. A single point has
    // no gaps to divide by.
    const double step = trend.points.size() > 1
                            ? double(WIDTH - LABELS - 2 * MARGIN) / double(trend.points.size() - 1)
                            : 0.0;
    // A single point, or equal scores, sit on the middle line; one point at the right.
    const auto height = [&](int32_t score) {
        // The span is zero when every score is 0, hence the guard. SVG's y grows downwards, so a
        // share of 1 lands at y 8 and a share of 0 at y 72.
        const double share = span > 0.0 ? (score - bottom) / span : 0.5;
        return Coordinate(HEIGHT - MARGIN - share * (HEIGHT - 2 * MARGIN));
    };
    const double left = trend.points.size() > 1 ? LABELS + MARGIN : WIDTH - MARGIN;
    std::string line;
    std::string dots;
    for (std::size_t i = 0; i < trend.points.size(); ++i) {
        const TrendPoint& point = trend.points[i];
        const std::string x = Coordinate(left + step * double(i));
        const std::string y = height(point.score);
        line += x + "," + y + " ";
        const bool current = point.runId == thisRun;
        dots += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"" + (current ? "4" : "2.5") +
                "\" fill=\"" + (current ? "#c03020" : "#2060c0") + "\"><title>run " +
                std::to_string(point.runId) + ": " + std::to_string(point.score) +
                "</title></circle>";
    }
    // Holds the quote that closes width and the one that opens height; the text around it supplies
    // the outer two.
    const std::string size = std::to_string(WIDTH) + "\" height=\"" + std::to_string(HEIGHT);
    return "<figure class=\"trend\"><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size +
           "\" viewBox=\"0 0 " + std::to_string(WIDTH) + " " + std::to_string(HEIGHT) +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#f4f4f4\"/>"
           "<polyline fill=\"none\" stroke=\"#2060c0\" stroke-width=\"1\" points=\"" +
           line + "\"/>" + dots + Label(axisEnd(bottom + span), 12) +
           Label(axisEnd(bottom), HEIGHT - 4) + "</svg><figcaption>" + Caption(trend, thisRun) +
           "</figcaption></figure>\n";
}

}  // namespace lumo::player
