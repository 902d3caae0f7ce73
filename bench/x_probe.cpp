/*
 * Finds, reads and drives another process's window over one Xlib connection. Open has to succeed
 * first, because the other calls use display_ without checking it. FindWindowOf turns a pid into a
 * window id, which the pixel readers and the input senders then take. A window can vanish between
 * two requests, so a failed read comes back as nullopt or false and the caller can simply poll
 * again.
 */
#include "x_probe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>
#include <vector>

namespace bench {
namespace {

// Windows come and go under the probe (a window read as it closes, one not yet viewable): a
// failed request is an empty answer, not the end of the program.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

} // namespace

XProbe::~XProbe() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool XProbe::Open(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) {
        return false;
    }
    // Xlib's default handler ends the process on an error such as BadWindow. The handler is
    // process-wide, so it covers other Xlib connections in this process too.
    XSetErrorHandler(IgnoreError);
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    return XTestQueryExtension(display_, &event_base, &error_base, &major, &minor) != 0;
}

std::optional<unsigned long> XProbe::FindWindowOf(pid_t pid) const {
    // True asks for the atom only if it exists: None means no client has created it, so no window
    // can carry the property yet.
    const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", True);
    if (pid_atom == None) {
        return std::nullopt;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return std::nullopt;
    }
    std::optional<unsigned long> found;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data) == Success &&
            data != nullptr) {
            // Xlib returns format 32 items as C longs, 8 bytes each on 64-bit Linux, hence the
            // cast to unsigned long.
            if (items == 1 && format == 32 &&
                *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid)) {
                XWindowAttributes attributes;
                // The window may have closed since XQueryTree listed it; the request then returns
                // 0 and the search goes on.
                if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = children[i];
                }
            }
            XFree(data);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

std::optional<unsigned long> XProbe::WaitWindowOf(pid_t pid,
                                                  std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (const std::optional<unsigned long> window = FindWindowOf(pid)) {
            return window;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::nullopt;
}

std::optional<uint32_t> XProbe::Pixel(unsigned long window, int x, int y) const {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    // Only the low 24 bits count, so a pixel 0xFF0000AA compares equal to 0x0000AA.
    const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixel;
}

// One request fetches the whole rectangle, and the scan stops at the first differing pixel. A
// failed read gives false, the same answer as no difference.
bool XProbe::AnyPixelNot(unsigned long window, PixelRect rect, uint32_t colour) const {
    XImage* image = XGetImage(display_, window, rect.x, rect.y, static_cast<unsigned>(rect.w),
                              static_cast<unsigned>(rect.h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool differs = false;
    for (int y = 0; y < rect.h && !differs; ++y) {
        for (int x = 0; x < rect.w && !differs; ++x) {
            differs = (XGetPixel(image, x, y) & 0xFFFFFFu) != colour;
        }
    }
    XDestroyImage(image);
    return differs;
}

void XProbe::Focus(unsigned long window) const {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display_, window, &attributes) != 0) {
        XWarpPointer(display_, None, window, 0, 0, 0, 0, attributes.width / 2,
                     attributes.height / 2);
    }
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus change, so that keys sent next find it in
    // place.
    XSync(display_, False);
}

void XProbe::Key(char c, bool press) const {
    const char name[2] = {c, '\0'};
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XFlush(display_);
}

void XProbe::Click(unsigned long window, int x, int y) const {
    XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
    // A fake button event lands wherever the pointer is, so the move must be done before the
    // press.
    XSync(display_, False);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

} // namespace bench
