// lumo_close_window NAME: asks every top-level window named NAME to close, as a window manager's
// close button does (WM_DELETE_WINDOW); exits 1 when no window has that name. Xvfb has no window
// manager, and destroying the window instead would kill the player's X connection.
#include <X11/Xlib.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int asked = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        if (!XFetchName(display, children[i], &name) || !name) continue;
        if (std::strcmp(name, argv[1]) == 0) {
            XEvent close{};
            close.xclient.type = ClientMessage;
            close.xclient.window = children[i];
            close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            close.xclient.format = 32;
            close.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            close.xclient.data.l[1] = CurrentTime;
            XSendEvent(display, children[i], False, NoEventMask, &close);
            ++asked;
        }
        XFree(name);
    }
    if (children) XFree(children);
    XCloseDisplay(display);
    return asked > 0 ? 0 : 1;
}
