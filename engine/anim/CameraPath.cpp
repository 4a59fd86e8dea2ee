/*
 * Flies an object along a spline, sharing out the time by measured lengths. SetWaypoints stores
 * where each stretch ends as a fraction of the whole; Progress turns seconds into such a fraction,
 * and Locate finds the stretch it falls in, from which PositionAt and RotationAt build the pose.
 * LateUpdate moves the clock, places the object and then sends the messages due. Waypoints must be
 * set before a pose is asked for, though Place does nothing without them.
 */
#include "engine/anim/CameraPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace lumo {

namespace {

constexpr int LENGTH_STEPS = 16;  // chords per stretch when measuring its length

// Forward along `direction`, up towards +y; false when there is no such turn.
bool LookRotation(glm::vec3 direction, glm::quat& rotation) {
    const glm::vec3 up(0, 1, 0);
    // No turn exists for a direction without length, nor for one straight up or down, whose cross
    // product with up vanishes. Both leave rotation untouched, which WaypointRotation relies on to
    // fall back to its Euler angles.
    if (glm::length(direction) < 1e-6f) return false;
    direction = glm::normalize(direction);
    if (glm::length(glm::cross(direction, up)) < 1e-6f) return false;
    rotation = glm::quatLookAtLH(direction, up);
    return true;
}

}  // namespace

void CameraPath::SetWaypoints(std::vector<CameraWaypoint> points) {
    LUMO_CHECK(points.size() >= 2, "CameraPath on '" + GetGameObject().Name() +
                                       "' needs two waypoints or more, got " +
                                       std::to_string(points.size()));
    waypoints = std::move(points);
    // There is one stretch fewer than waypoints: entry i ends the stretch from waypoint i to i +
    // 1. The entries are running lengths first and become fractions in the last loop.
    stretchEnds.assign(waypoints.size() - 1, 0.0f);
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < waypoints.size(); ++i) {
        glm::vec3 previous = waypoints[i].position;
        for (int step = 1; step <= LENGTH_STEPS; ++step) {
            const glm::vec3 point =
                SplinePoint(static_cast<int>(i), static_cast<float>(step) / LENGTH_STEPS);
            total += glm::length(point - previous);
            previous = point;
        }
        stretchEnds[i] = total;
    }
    // Stretches of length 2, 6 and 2 have running totals 2, 8 and 10, so they end at 0.2, 0.8 and
    // 1. A path without length shares the time equally instead.
    for (std::size_t i = 0; i < stretchEnds.size(); ++i)
        stretchEnds[i] =
            total > 0.0f ? stretchEnds[i] / total : static_cast<float>(i + 1) / stretchEnds.size();
}

void CameraPath::Play() {
    elapsed = 0.0;
    playing = true;
    Place();
}

void CameraPath::Start() {
    if (playOnStart) Play();
}

void CameraPath::LateUpdate() {
    if (!playing) return;
    // Taken before the clock moves, so that the messages sent below cover the span from the old
    // fraction to the new one.
    const float from = Progress(elapsed);
    elapsed += timeSource ? timeSource() : Time::DeltaTime();
    const bool reachedEnd = elapsed >= duration;
    bool wrapped = false;
    if (reachedEnd) {
        if (end == PathEnd::Loop && duration > 0.0f) {
            // The overshoot is kept: with a duration of 10, a clock at 10.5 goes on from 0.5.
            elapsed = std::fmod(elapsed, static_cast<double>(duration));
            wrapped = true;
        } else {
            elapsed = duration;
            playing = false;
        }
    }
    // The object is moved before any message goes out, so a receiver finds it at its new pose.
    Place();
    if (wrapped) {
        SendWaypointMessages(from, 1.0f);
        // The first waypoint lies at 0, which the half-open span leaves out.
        SendWaypointMessages(-1.0f, Progress(elapsed));
    } else {
        SendWaypointMessages(from, Progress(elapsed));
    }
    // By now playing has its final value for this update, so a receiver that calls Play starts a
    // flight that nothing below undoes.
    if (reachedEnd) (endTarget ? *endTarget : GetGameObject()).SendMessage(endMessage);
}

// A duration of zero or less counts as flown at once. Easing keeps the ends at 0 and 1 and slows
// down near them: a quarter of the time gives 0.0625 * 2.5 = 0.15625 of the path.
float CameraPath::Progress(double seconds) const {
    const float s =
        duration > 0.0f ? std::clamp(static_cast<float>(seconds) / duration, 0.0f, 1.0f) : 1.0f;
    return ease == PathEase::EaseInOut ? s * s * (3.0f - 2.0f * s) : s;
}

void CameraPath::SendWaypointMessages(float from, float to) {
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const CameraWaypoint& point = waypoints[i];
        if (point.message.empty()) continue;
        const float at = i == 0 ? 0.0f : stretchEnds[i - 1];
        // Open below and closed above, so that spans that follow each other share no waypoint: one
        // at 0.5 is sent for 0.4 to 0.5 and not again for 0.5 to 0.6.
        if (from < at && at <= to)
            (point.messageTarget ? *point.messageTarget : GetGameObject())
                .SendMessage(point.message);
    }
}

void CameraPath::Place() {
    if (waypoints.size() < 2) return;
    Transform& transform = GetTransform();
    const auto seconds = static_cast<float>(elapsed);
    transform.SetPosition(PositionAt(seconds));
    transform.SetRotation(RotationAt(seconds));
}

void CameraPath::Locate(float seconds, int& segment, float& along) const {
    LUMO_CHECK(waypoints.size() >= 2,
               "CameraPath on '" + GetGameObject().Name() + "' has no waypoints");
    const float eased = Progress(seconds);
    // Picks the first stretch that ends at or after the fraction. With ends at 0.2, 0.8 and 1, a
    // fraction of 0.5 gives segment 1 and along = 0.3 / 0.6 = 0.5. A fraction right on a waypoint
    // belongs to the stretch arriving there.
    const auto found = std::lower_bound(stretchEnds.begin(), stretchEnds.end(), eased);
    segment = std::min(static_cast<int>(found - stretchEnds.begin()),
                       static_cast<int>(stretchEnds.size()) - 1);
    const float start = segment == 0 ? 0.0f : stretchEnds[segment - 1];
    const float span = stretchEnds[segment] - start;
    // A stretch without length counts as flown, which avoids dividing by zero.
    along = span > 0.0f ? std::clamp((eased - start) / span, 0.0f, 1.0f) : 1.0f;
}

// Uniform Catmull-Rom; the end waypoints stand in for their missing neighbours.
glm::vec3 CameraPath::SplinePoint(int segment, float u) const {
    const int last = static_cast<int>(waypoints.size()) - 1;
    const glm::vec3 p0 = waypoints[std::max(segment - 1, 0)].position;
    const glm::vec3 p1 = waypoints[segment].position;
    const glm::vec3 p2 = waypoints[segment + 1].position;
    const glm::vec3 p3 = waypoints[std::min(segment + 2, last)].position;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // u = 0 gives p1 and u = 1 gives p2, so stretches meet at their shared waypoint. The slope at
    // p1 is half of p2 - p0, the same from both sides.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 CameraPath::PositionAt(float seconds) const {
    int segment = 0;
    float along = 0.0f;
    Locate(seconds, segment, along);
    return SplinePoint(segment, along);
}

glm::quat CameraPath::WaypointRotation(int index) const {
    const CameraWaypoint& point = waypoints[index];
    glm::quat rotation = Transform::FromEulerDegrees(point.eulerAngles);
    if (point.looksAtTarget) LookRotation(point.lookTarget - point.position, rotation);
    return rotation;
}

glm::quat CameraPath::RotationAt(float seconds) const {
    int segment = 0;
    float along = 0.0f;
    Locate(seconds, segment, along);
    const CameraWaypoint& from = waypoints[segment];
    const CameraWaypoint& to = waypoints[segment + 1];
    glm::quat rotation;
    // Between two look targets the camera keeps looking at a point moving from one to the other.
    if (from.looksAtTarget && to.looksAtTarget &&
        LookRotation(glm::mix(from.lookTarget, to.lookTarget, along) - SplinePoint(segment, along),
                     rotation))
        return rotation;
    // Also the way out when the moving look target gives no usable direction. slerp takes the
    // shorter way round.
    return glm::slerp(WaypointRotation(segment), WaypointRotation(segment + 1), along);
}

}  // namespace lumo
