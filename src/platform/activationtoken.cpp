#include "platform/activationtoken.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

namespace activationtoken {

namespace {

constexpr char WaylandVariable[] = "XDG_ACTIVATION_TOKEN";
constexpr char X11Variable[] = "DESKTOP_STARTUP_ID";

}  // namespace

bool usable(QByteArrayView token) {
  return !token.isEmpty() && token.size() <= MaxLength &&
         std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

QByteArray fromEnvironment() {
  for (const char *name : {WaylandVariable, X11Variable}) {
    QByteArray token = qgetenv(name);
    if (usable(token)) return token;
  }
  return {};
}

void activate(QWidget &window, const QByteArray &token) {
  const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
  if (!wayland || !usable(token)) {
    window.activateWindow();
    return;
  }
  qputenv(WaylandVariable, token);
  window.activateWindow();
  // Qt takes it out itself when the compositor has the activation protocol.
  qunsetenv(WaylandVariable);
}

}  // namespace activationtoken
