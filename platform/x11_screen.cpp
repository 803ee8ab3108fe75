/*
 * Wraps one Xlib connection, opened at construction and closed at destruction. Each method returns
 * an empty result when there is no display. Calls that touch a foreign window run under an
 * X11ErrorTrap, so a window that vanished mid-call is recorded as an error instead of ending the
 * program. Where a method checks trap.Failed(), it does so after its requests, and that call syncs
 * first. A result is trusted only once the server has replied without error.
 */
#include "platform/x11_screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "imagelib/masked_pixels.h"
#include "platform/x11_error_trap.h"

namespace {

Display* AsDisplay(void* display) { return static_cast<Display*>(display); }

// Reads at most 1024 32-bit units, that is 4096 bytes, from the start of the property; anything
// beyond is dropped, since after is never looked at. Returns nullopt when the request fails or no
// data came back, and also when the answer is not 8-bit items of an existing property.
std::optional<std::string> TextProperty(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count, &after,
                           &data) != Success ||
        data == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // For 8-bit items, count is the number of bytes, so the string takes exactly what came back,
    // with no terminator needed.
    if (format == 8 && actualType != None) text = std::string(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

}  // namespace

// A null name means the DISPLAY of the environment; on failure display_ stays null, which every
// method checks first.
X11Screen::X11Screen() : display_(XOpenDisplay(nullptr)) {}

X11Screen::~X11Screen() {
    if (display_ != nullptr) XCloseDisplay(AsDisplay(display_));
}

// 0 is the value the other methods take as no window.
ScreenWindow X11Screen::Root() const { return display_ ? DefaultRootWindow(AsDisplay(display_)) : 0; }

int32_t X11Screen::ScreenWidth() const {
    return display_ ? DisplayWidth(AsDisplay(display_), DefaultScreen(AsDisplay(display_))) : 0;
}

int32_t X11Screen::ScreenHeight() const {
    return display_ ? DisplayHeight(AsDisplay(display_), DefaultScreen(AsDisplay(display_))) : 0;
}

bool X11Screen::Exists(ScreenWindow window) {
    if (!display_ || window == 0) return false;
    X11ErrorTrap trap(AsDisplay(display_));
    XWindowAttributes attributes;
    // A window that has gone makes XGetWindowAttributes fail and raise BadWindow, which the trap
    // records, so both checks are needed.
    return XGetWindowAttributes(AsDisplay(display_), window, &attributes) != 0 && !trap.Failed();
}

bool X11Screen::Viewable(ScreenWindow window) {
    if (!display_ || window == 0) return false;
    X11ErrorTrap trap(AsDisplay(display_));
    XWindowAttributes attributes;
    return XGetWindowAttributes(AsDisplay(display_), window, &attributes) != 0 && !trap.Failed() &&
           attributes.map_state == IsViewable;
}

std::vector<ScreenWindow> X11Screen::ViewableChildren(ScreenWindow window) {
    std::vector<ScreenWindow> children;
    if (!display_ || window == 0) return children;
    Display* display = AsDisplay(display_);
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    {
        // The trap covers only the tree query. Each Viewable call below sets its own trap, so a
        // child that vanished after listing is simply left out, and the list already taken stays
        // valid.
        X11ErrorTrap trap(display);
        if (XQueryTree(display, window, &root, &parent, &list, &count) == 0 || trap.Failed()) {
            if (list) XFree(list);
            return children;
        }
    }
    // XQueryTree lists the bottommost child first.
    for (unsigned int i = count; i-- > 0;) {
        if (Viewable(list[i])) children.push_back(list[i]);
    }
    if (list) XFree(list);
    return children;
}

// Only viewable children count, so a window whose children are all unmapped has none.
bool X11Screen::HasChildren(ScreenWindow window) { return !ViewableChildren(window).empty(); }

std::string X11Screen::Title(ScreenWindow window) {
    if (!display_ || window == 0) return {};
    Display* display = AsDisplay(display_);
    X11ErrorTrap trap(display);
    // Passing False makes the server create the atoms if no program has yet, so the lookups below
    // always get a usable atom.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (std::optional<std::string> name = TextProperty(display, window, netName, utf8)) return *name;
    if (std::optional<std::string> name = TextProperty(display, window, XA_WM_NAME, AnyPropertyType)) return *name;
    return {};
}

std::string X11Screen::ClassName(ScreenWindow window) {
    if (!display_ || window == 0) return {};
    X11ErrorTrap trap(AsDisplay(display_));
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(AsDisplay(display_), window, &hint) != 0) {
        if (hint.res_class) name = hint.res_class;
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    return name;
}

// Climbs parent by parent until the parent is the root. For root R, frame F and client C, C's
// parent F is not the root, so the climb moves to F. F's parent is R, so F is returned. When a
// query fails, window itself comes back; the root returns at once.
ScreenWindow X11Screen::TopLevel(ScreenWindow window) {
    if (!display_) return 0;
    Display* display = AsDisplay(display_);
    const Window rootWindow = DefaultRootWindow(display);
    X11ErrorTrap trap(display);
    Window current = window;
    while (current != rootWindow) {
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &list, &count) == 0) return window;
        if (list) XFree(list);
        if (parent == rootWindow || parent == 0) return current;
        current = parent;
    }
    return current;
}

std::optional<ScreenWindowRect> X11Screen::Rect(ScreenWindow window, bool frame) {
    if (!display_ || window == 0) return std::nullopt;
    Display* display = AsDisplay(display_);
    X11ErrorTrap trap(display);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || trap.Failed()) return std::nullopt;
    int x = 0, y = 0;
    Window child = 0;
    // Gives the window's origin in root coordinates; width and height from the attributes then fix
    // the exclusive right and bottom edges.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    ScreenWindowRect rect{x, y, x + attributes.width, y + attributes.height};
    if (frame) {
        // Left, right, top and bottom widths of the window manager's frame.
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            // Format-32 items arrive from Xlib as longs, one per side. For a window at 100,50,
            // 640x480, with extents 2,2,24,2, the result is 98,26 to 742,532.
            if (format == 32 && count == 4) {
                const long* sides = reinterpret_cast<const long*>(data);
                rect.left -= static_cast<int32_t>(sides[0]);
                rect.right += static_cast<int32_t>(sides[1]);
                rect.top -= static_cast<int32_t>(sides[2]);
                rect.bottom += static_cast<int32_t>(sides[3]);
            }
            XFree(data);
        }
    }
    // Catches errors from the coordinate translation or the property read, as when the window
    // vanished between requests.
    if (trap.Failed()) return std::nullopt;
    return rect;
}

void X11Screen::Raise(ScreenWindow window) {
    if (!display_ || window == 0) return;
    Display* display = AsDisplay(display_);
    X11ErrorTrap trap(display);
    // Window managers raise through _NET_ACTIVE_WINDOW; without one the
    // window is raised directly.
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = active;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: honoured at once
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    // Sent in every case, so without a window manager the window still comes up. The trap's
    // destructor syncs, so errors from either request are caught here.
    XRaiseWindow(display, window);
}

void X11Screen::MapRaised(ScreenWindow window) {
    if (!display_ || window == 0) return;
    X11ErrorTrap trap(AsDisplay(display_));
    XMapRaised(AsDisplay(display_), window);
}

void X11Screen::Iconify(ScreenWindow window) {
    if (!display_ || window == 0) return;
    X11ErrorTrap trap(AsDisplay(display_));
    XIconifyWindow(AsDisplay(display_), window, DefaultScreen(AsDisplay(display_)));
}

void X11Screen::Sync() {
    if (display_) XSync(AsDisplay(display_), False);
}

namespace {

// Whether a program holds the selection a manager of the default screen
// takes: prefix and the screen's number make its name.
bool ScreenManagerRuns(Display* display, const char* prefix) {
    // On screen 0, "WM_S" becomes "WM_S0"; the manager owns the selection of that name.
    const std::string name = prefix + std::to_string(DefaultScreen(display));
    return XGetSelectionOwner(display, XInternAtom(display, name.c_str(), False)) != None;
}

}  // namespace

bool X11Screen::CompositorRuns() { return display_ && ScreenManagerRuns(AsDisplay(display_), "_NET_WM_CM_S"); }

bool X11Screen::WindowManagerRuns() { return display_ && ScreenManagerRuns(AsDisplay(display_), "WM_S"); }

PackedDib* X11Screen::Grab(const ScreenWindowRect& rect) {
    if (!display_) return nullptr;
    Display* display = AsDisplay(display_);
    // Clips to the screen. A rectangle of -10,-10 to 100,50 on 1920x1080 becomes 0,0 to 100,50, a
    // 100x50 grab. One wholly off screen leaves a width or height below 1 and returns nullptr
    // before any unsigned cast.
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, ScreenWidth());
    const int32_t bottom = std::min(rect.bottom, ScreenHeight());
    if (right - left < 1 || bottom - top < 1) return nullptr;
    X11ErrorTrap trap(display);
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr || trap.Failed()) {
        if (image) XDestroyImage(image);
        return nullptr;
    }
    // rows points into the XImage's own memory, so DibFromMaskedPixels must finish before
    // XDestroyImage frees it. The masks and byte order tell it where each channel sits in a pixel.
    MaskedPixelRows rows;
    rows.data = reinterpret_cast<const uint8_t*>(image->data);
    rows.width = image->width;
    rows.height = image->height;
    rows.bytesPerLine = image->bytes_per_line;
    rows.bitsPerPixel = image->bits_per_pixel;
    rows.redMask = static_cast<uint32_t>(image->red_mask);
    rows.greenMask = static_cast<uint32_t>(image->green_mask);
    rows.blueMask = static_cast<uint32_t>(image->blue_mask);
    rows.mostSignificantFirst = image->byte_order == MSBFirst;
    PackedDib* result = DibFromMaskedPixels(rows);
    XDestroyImage(image);
    return result;
}
