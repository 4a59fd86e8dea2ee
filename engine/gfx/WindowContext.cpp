#include "engine/gfx/WindowContext.h"

#include <SDL2/SDL.h>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

[[noreturn]] void FailSDL(const char* call) {
    Fail(std::string(call) + " failed: " + SDL_GetError() + " (GLES 3.2 window)");
}

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

Key ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

void OnWindowEvent(const SDL_WindowEvent& event, WindowEvents& events) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: events.focusGained = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: events.focusLost = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: events.minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED: events.restored = true; break;
        default: break;
    }
}

}  // namespace

WindowContext::WindowContext(int width, int height, const std::string& title) {
    try {
        Open(width, height, title);
    } catch (...) {
        Close();
        throw;
    }
}

void WindowContext::Open(int width, int height, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailSDL("SDL_InitSubSystem");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) FailSDL("SDL_CreateWindow");
    glContext = SDL_GL_CreateContext(Window(window));
    if (!glContext) FailSDL("SDL_GL_CreateContext");
    if (SDL_GL_MakeCurrent(Window(window), glContext) != 0) FailSDL("SDL_GL_MakeCurrent");
    CheckScreenSize(width, height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(Window(window), &drawableWidth, &drawableHeight);
    StartDriver(0, drawableWidth, drawableHeight);
}

WindowContext::~WindowContext() { Close(); }

void WindowContext::Close() {
    ReleaseKeptFrame();
    StopDriver();
    if (glContext) SDL_GL_DeleteContext(glContext);
    if (window) SDL_DestroyWindow(Window(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowContext::PresentSurface() {
    if (keepFrames) {
        detail::StateCache& state = detail::Driver::Get().state;
        state.BindFramebuffer(keptFramebuffer);
        state.BindReadFramebuffer(0);
        state.SetColorMask(ColorMask::RGBA);
        const int width = ScreenWidth();
        const int height = ScreenHeight();
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    SDL_GL_SwapWindow(Window(window));
}

void WindowContext::KeepPresentedFrames(bool keep) {
    if (keep == keepFrames) return;
    keepFrames = keep;
    if (!keep) {
        ReleaseKeptFrame();
        return;
    }
    detail::StateCache& state = detail::Driver::Get().state;
    detail::ClearGLErrors();
    glGenRenderbuffers(1, &keptColor);
    glBindRenderbuffer(GL_RENDERBUFFER, keptColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, ScreenWidth(), ScreenHeight());
    glGenFramebuffers(1, &keptFramebuffer);
    state.BindFramebuffer(keptFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor);
    detail::CheckGL("glRenderbufferStorage", "kept window frame");
}

void WindowContext::ReleaseKeptFrame() {
    if (keptFramebuffer == 0) return;
    if (detail::Driver* driver = detail::Driver::Current())
        driver->state.ForgetFramebuffer(keptFramebuffer);
    glDeleteFramebuffers(1, &keptFramebuffer);
    glDeleteRenderbuffers(1, &keptColor);
    keptFramebuffer = keptColor = 0;
}

unsigned WindowContext::PresentedFramebuffer() const {
    LUMO_CHECK(keepFrames, "the window keeps no presented frame: call KeepPresentedFrames(true)");
    return keptFramebuffer;
}

void WindowContext::PollEvents(WindowEvents& events) {
    events.BeginPoll();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: events.quitRequested = true; break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window, events);
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.repeat == 0 && events.keyEventCount < MAX_KEY_EVENTS)
                    events.keyEvents[events.keyEventCount++] = {ToKey(event.key.keysym.sym),
                                                                event.key.keysym.sym,
                                                                event.type == SDL_KEYDOWN};
                break;
            case SDL_MOUSEMOTION:
                events.mouseX = event.motion.x;
                events.mouseY = event.motion.y;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    events.mouseLeftDown = event.type == SDL_MOUSEBUTTONDOWN;
                    events.mouseLeftPressed |= events.mouseLeftDown;
                }
                break;
            default: break;
        }
    }
}

void WindowContext::SetSwapInterval(int interval) {
    if (SDL_GL_SetSwapInterval(interval) != 0)
        Log::Error(std::string("SDL_GL_SetSwapInterval(") + std::to_string(interval) +
                   ") failed: " + SDL_GetError());
}

void WindowContext::ApplyResolution(const Resolution& resolution) {
    if (resolution.fullscreen) {
        // Without a window manager the fullscreen state is only a hint: size the window to the
        // display as well, so the drawable really grows.
        const int display = SDL_GetWindowDisplayIndex(Window(window));
        // The mode a real fullscreen switch would take; desktop fullscreen keeps the display's,
        // so this only matters where the platform honours it.
        const SDL_DisplayMode wanted{0, resolution.width, resolution.height, resolution.refreshRate,
                                     nullptr};
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest))
            SDL_SetWindowDisplayMode(Window(window), &closest);
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            SDL_SetWindowPosition(Window(window), 0, 0);
            SDL_SetWindowSize(Window(window), desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(Window(window), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(Window(window), 0);
        SDL_SetWindowSize(Window(window), resolution.width, resolution.height);
    }
    UpdateScreenSize();
}

void WindowContext::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(Window(window), &width, &height);
    if (width == ScreenWidth() && height == ScreenHeight()) return;
    SetScreen(0, width, height);
    if (keepFrames) {
        KeepPresentedFrames(false);
        KeepPresentedFrames(true);
    }
}

}  // namespace lumo::gfx
