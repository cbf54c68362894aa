#pragma once

#include <QDBusAbstractInterface>

// The desktop's notification service on a bus, as DesktopNotifier calls it.
// Qt D-Bus relays the service's signal to the Qt signal of the same name.
class NotificationService : public QDBusAbstractInterface {
  Q_OBJECT

 public:
  NotificationService(const QDBusConnection &bus, QObject *parent)
      : QDBusAbstractInterface(QStringLiteral("org.freedesktop.Notifications"),
                               QStringLiteral("/org/freedesktop/Notifications"), "org.freedesktop.Notifications", bus,
                               parent) {}

 signals:
  // The user took the action named key of notification id.
  void ActionInvoked(uint id, const QString &key);
  // Sent just before ActionInvoked by a service that lets the program come
  // forward: the token to activate its window with (see activationtoken.h).
  void ActivationToken(uint id, const QString &activationToken);
};
