#pragma once

namespace lumo::gfx::detail {

class StateCache;

// The framebuffer the screen draws into while antialiasing is on: RGBA8 and depth 24
// renderbuffers with several samples each, resolved into the presented framebuffer.
class MultisampledScreen {
public:
    MultisampledScreen() = default;
    // The GL context is still current here; the state mirror may already be gone.
    ~MultisampledScreen();
    MultisampledScreen(const MultisampledScreen&) = delete;
    MultisampledScreen& operator=(const MultisampledScreen&) = delete;

    // Replaces the buffers with cleared ones of this sample count and size.
    void Create(int samples, int width, int height, StateCache& state);
    void Release(StateCache& state);
    bool IsCreated() const { return framebuffer != 0; }
    unsigned Framebuffer() const { return framebuffer; }
    int AskedSamples() const { return askedSamples; }
    // What the GPU made of the request: it may round a sample count up.
    int Samples() const { return samples; }

    // Copies the averaged colour into destination (same size), then drops the samples so a
    // tiler need not store them.
    void Resolve(unsigned destination, StateCache& state);

private:
    void Delete();

    unsigned framebuffer = 0;
    unsigned color = 0;
    unsigned depth = 0;
    int askedSamples = 0;
    int samples = 0;
    int width = 0;
    int height = 0;
};

}  // namespace lumo::gfx::detail
