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
};
