/*
 * Turns a validation result into lines for the terminal, JSON for the results file and an HTML
 * section for the report. The three share one verdict per scene. When golden frames were written
 * nothing was measured, so each form leaves the PSNR out in its own way: the lines omit it, the
 * JSON holds null and the table shows a dash.
 */
#include "app/ValidationResult.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/HtmlText.h"

namespace lumo::player {
namespace {

// A writing pass says WRITTEN without looking at the scene's valid flag.
std::string Verdict(const ValidationResult& result, const ValidatedScene& scene) {
    if (result.wroteGolden) return "WRITTEN";
    return scene.valid ? "VALID" : "INVALID";
}

std::string Decibels(double psnr) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f dB", psnr);
    return text;
}

// "48.21 dB", or why the frame was not compared.
std::string Outcome(const ValidatedFrame& frame) {
    return frame.problem.empty() ? Decibels(frame.psnr) : frame.problem;
}

}  // namespace

// Also true when there are no scenes.
bool ValidationResult::AllValid() const {
    return std::all_of(scenes.begin(), scenes.end(),
                       [](const ValidatedScene& scene) { return scene.valid; });
}

std::vector<std::string> VerdictLines(const ValidationResult& result) {
    std::vector<std::string> lines;
    for (const ValidatedScene& scene : result.scenes) {
        std::string line = scene.scene + " " + Verdict(result, scene) + ":";
        for (const ValidatedFrame& frame : scene.frames) {
            // The first frame is recognised by its address, so the loop has to go by reference; a
            // copy would never match.
            line += &frame == &scene.frames.front() ? " " : ", ";
            line += frame.name;
            // A written frame is listed by name alone, unless it has a problem to tell.
            if (!result.wroteGolden || !frame.problem.empty()) {
                line += ' ';
                line += Outcome(frame);
            }
        }
        if (result.wroteGolden) {
            line += " into ";
            line += result.goldenDirectory;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

nlohmann::json ValidationJson(const ValidationResult& result) {
    nlohmann::json scenes = nlohmann::json::array();
    for (const ValidatedScene& scene : result.scenes) {
        nlohmann::json frames = nlohmann::json::array();
        for (const ValidatedFrame& frame : scene.frames) {
            // The json library makes an object of a braced list of pairs that start with a string,
            // hence the double braces.
            nlohmann::json entry = {{"name", frame.name}};
            const bool compared = !result.wroteGolden && frame.problem.empty();
            // Null keeps a frame that was not compared apart from one measured at 0 dB.
            entry["psnr"] = compared ? nlohmann::json(frame.psnr) : nlohmann::json(nullptr);
            if (!frame.problem.empty()) entry["problem"] = frame.problem;
            frames.push_back(std::move(entry));
        }
        scenes.push_back({{"scene", scene.scene},
                          {"verdict", Verdict(result, scene)},
                          {"frames", std::move(frames)}});
    }
    return {{"goldenDirectory", result.goldenDirectory},
            {"wroteGolden", result.wroteGolden},
            {"passingPsnr", PASSING_PSNR},
            {"valid", result.AllValid()},
            {"scenes", std::move(scenes)}};
}

std::string ValidationHtml(const ValidationResult& result) {
    // Names, paths and problem texts go through Escaped, since they could hold characters that
    // HTML reads as markup.
    std::string html = "<h2>Validation</h2>\n<p>" +
                       Escaped((result.wroteGolden ? "Golden frames written into "
                                                   : "Compared with the golden frames in ") +
                               result.goldenDirectory) +
                       "; a frame passes from " + Decibels(PASSING_PSNR) +
                       ".</p>\n<table><tr><th>scene</th><th>verdict</th><th>frame</th>"
                       "<th>PSNR</th></tr>\n";
    // One table row per frame, with the scene and its verdict repeated on each.
    for (const ValidatedScene& scene : result.scenes)
        for (const ValidatedFrame& frame : scene.frames)
            html += "<tr><td>" + Escaped(scene.scene) + "</td><td>" +
                    Escaped(Verdict(result, scene)) + "</td><td>" + Escaped(frame.name) +
                    "</td><td>" + Escaped(result.wroteGolden ? "-" : Outcome(frame)) +
                    "</td></tr>\n";
    return html + "</table>\n";
}

}  // namespace lumo::player
