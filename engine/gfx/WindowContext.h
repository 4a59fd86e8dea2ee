#pragma once
#include <cstdint>
#include <string>

#include "engine/gfx/GraphicsContext.h"

namespace lumo::gfx {

// An SDL2 window with a GLES 3.2 context; the screen is the window's own framebuffer, or a
// multisampled one that Present resolves into it.
class WindowContext final : public GraphicsContext {
public:
    WindowContext(int width, int height, const std::string& title);
    ~WindowContext() override;

    bool IsHeadless() const override { return false; }
    void PollEvents(WindowEvents& events) override;
    void SetSwapInterval(int interval) override;
    void KeepPresentedFrames(bool keep) override;

private:
    void Open(int width, int height, const std::string& title);
    void Close();
    void PresentSurface() override;
    void ApplyResolution(const Resolution& resolution) override;
    unsigned PresentedFramebuffer() const override;
    // Follows the drawable size after the window changed.
    void UpdateScreenSize();
    void ReleaseKeptFrame();

    void* window = nullptr;
    void* glContext = nullptr;
    bool keepFrames = false;
    unsigned keptFramebuffer = 0;
    unsigned keptColor = 0;
    void* gyro = nullptr;  // an SDL_Sensor, where the machine has a gyroscope
    std::uint64_t lastGyroMicros = 0;
};

}  // namespace lumo::gfx
