#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lumo::player {

// A frame passes when its PSNR against its golden frame reaches this.
inline constexpr double PASSING_PSNR = 30.0;

// One frame of a validation pass.
struct ValidatedFrame {
    std::string name;   // its golden file's name without ".png", "Brinefall-tile05"
    double psnr = 0.0;  // dB against the golden frame, when there was one to compare
    std::string problem =
        {};  // why it was not compared (a missing golden frame); empty when it was
};

// One 3D scene: valid when every frame was compared and reached PASSING_PSNR.
struct ValidatedScene {
    std::string scene;
    bool valid = false;
    std::vector<ValidatedFrame> frames = {};
};

struct ValidationResult {
    std::string goldenDirectory;
    bool wroteGolden = false;  // the frames were written there instead of compared
    std::vector<ValidatedScene> scenes = {};

    bool AllValid() const;
};

// One line per scene: "Brinefall VALID: tile00 48.21 dB, ...", or where the frames went.
std::vector<std::string> VerdictLines(const ValidationResult& result);
// The results file's "validation" member (see README.md, "The results file").
nlohmann::json ValidationJson(const ValidationResult& result);
// The report's section: a heading and a table of the frames with their verdicts.
std::string ValidationHtml(const ValidationResult& result);

}  // namespace lumo::player
