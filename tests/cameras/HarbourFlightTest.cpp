#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "CameraDataFolders.h"
#include "cameras/HandyCamRecorder.h"
#include "cameras/ListOfData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "scenes/SaltmereParts.h"
#include "support/TestEngine.h"

// The built-in "ListOfCameraData": a minute's hand-held flight over Saltmere's harbour, made by
// the recorder from a scripted, seeded motion. With LUMO_WRITE_CAMERA_FLIGHT set the test writes
// the asset anew (scripts/write-camera-flight); otherwise it checks that the kept file is what
// the script records.

namespace {

using glm::vec3;
namespace saltmere = scenes::saltmere;

constexpr float RATE = 30.0f;
constexpr int SAMPLES = 60 * 30;
constexpr float LEG_SECONDS = 5.0f;
constexpr float CLOSE_UP_SECONDS = 30.0f;

// The point on the quay the close-up moves onto: its top, a few metres in from the edge.
vec3 CloseUpPoint(float quayEdge) { return {20.0f, saltmere::QUAY_TOP, quayEdge + 6.0f}; }

struct Waypoint {
    vec3 eye, target;  // z from the quay's edge
};
// Every five seconds, a closed loop: in from the harbour mouth between the piers, down onto the
// quay at 30 s looking at the close-up point, then up and out over the western water.
constexpr std::array<Waypoint, 12> LOOP{{
    {{10, 12, -80}, {15, 2, 0}},
    {{6, 10, -62}, {15, 1, 0}},
    {{4, 7.5f, -44}, {18, 1, 0}},
    {{8, 5, -28}, {20, 0.5f, 3}},
    {{14, 3.6f, -15}, {20, 0.2f, 5}},
    {{18, 2.8f, -6}, {20, 0.2f, 6}},
    {{20, 2.4f, 0.5f}, {20, saltmere::QUAY_TOP, 6}},
    {{16, 4.5f, -6}, {-10, 2, -10}},
    {{4, 7, -18}, {-30, 3, -30}},
    {{-6, 10, -32}, {-20, 5, -80}},
    {{-14, 13, -56}, {20, 4, -40}},
    {{-4, 13, -78}, {15, 3, -10}},
}};

vec3 CatmullRom(const vec3& a, const vec3& b, const vec3& c, const vec3& d, float t) {
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t +
                   (3.0f * b - a - 3.0f * c + d) * t * t * t);
}

// A hand's unsteadiness: sines of whole cycles a minute (so the loop closes), slow sway and
// quicker shake, with seeded phases.
class Shake {
public:
    explicit Shake(std::uint32_t seed) {
        std::mt19937 random(seed);
        for (Wave& wave : waves) {
            wave.phase = static_cast<float>(random() % 6283) / 1000.0f;
            wave.cycles = 8.0f + static_cast<float>(random() % 80);
        }
    }
    // Around zero, at most `size` either way.
    float At(int channel, float seconds, float size) const {
        float sum = 0.0f;
        for (int k = 0; k < WAVES_PER_CHANNEL; ++k) {
            const Wave& wave = waves[channel * WAVES_PER_CHANNEL + k];
            sum += std::sin(glm::two_pi<float>() * wave.cycles * seconds / 60.0f + wave.phase) /
                   static_cast<float>(1 << k);
        }
        return size * sum / 1.875f;
    }

private:
    static constexpr int CHANNELS = 6, WAVES_PER_CHANNEL = 4;
    struct Wave {
        float phase, cycles;
    };
    std::array<Wave, CHANNELS * WAVES_PER_CHANNEL> waves{};
};

struct Pose {
    vec3 position;
    glm::quat rotation;
};

Pose ScriptedPose(float seconds, float quayEdge, const Shake& shake) {
    const int n = static_cast<int>(LOOP.size());
    const float along = seconds / LEG_SECONDS;
    const int leg = static_cast<int>(std::floor(along));
    const float t = along - static_cast<float>(leg);
    auto at = [&](int i) { return LOOP[((leg + i) % n + n) % n]; };
    const vec3 edge(0, 0, quayEdge);
    const vec3 eye = CatmullRom(at(-1).eye, at(0).eye, at(1).eye, at(2).eye, t) + edge;
    const vec3 target =
        CatmullRom(at(-1).target, at(0).target, at(1).target, at(2).target, t) + edge;
    const glm::quat look = glm::quatLookAtLH(glm::normalize(target - eye), vec3(0, 1, 0));
    const vec3 sway{shake.At(0, seconds, 0.06f), shake.At(1, seconds, 0.05f),
                    shake.At(2, seconds, 0.06f)};
    const glm::quat wobble(glm::radians(
        vec3{shake.At(3, seconds, 0.5f), shake.At(4, seconds, 0.6f), shake.At(5, seconds, 0.8f)}));
    return {eye + sway, look * wobble};
}

// The recorder run on the script: the camera stands at the pose of the sample it is about to
// take, so sample i holds the pose of i / 30 s whatever the frame steps.
ListOfData RecordFlight() {
    lumo::test::TestEngine world;
    lumo::test::CameraDataFolders folders;
    const float quayEdge = saltmere::Kit().quayEdge;
    const Shake shake(23);
    lumo::GameObject& camera = world.ActiveScene().CreateObject("Handheld");
    auto& recorder = world.ActiveScene().CreateObject("Recorder").AddComponent<HandyCamRecorder>();
    recorder.explicitCamera = &camera.GetTransform();
    world.RunFrames(1);
    auto frame = [&](bool pressR) {
        const std::size_t taken = recorder.lod->DataPoints ? recorder.lod->DataPoints->size() : 0;
        const Pose pose = ScriptedPose(static_cast<float>(taken) / RATE, quayEdge, shake);
        camera.GetTransform().SetPosition(pose.position);
        camera.GetTransform().SetRotation(pose.rotation);
        lumo::Input::BeginFrame();
        lumo::Input::SetKey(lumo::KeyCode::R, pressR);
        world.RunFrames(1);
    };
    frame(true);
    while (recorder.lod->DataPoints->size() < SAMPLES) frame(false);
    frame(true);
    lumo::Input::Reset();
    return *recorder.lod;
}

// One sample a line, to a tenth of a millimetre and a millionth of the rotation's parts.
std::string AssetText(const ListOfData& flight) {
    std::string text = "{\"DataPoints\": [\n";
    const std::vector<PieceOfData>& points = *flight.DataPoints;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const vec3& p = points[i].position;
        const glm::quat& r = points[i].rotation;
        char line[200];
        std::snprintf(line, sizeof line,
                      "{\"position\": {\"x\": %.4f, \"y\": %.4f, \"z\": %.4f}, "
                      "\"rotation\": {\"x\": %.6f, \"y\": %.6f, \"z\": %.6f, \"w\": %.6f}}%s\n",
                      p.x, p.y, p.z, r.x, r.y, r.z, r.w, i + 1 < points.size() ? "," : "");
        text += line;
    }
    return text + "]}\n";
}

std::filesystem::path ShippedAsset() {
    return std::filesystem::path(LUMO_README_PATH).parent_path() / "assets" / "data" /
           "ListOfCameraData.json";
}

TEST(HarbourFlight, TheShippedFlightIsTheRecordedScript) {
    const ListOfData flight = RecordFlight();
    ASSERT_EQ(flight.DataPoints->size(), std::size_t(SAMPLES));
    if (std::getenv("LUMO_WRITE_CAMERA_FLIGHT")) {
        std::ofstream(ShippedAsset()) << AssetText(flight);
    }
    std::ifstream in(ShippedAsset());
    const ListOfData shipped = nlohmann::json::parse(in).get<ListOfData>();
    ASSERT_EQ(shipped.DataPoints->size(), flight.DataPoints->size());
    for (std::size_t i = 0; i < shipped.DataPoints->size(); ++i) {
        const PieceOfData& a = (*shipped.DataPoints)[i];
        const PieceOfData& b = (*flight.DataPoints)[i];
        ASSERT_LT(glm::distance(a.position, b.position), 1e-3f) << "sample " << i;
        ASSERT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 1.0f - 1e-6f) << "sample " << i;
    }
}

// At 30 s the camera looks at the point on the quay from a few metres off, so that the 4 m
// close-up ends right above it; it shakes a little all along, and the loop closes.
TEST(HarbourFlight, PassesTheQuayPointAt30SecondsAndShakesALittle) {
    const ListOfData flight = RecordFlight();
    const std::vector<PieceOfData>& points = *flight.DataPoints;
    const vec3 point = CloseUpPoint(saltmere::Kit().quayEdge);
    const PieceOfData& at30 = points[static_cast<std::size_t>(CLOSE_UP_SECONDS * RATE)];
    const vec3 forward = at30.rotation * vec3(0, 0, 1);
    const vec3 toPoint = point - at30.position;
    EXPECT_NEAR(glm::length(toPoint), 6.0f, 0.5f);
    EXPECT_GT(glm::dot(forward, glm::normalize(toPoint)), std::cos(glm::radians(3.0f)));
    EXPECT_LT(glm::distance(at30.position + 4.0f * forward, point), 2.5f);

    float largestJump = 0.0f, largestWobble = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PieceOfData& a = points[i];
        const PieceOfData& b = points[(i + 1) % points.size()];
        const PieceOfData& c = points[(i + 2) % points.size()];
        // Bends of the path from one sample to the next: the shake, the script's curve aside.
        largestWobble =
            std::max(largestWobble, glm::length(a.position - 2.0f * b.position + c.position));
        largestJump = std::max(largestJump, glm::distance(a.position, b.position));
        EXPECT_GT(a.position.y, saltmere::QUAY_TOP + 1.0f) << "sample " << i;
    }
    EXPECT_LT(largestJump, 0.3f) << "under 9 m/s, across the loop's seam too";
    EXPECT_GT(largestWobble, 0.0005f);
    EXPECT_LT(largestWobble, 0.05f);
}

}  // namespace
