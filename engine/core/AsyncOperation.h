#pragma once

namespace lumo {

// Progress of work the engine spreads over frames, such as loading a scene.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
};

}  // namespace lumo
