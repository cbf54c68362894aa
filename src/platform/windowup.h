#pragma once

class QWidget;

// Whether window is where the user sees it, once it has been asked to come
// forward. A window never shown has nothing to bring up and counts as up.
// Otherwise it is up when it is not minimised and this program has the
// desktop's focus, in the window or in a box of its own over it: a Wayland
// compositor, and a window manager that prevents focus stealing, may leave
// a window behind others whatever it asked.
bool windowIsUp(const QWidget &window);
