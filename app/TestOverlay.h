#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIRenderer.h"

namespace lumo {
class CameraPath;
namespace ui {
class Text;
}  // namespace ui
}  // namespace lumo

namespace lumo::player {

class RunRecorder;
struct TestRecord;

// The overlay's status line for a running 3D test, whose phase has `secondsLeft` to go: the
// phase, its live frame or tile rate and the time left. Written in place, so a refresh
// allocates nothing once the string has grown.
void WriteOverlayStatus(const TestRecord& test, double secondsLeft, std::string& status);

// The in-test overlay of a windowed run: a band at the top left of the screen with the display
// name of the 3D test that runs and its status line. The player draws it over the finished
// frame, the mosaic included, just before presenting it; its elements live in a scene of its
// own that the engine neither steps nor draws, so no tile's target ever holds it. Image tests
// show their own caption, and every frame of theirs is measured: the overlay leaves them alone.
class TestOverlay {
public:
    TestOverlay();
    ~TestOverlay();
    TestOverlay(const TestOverlay&) = delete;
    TestOverlay& operator=(const TestOverlay&) = delete;

    // Follows the running test; call once a frame.
    void Update(const RunRecorder& recorder);
    // Over the screen as the frame left it; nothing while no 3D test runs.
    void Draw();

private:
    double SecondsLeft(const RunRecorder& recorder, const TestRecord& test) const;

    Scene scene{"TestOverlay"};
    GameObject* root = nullptr;
    ui::Text* title = nullptr;
    ui::Text* status = nullptr;
    ui::UIRenderer renderer;
    bool shown = false;
    std::string test;  // the test the title names
    Ref<CameraPath> flight;
    std::vector<CameraPath*> found;  // reused by the look-up
};

}  // namespace lumo::player
