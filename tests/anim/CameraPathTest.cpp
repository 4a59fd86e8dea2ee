/*
 * Flies a camera along a path of waypoints and checks where it is, where it looks and which
 * messages it sends, all counted in frames. The path's clock is replaced by one that gives a fixed
 * 1/60 s, so a frame count fixes the flight time exactly enough to test just before and just after
 * an event. The end and waypoint messages go by name to a listener on a separate object, which
 * counts them. Tests change the ease, the end mode or the waypoints after building the path and
 * before the first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/anim/CameraPath.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using glm::vec3;

// The tolerance is absolute and applies to each component; it absorbs the rounding of many added
// ticks.
void ExpectNear(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The scene controller's end-of-path operation, called by name.
class PathListener : public lumo::Behaviour {
    LUMO_BEHAVIOUR(PathListener)
public:
    int ends = 0;
    int waypoints = 0;
    // Ties each message name to its private handler. The names must match the strings the path
    // sends, or the counters would stay at 0.
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&PathListener::OnCameraEndPath>("OnCameraEndPath");
        type.Message<&PathListener::OnWaypoint>("OnWaypoint");
    }

private:
    void OnCameraEndPath() { ++ends; }
    void OnWaypoint() { ++waypoints; }
};

class CameraPathTest : public lumo::test::EngineFixture {
protected:
    // Flight time per frame, so 60 frames make up the 1 s flight.
    static constexpr float TICK = 1.0f / 60.0f;

    // Three waypoints 1 s apart in flight time, looking at the origin from the last two.
    lumo::CameraPath& MakePath() {
        lumo::GameObject& camera = ActiveScene().CreateObject("Camera");
        auto& path = camera.AddComponent<lumo::CameraPath>();
        // For the whole flight: the two stretches are equally long, so the middle waypoint is
        // reached at 0.5 s and the last at 1 s.
        path.duration = 1.0f;
        path.ease = lumo::PathEase::Linear;
        path.SetWaypoints({{.position = {0, 0, -10}},
                           {.position = {10, 0, 0}, .looksAtTarget = true},
                           {.position = {0, 0, 10}, .looksAtTarget = true}});
        path.SetTimeSource([] { return TICK; });  // a virtual clock's fixed tick
        // An object apart from the camera, so it and its counters remain when a test destroys the
        // camera.
        path.endTarget = &ActiveScene().CreateObject("Controller");
        listener = &path.endTarget->AddComponent<PathListener>();
        return path;
    }

    // Points to the listener of the latest MakePath call, whose counts start at 0.
    PathListener* listener = nullptr;
};

TEST_F(CameraPathTest, ReachesItsEndAfterItsDurationAndSignalsOnce) {
    lumo::CameraPath& path = MakePath();
    lumo::Transform& camera = path.GetTransform();
    // 59 ticks are 0.983 s, just short of the end; the next one completes the flight.
    RunFrames(59);  // one late update per frame, each 1/60 s of flight
    EXPECT_TRUE(path.IsPlaying());
    EXPECT_EQ(listener->ends, 0);
    RunFrames(1);
    EXPECT_FALSE(path.IsPlaying());
    EXPECT_EQ(listener->ends, 1);
    ExpectNear(camera.Position(), {0, 0, 10});
    ExpectNear(camera.Forward(), {0, 0, -1});  // at the origin
    RunFrames(10);                             // holds
    EXPECT_EQ(listener->ends, 1);
    ExpectNear(camera.Position(), {0, 0, 10});
}

TEST_F(CameraPathTest, ATickMovesTheCameraBySixtiethOfASecondOfFlight) {
    lumo::CameraPath& path = MakePath();
    lumo::Transform& camera = path.GetTransform();
    RunFrames(20);
    const vec3 before = camera.Position();
    // 20 ticks are a third of a second, inside the first stretch and away from any waypoint.
    ExpectNear(before, path.PositionAt(20 * TICK));
    RunFrames(1);
    ExpectNear(camera.Position(), path.PositionAt(21 * TICK));
    // The comparisons with PositionAt would also hold for a path that never moves; this one rules
    // that out.
    EXPECT_GT(glm::length(camera.Position() - before), 0.1f);
    // Half way in flight time the camera is at the middle waypoint (the stretches are equal),
    // looking at the origin.
    ExpectNear(path.PositionAt(0.5f), {10, 0, 0});
    ExpectNear(path.RotationAt(0.5f) * vec3(0, 0, 1), {-1, 0, 0});
}

TEST_F(CameraPathTest, ALoopingPathFliesAgainAndSignalsAtEachEnd) {
    lumo::CameraPath& path = MakePath();
    path.end = lumo::PathEnd::Loop;
    path.ease = lumo::PathEase::EaseInOut;
    // 150 ticks are 2.5 flights: ends at ticks 60 and 120, then 30 ticks into the third. The
    // elapsed time therefore restarts with each round.
    RunFrames(150);
    EXPECT_TRUE(path.IsPlaying());
    EXPECT_EQ(listener->ends, 2);
    EXPECT_NEAR(path.ElapsedTime(), 30 * TICK, 1e-4);
    ExpectNear(path.GetTransform().Position(), path.PositionAt(0.5f));
}

// A waypoint's message goes out once, in the update that passes it; the first waypoint's only
// when a loop comes round to it.
TEST_F(CameraPathTest, AWaypointSendsItsMessageAsTheFlightPassesIt) {
    struct Case {
        int waypoint;
        lumo::PathEnd end;
        int frames;
        int sent;
    };
    // Waypoint 1 is passed at tick 30 and, when looping, again at 90, hence 2 after 100 frames.
    // Waypoints 0 and 2 both fall on the loop's turn at ticks 60 and 120, hence 2 after 130. The
    // counts keep clear of those ticks, so rounding in the summed time cannot change a result. 200
    // frames with Hold show that a finished flight sends nothing more.
    for (const Case& c :
         {Case{1, lumo::PathEnd::Hold, 29, 0}, Case{1, lumo::PathEnd::Hold, 31, 1},
          Case{1, lumo::PathEnd::Hold, 200, 1}, Case{1, lumo::PathEnd::Loop, 100, 2},
          Case{0, lumo::PathEnd::Hold, 200, 0}, Case{0, lumo::PathEnd::Loop, 130, 2},
          Case{2, lumo::PathEnd::Loop, 130, 2}}) {
        SCOPED_TRACE(testing::Message() << "waypoint " << c.waypoint << " after " << c.frames);
        lumo::CameraPath& path = MakePath();
        path.end = c.end;
        std::vector<lumo::CameraWaypoint> points = {
            {.position = {0, 0, -10}}, {.position = {10, 0, 0}}, {.position = {0, 0, 10}}};
        points[c.waypoint].message = "OnWaypoint";
        points[c.waypoint].messageTarget = path.endTarget;
        // Replaces the waypoints from MakePath before a frame has run, so the flight starts with
        // the message in place.
        path.SetWaypoints(points);
        RunFrames(c.frames);
        EXPECT_EQ(listener->waypoints, c.sent);
        // Takes this case's path out of the scene, so it does not keep flying through the frames
        // of the next.
        lumo::Object::Destroy(&path.GetGameObject());
    }
}

}  // namespace
