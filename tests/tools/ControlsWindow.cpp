// lumo_controls_window: an SDL window of the scenes' controls, a slider (x 200..600, 100 px
// from the top), a toggle (400, 200) and a mode selector of three entries (x 160..640, 300 px
// from the top), bound by name to a listener that prints each event it hears on stdout
// ("slider 0.25", "toggle on", "mode 2"), for the tests that drive them with xdotool under
// Xvfb. Prints "ready" once its first frame is on screen; exits on Escape, when the window is
// closed, or after 30 s.
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "app/WindowInput.h"
#include "engine/input/Input.h"
#include "engine/gfx/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UIRenderer.h"
#include "scenes/ControlBuilder.h"

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 400;

class Listener : public lumo::Behaviour {
    LUMO_BEHAVIOUR(Listener)
public:
    static void Describe(lumo::BehaviourType& type) {
        type.Message<&Listener::OnSlider>("OnSlider")
            .Message<&Listener::OnToggle>("OnToggle")
            .Message<&Listener::OnMode>("OnMode");
    }
    void OnSlider(float value) { Say("slider %.2f\n", value); }
    void OnToggle(bool on) { Say(on ? "toggle on\n" : "toggle off\n"); }
    void OnMode(int index) { Say("mode %d\n", index); }

private:
    template <class... Values>
    static void Say(const char* format, Values... values) {
        std::printf(format, values...);
        std::fflush(stdout);
    }
};

void Build(lumo::Scene& scene) {
    scenes::AddCamera(scene, {0.08f, 0.09f, 0.12f, 1.0f});
    lumo::GameObject& canvas = scenes::AddCanvas(scene);
    Listener& listener = scene.CreateObject("Controller").AddComponent<Listener>();
    scenes::AddSlider(scene, "Slider", canvas, {.position = {0, 100}, .size = {400, 24}})
        .onValueChanged.Bind(listener, "OnSlider");
    scenes::AddToggle(scene, "Toggle", canvas, {.size = {40, 40}})
        .onValueChanged.Bind(listener, "OnToggle");
    scenes::AddModeSelector(scene, "Mode", canvas, {.position = {0, -100}, .size = {480, 48}},
                            {"recorded", "free", "tessellation"}, 24)
        .onValueChanged.Bind(listener, "OnMode");
}

}  // namespace

int main() {
    auto context = lumo::gfx::GraphicsContext::Create(
        {.width = WIDTH, .height = HEIGHT, .title = "lumo3d controls"});
    lumo::RealFrameClock clock;
    lumo::Engine engine(clock);
    lumo::SceneRenderer sceneRenderer;
    lumo::ui::InstallOverlay(sceneRenderer);
    engine.SetRenderer(&sceneRenderer);
    engine.Scenes().Register("Controls", [](lumo::SceneContent& content) { content.Step(Build); });
    engine.Scenes().LoadSceneAsync("Controls");

    const auto start = std::chrono::steady_clock::now();
    lumo::gfx::WindowEvents events;
    for (int frame = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds(30);
         ++frame) {
        lumo::Input::BeginFrame();
        events.BeginPoll();
        context->PollEvents(events);
        if (events.quitRequested) break;
        lumo::Screen::SetCurrentSize(context->ScreenWidth(), context->ScreenHeight());
        lumo::player::FeedInput(events);
        if (lumo::Input::GetKeyDown(lumo::KeyCode::Escape)) break;
        engine.Frame();
        context->Present();
        if (frame == 2) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // about 60 frames a second
    }
    engine.SetRenderer(nullptr);
    return 0;
}
