/*
 * Reads the Caps, Num and Scroll Lock indicators through the X keyboard extension on an xcb
 * display. Builds without X11, other platforms and a missing display all leave every lock off.
 */
#include "framework/lock_keys.h"

#include <QGuiApplication>

#ifdef NUV_HAVE_X11
#include <QtGui/qguiapplication_platform.h>
// After every Qt header: X11 defines macros that Qt's headers would trip over.
#include <X11/XKBlib.h>
#endif

namespace fw {

LockKeys CurrentLockKeys() {
    LockKeys locks;
#ifdef NUV_HAVE_X11
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return locks;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return locks;
    auto named = [display](const char* name) {
        // With only_if_exists set to True, a name the server does not know gives None and reads as
        // off; no atom is created for it.
        Atom atom = XInternAtom(display, name, True);
        Bool on = False;
        if (atom != None) XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr);
        return on == True;
    };
    locks.caps = named("Caps Lock");
    locks.num = named("Num Lock");
    locks.scroll = named("Scroll Lock");
#endif
    return locks;
}

}  // namespace fw
