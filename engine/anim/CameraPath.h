#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lumo {

// A point of a camera flight and where the camera faces there.
struct CameraWaypoint {
    glm::vec3 position{0.0f};
    bool looksAtTarget = false;
    glm::vec3 lookTarget{0.0f};   // with looksAtTarget
    glm::vec3 eulerAngles{0.0f};  // degrees, without
    // Sent by name to messageTarget as the flight passes this point (nothing when empty).
    std::string message{};
    Ref<GameObject> messageTarget{};
};

enum class PathEase : std::uint8_t { Linear, EaseInOut };
enum class PathEnd : std::uint8_t { Hold, Loop };

// Flies its object along a Catmull-Rom spline through the waypoints in `duration` seconds,
// turning between the waypoints' orientations; time along the path goes by the length of each
// stretch, so the speed stays even where waypoints are far apart. It advances in its late
// update by the time source's delta (the engine's frame delta time unless set). On reaching the
// end it sends `endMessage` once to `endTarget` (its own object when unset), then holds the
// last pose or flies again from the start, sending the message at each end. A waypoint's own
// message goes out in the late update in which the flight passes it.
class CameraPath : public Behaviour {
    LUMO_BEHAVIOUR(CameraPath)
public:
    float duration = 10.0f;
    PathEase ease = PathEase::EaseInOut;
    PathEnd end = PathEnd::Hold;
    bool playOnStart = true;
    Ref<GameObject> endTarget;
    std::string endMessage = "OnCameraEndPath";

    // At least two.
    void SetWaypoints(std::vector<CameraWaypoint> points);
    const std::vector<CameraWaypoint>& Waypoints() const { return waypoints; }
    // Seconds to advance by per late update; set once, called every update.
    void SetTimeSource(std::function<float()> deltaTime) { timeSource = std::move(deltaTime); }

    // From the start, placing the object at the first waypoint.
    void Play();
    bool IsPlaying() const { return playing; }
    double ElapsedTime() const { return elapsed; }

    // The pose after `seconds` of flight.
    glm::vec3 PositionAt(float seconds) const;
    glm::quat RotationAt(float seconds) const;

private:
    void Start();
    void LateUpdate();
    // Where `seconds` of flight is: the stretch from waypoint `segment` and how far along it.
    void Locate(float seconds, int& segment, float& along) const;
    // The eased fraction of the path's length flown after `seconds`.
    float Progress(double seconds) const;
    // The messages of the waypoints whose fraction lies in (from, to].
    void SendWaypointMessages(float from, float to);
    glm::vec3 SplinePoint(int segment, float along) const;
    glm::quat WaypointRotation(int index) const;
    void Place();

    std::vector<CameraWaypoint> waypoints;
    std::vector<float> stretchEnds;  // fraction of the whole length where each stretch ends
    std::function<float()> timeSource;
    double elapsed = 0.0;  // double, so that 60 ticks of 1/60 s make a whole second
    bool playing = false;
};

}  // namespace lumo
