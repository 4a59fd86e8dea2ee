/*
 * Opens an SDL window with a GLES 3.2 context, starts the driver on it and translates SDL's events
 * into the engine's own. PollEvents drains the SDL queue into a WindowEvents, turning positions to
 * a bottom-left origin and merging touch moves and gyroscope readings on the way. PresentSurface
 * swaps the buffers and, if asked to, first copies the picture into a framebuffer that can be read
 * later. That copy has the screen's size, so UpdateScreenSize rebuilds it when the drawable
 * changes. Close serves both the destructor and a failed opening.
 */
#include "engine/gfx/WindowContext.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"

namespace lumo::gfx {
namespace {

// Call it right after the failed SDL function: SDL_GetError reports the latest error, which a
// further SDL call may replace.
[[noreturn]] void FailSDL(const char* call) {
    Fail(std::string(call) + " failed: " + SDL_GetError() + " (GLES 3.2 window)");
}

SDL_Window* Window(void* window) { return static_cast<SDL_Window*>(window); }

KeyCode Offset(KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); }

// Letters and digits are mapped by distance, so KeyCode must list A to Z and Digit0 to Digit9
// without gaps: SDLK_c is 2 past SDLK_a and becomes A + 2. KeyCode::Count stands for a key without
// a mapping.
KeyCode ToKeyCode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return Offset(KeyCode::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return Offset(KeyCode::Digit0, code - SDLK_0);
    switch (code) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::Count;
    }
}

KeyCode ToKeyCode(const SDL_MouseButtonEvent& event) {
    switch (event.button) {
        case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
        default: return KeyCode::Count;
    }
}

// Unmapped keys are ignored, and once the array is full the later events of this poll are dropped.
void AddKeyEvent(KeyCode key, bool down, WindowEvents& events) {
    if (key != KeyCode::Count && events.keyEventCount < MAX_KEY_EVENTS)
        events.keyEvents[events.keyEventCount++] = {key, down};
}

// A finger's moves within one poll merge into its last move.
void AddTouchEvent(const TouchEvent& touch, WindowEvents& events) {
    // Searches backwards for the finger's latest event. After Down 1, Move 1, Move 2, a new move
    // of finger 1 passes over finger 2 and overwrites Move 1. If the latest event is a Down or Up
    // instead, the search stops and the move is appended, so it stays in order after that event.
    if (touch.kind == TouchEvent::Kind::Move) {
        for (int i = events.touchEventCount - 1; i >= 0; --i) {
            TouchEvent& earlier = events.touchEvents[i];
            if (earlier.fingerId != touch.fingerId) continue;
            if (earlier.kind != TouchEvent::Kind::Move) break;
            earlier.position = touch.position;
            return;
        }
    }
    if (events.touchEventCount < MAX_TOUCH_EVENTS)
        events.touchEvents[events.touchEventCount++] = touch;
}

// The first gyroscope among the sensors, or none.
SDL_Sensor* OpenGyro() {
    // SDL counts subsystem starts. When a gyroscope is returned the sensor subsystem stays up, and
    // Close ends it; when none opens, it is ended here.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_GYRO)
            if (SDL_Sensor* gyro = SDL_SensorOpen(i)) return gyro;
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return nullptr;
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

// The gyroscope reports angular velocity (radians a second about the device's axes); its turn
// over the time since the previous reading is that velocity's rotation.
void AddGyroTurn(const SDL_SensorEvent& reading, std::uint64_t& lastMicros, WindowEvents& events) {
    // The microsecond stamp is 0 where the sensor gives none; the event's own millisecond stamp
    // then serves, times 1000.
    const std::uint64_t micros =
        reading.timestamp_us ? reading.timestamp_us : std::uint64_t{reading.timestamp} * 1000;
    // The time is stored even if this reading is skipped below, so the next interval starts here.
    const std::uint64_t previous = std::exchange(lastMicros, micros);
    // The first reading has no interval to cover, and a repeated or earlier stamp would give a
    // zero or negative one.
    if (previous == 0 || micros <= previous) return;
    const glm::vec3 velocity(reading.data[0], reading.data[1], reading.data[2]);
    const float speed = glm::length(velocity);
    // A zero velocity has no axis, and the division below would yield NaN.
    if (speed == 0.0f) return;
    const float seconds = static_cast<float>(micros - previous) * 1e-6f;
    // At 2 radians a second over 10000 microseconds the angle is 2 * 0.01 = 0.02 radians.
    // Multiplying on the right applies each turn about the device's axes as already turned.
    events.gyroTurn = events.gyroTurn * glm::angleAxis(speed * seconds, velocity / speed);
}

}  // namespace

// The destructor does not run for an object whose constructor throws, so what Open had created by
// then is released here.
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
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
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
    // The driver needs the size in pixels of the drawable, which can differ from the window size
    // asked for.
    SDL_GL_GetDrawableSize(Window(window), &drawableWidth, &drawableHeight);
    StartDriver(0, drawableWidth, drawableHeight);
    // A device without a gyroscope leaves this null, which is no error: PollEvents reports it
    // through gyroAvailable.
    gyro = OpenGyro();
}

WindowContext::~WindowContext() { Close(); }

// Runs in reverse order of opening. The kept frame and the driver go first, while the GL context
// still exists, then the context, then its window. The null checks let it follow an Open that
// stopped halfway.
void WindowContext::Close() {
    if (gyro) {
        SDL_SensorClose(static_cast<SDL_Sensor*>(gyro));
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    ReleaseKeptFrame();
    StopDriver();
    if (glContext) SDL_GL_DeleteContext(glContext);
    if (window) SDL_DestroyWindow(Window(window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowContext::PresentSurface() {
    if (keepFrames) {
        // The copy comes before the swap, since the back buffer's content is undefined afterwards.
        // Framebuffer 0 is the window. The bindings go through the state cache so that its record
        // matches GL.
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

// Asking for the current setting does nothing, so a new size takes effect only by switching off
// and on again, as UpdateScreenSize does.
void WindowContext::KeepPresentedFrames(bool keep) {
    if (keep == keepFrames) return;
    keepFrames = keep;
    if (!keep) {
        ReleaseKeptFrame();
        return;
    }
    detail::StateCache& state = detail::Driver::Get().state;
    // Drops older errors, so that the check at the end reports on these calls alone.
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
    // Zero means that no frame is kept, so a repeated call does nothing.
    if (keptFramebuffer == 0) return;
    // GL may hand out a deleted name again. If the cache still took it for bound, it could skip
    // binding the new framebuffer.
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
    events.gyroAvailable = gyro != nullptr;
    // Read once, so the events of one poll share a size even if a resize arrives among them; the
    // next poll uses the new one.
    const float width = static_cast<float>(ScreenWidth());
    const float height = static_cast<float>(ScreenHeight());
    // Pixel rows count from 0: in a window 600 high, y = 0 becomes 599 and y = 599 becomes 0.
    const auto fromBottomLeft = [height](int x, int y) {
        return glm::vec2(static_cast<float>(x), height - 1.0f - static_cast<float>(y));
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: events.quitRequested = true; break;
            case SDL_WINDOWEVENT:
                OnWindowEvent(event.window, events);
                // SDL sends this event for size changes by the user and by the program alike.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is left out, so a held key gives a single down event.
                if (event.key.repeat == 0)
                    AddKeyEvent(ToKeyCode(event.key.keysym.sym), event.type == SDL_KEYDOWN, events);
                break;
            case SDL_MOUSEMOTION:
                events.pointer = fromBottomLeft(event.motion.x, event.motion.y);
                // Motion adds up over the poll, whereas the pointer keeps its last position. The
                // sign of y turns with the axis.
                events.pointerMotion += glm::vec2(event.motion.xrel, -event.motion.yrel);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                events.pointer = fromBottomLeft(event.button.x, event.button.y);
                AddKeyEvent(ToKeyCode(event.button), event.type == SDL_MOUSEBUTTONDOWN, events);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger positions are fractions of the window, from its top left.
                const TouchEvent::Kind kind = event.type == SDL_FINGERDOWN ? TouchEvent::Kind::Down
                                              : event.type == SDL_FINGERUP ? TouchEvent::Kind::Up
                                                                           : TouchEvent::Kind::Move;
                // A touch at y = 0.25 in a window 600 high lands at 0.75 * 600 = 450 from the
                // bottom.
                AddTouchEvent({event.tfinger.fingerId,
                               {event.tfinger.x * width, (1.0f - event.tfinger.y) * height},
                               kind},
                              events);
                break;
            }
            case SDL_SENSORUPDATE:
                // Readings of other sensors can arrive too; the instance id picks out the
                // gyroscope opened here.
                if (gyro &&
                    event.sensor.which == SDL_SensorGetInstanceID(static_cast<SDL_Sensor*>(gyro)))
                    AddGyroTurn(event.sensor, lastGyroMicros, events);
                break;
            default: break;
        }
    }
}

// An interval of 0 swaps at once, 1 waits for the vertical retrace and -1 asks for adaptive sync.
// A refusal is logged and the program carries on.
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
        // SDL returns null when no display mode is large enough; the window then keeps the mode it
        // had.
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest))
            SDL_SetWindowDisplayMode(Window(window), &closest);
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            SDL_SetWindowPosition(Window(window), 0, 0);
            SDL_SetWindowSize(Window(window), desktop.w, desktop.h);
        }
        SDL_SetWindowFullscreen(Window(window), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        // Fullscreen ends first, so that the size applies to the ordinary window.
        SDL_SetWindowFullscreen(Window(window), 0);
        SDL_SetWindowSize(Window(window), resolution.width, resolution.height);
    }
    // Takes up the new size now instead of at the next poll. The size event that follows finds it
    // unchanged and returns early.
    UpdateScreenSize();
}

void WindowContext::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(Window(window), &width, &height);
    if (width == ScreenWidth() && height == ScreenHeight()) return;
    // Must come before the kept frame is rebuilt, which takes its size from ScreenWidth and
    // ScreenHeight.
    SetScreen(0, width, height);
    if (keepFrames) {
        KeepPresentedFrames(false);
        KeepPresentedFrames(true);
    }
}

}  // namespace lumo::gfx
