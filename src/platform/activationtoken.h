#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QWidget;

// The token by which the desktop lets a program bring its window forward:
// a Wayland compositor raises a window only for a request that carries one
// (xdg-activation). A launcher hands it to the program it starts
// (XDG_ACTIVATION_TOKEN, or DESKTOP_STARTUP_ID from an X11 launcher), a
// notification service to the program whose notice was clicked.
namespace activationtoken {

// The longest token taken; the ones desktops make are far shorter.
constexpr qsizetype MaxLength = 256;

// Whether token may be passed on: 1 to MaxLength printable ASCII characters,
// no space, so that it goes in a line of its own and in the environment.
bool usable(QByteArrayView token);

// The token this start was given: XDG_ACTIVATION_TOKEN, else DESKTOP_STARTUP_ID;
// empty when neither is set or usable. Read before the application is made:
// Qt's X11 platform takes DESKTOP_STARTUP_ID out of the environment as it connects.
QByteArray fromEnvironment();

// Asks for window to be activated, with token where the window system takes
// one. Under Wayland Qt's shell reads XDG_ACTIVATION_TOKEN as it asks
// (QWaylandXdgSurface::requestActivate): the token is set just for that
// request and taken out again, used or not, so that no later request and no
// child process gets a token spent already. Elsewhere the token is not used:
// Qt's X11 platform takes a startup id only as the program starts, or
// through its private native interface.
void activate(QWidget &window, const QByteArray &token);

}  // namespace activationtoken
