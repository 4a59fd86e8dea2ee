/*
 * Compares the tests of one run with those of a base, which comes from the history or from a
 * results file. Either source yields the same JSON text, which ParsedResults and TestsOf turn into
 * ComparedTest values. ComparisonTable then matches the two lists by test name. Errors of the json
 * library in those two steps are passed on as std::runtime_error with a readable text.
 */
#include "app/history/RunComparison.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/history/RunHistory.h"
#include "app/TestNames.h"
#include "app/TextColumns.h"
#include "app/Timestamp.h"
#include "engine/core/Files.h"

namespace lumo::player {
namespace {

using nlohmann::json;

// Results files of long repeated runs with every distribution stay far below this.
constexpr std::size_t MAX_RESULTS_BYTES = 64 * 1024 * 1024;

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A missing member or a wrong type throws a json exception, which TestsOf translates. Kinds other
// than "image" are read as scenes and need a "record" member.
ComparedTest TestOf(const json& test) {
    ComparedTest compared;
    compared.name = test.at("name").get<std::string>();
    compared.finished = test.at("finished").get<bool>();
    compared.score = test.at("score").get<int32_t>();
    if (test.at("kind") == "image") {
        compared.rate = test.at("runsPerSecond").get<double>();
        compared.unit = "runs/s";
    } else {
        compared.rate = test.at("record").at("offScreenFPS").get<double>();
        compared.unit = "fps";
    }
    return compared;
}

// A base of zero gives a dash instead of a division: 1200 against 1000 is "1.20", 1200 against 0
// is "-".
std::string Ratio(bool comparable, double value, double base) {
    return comparable && base > 0.0 ? Format("%.2f", value / base) : "-";
}

// Either test may be null when just one side has it, so the name is passed separately.
std::vector<std::string> Row(const std::string& name, const ComparedTest* now,
                             const ComparedTest* then) {
    const auto score = [](const ComparedTest* test) {
        return !test            ? std::string("-")
               : test->finished ? std::to_string(test->score)
                                : "unfinished";
    };
    const auto rate = [](const ComparedTest* test) {
        return test ? Format("%.1f ", test->rate) + test->unit : std::string("-");
    };
    // Scores are compared when both tests finished, rates as soon as both exist. An unfinished
    // test at 55.0 fps against a finished one at 50.0 shows "-" for the score and "1.10" for the
    // rate.
    const bool both = now && then && now->finished && then->finished;
    // The arguments are evaluated before Ratio looks at its flag, so the null checks are needed
    // here too.
    return {TestLabel(name),
            score(now),
            score(then),
            Ratio(both, now ? now->score : 0, then ? then->score : 0),
            rate(now),
            rate(then),
            Ratio(now && then, now ? now->rate : 0.0, then ? then->rate : 0.0)};
}

// Null when the name is absent. The pointer leads into the vector passed in, which has to outlive
// it.
const ComparedTest* Named(const std::vector<ComparedTest>& tests, const std::string& name) {
    auto found = std::find_if(tests.begin(), tests.end(),
                              [&name](const ComparedTest& test) { return test.name == name; });
    return found == tests.end() ? nullptr : &*found;
}

std::optional<int64_t> RunId(std::string_view text) {
    int64_t id = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, id);
    // The digits must fill the text: "12" is a run, but "12.json" stops at the dot and is taken as
    // a path. A file called "12" can be given as "./12".
    if (ec != std::errc() || ptr != end || text.empty() || id < 1) return std::nullopt;
    return id;
}

json ParsedResults(std::string_view resultsText) {
    try {
        json results = json::parse(resultsText);
        // This runtime_error is no json exception, so it passes the handler below with its text
        // unchanged.
        if (!results.is_object() || !results.contains("tests"))
            throw std::runtime_error("not a lumo3d results file: no tests");
        return results;
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("not a lumo3d results file: ") + error.what());
    }
}

std::vector<ComparedTest> TestsOf(const json& results) {
    try {
        std::vector<ComparedTest> tests;
        for (const json& test : results.at("tests")) tests.push_back(TestOf(test));
        return tests;
    } catch (const json::exception& error) {
        throw std::runtime_error(std::string("not a lumo3d results file: ") + error.what());
    }
}

}  // namespace

std::vector<ComparedTest> ComparedTests(std::string_view resultsText) {
    return TestsOf(ParsedResults(resultsText));
}

// Decides by the form of the text alone; a number is not tried as a file when the history lacks
// that run.
ComparisonBase LoadComparisonBase(std::string_view what, const std::string& historyPath) {
    ComparisonBase base;
    std::optional<std::string> text;
    if (const std::optional<int64_t> id = RunId(what)) {
        base.label = "run " + std::to_string(*id);
        if (std::filesystem::exists(historyPath))
            text = RunHistory(historyPath, SqliteDatabase::Access::ReadOnly).ResultsText(*id);
        if (!text) throw std::runtime_error("no run " + std::to_string(*id) + " in " + historyPath);
    } else {
        base.label = std::string(what);
        text = ReadRegularFile(base.label, MAX_RESULTS_BYTES);
        if (!text) throw std::runtime_error("no such file");
    }
    const json results = ParsedResults(*text);
    base.tests = TestsOf(results);
    // Results without a start time leave this empty, and the table's heading then drops the date.
    base.startedAt = results.value("startedAt", std::string());
    return base;
}

std::string ComparisonTable(const std::vector<ComparedTest>& thisRun, const ComparisonBase& base) {
    std::vector<std::vector<std::string>> rows = {
        {"test", "score", base.label, "ratio", "rate", base.label, "ratio"}};
    for (const ComparedTest& test : thisRun)
        rows.push_back(Row(test.name, &test, Named(base.tests, test.name)));
    // Tests found on both sides already have their row, so just those missing from this run are
    // added.
    for (const ComparedTest& test : base.tests)
        if (!Named(thisRun, test.name)) rows.push_back(Row(test.name, nullptr, &test));
    const std::string when =
        base.startedAt.empty() ? std::string() : " of " + ShownTimestamp(base.startedAt);
    return "compared with " + base.label + when + " (ratio: this run / " + base.label + ")\n" +
           AlignedColumns(rows);
}

}  // namespace lumo::player
