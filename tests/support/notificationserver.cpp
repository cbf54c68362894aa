/*
 * Plays the desktop's notification service on the session bus. The constructor opens a connection,
 * exports the object and claims the service name; from then on Notify records each call and, as
 * answers says, returns an id, keeps the call for answerHeld or sends an error. Ids come from
 * m_next, which moves on only when one is given out.
 */
#include "support/notificationserver.h"

#include <QCoreApplication>
#include <utility>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ServicePath = QStringLiteral("/org/freedesktop/Notifications");
// Makes each connection name new, since connectToBus hands back the existing connection for a name
// already in use.
int servers = 0;

}  // namespace

NotificationServer::NotificationServer()
    : m_name(QStringLiteral("notification-server-%1").arg(++servers)),
      m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name)) {
  // Exported before the name is claimed, so that whoever finds the name finds the object too.
  m_bus.registerObject(ServicePath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
  m_registered = m_bus.registerService(ServiceName);
}

NotificationServer::~NotificationServer() {
  m_bus.unregisterService(ServiceName);
  m_bus.unregisterObject(ServicePath);
  QDBusConnection::disconnectFromBus(m_name);
}

void NotificationServer::answerHeld() {
  for (const QDBusMessage &call : std::exchange(m_held, {}))
    m_bus.send(call.createReply(QVariant::fromValue(m_next++)));
}

uint NotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                const QString &summary, const QString &body, const QStringList &actions,
                                const QVariantMap &hints, int expire_timeout) {
  // A held call gets its number only in answerHeld, so it is foreseen here: with m_next at 41 and
  // two calls held, the third will be 43. This holds as long as no call is answered at once while
  // others wait.
  const uint id = answers == Answers::Later ? m_next + uint(m_held.size()) : m_next;
  notices.append({app_name, app_icon, summary, body, replaces_id, actions, hints, expire_timeout, id});
  log << QStringLiteral("notify %1").arg(id);
  if (answers == Answers::Refuse) {
    sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.Refused"), QStringLiteral("not now"));
    return 0;
  }
  if (answers == Answers::Later) {
    // With the reply delayed, Qt does not send the 0 returned below; answerHeld replies to the
    // kept message instead.
    setDelayedReply(true);
    m_held << message();
    return 0;
  }
  return m_next++;
}

void NotificationServer::CloseNotification(uint id) {
  log << QStringLiteral("close %1").arg(id);
  emit NotificationClosed(id, 3);  // closed by a call
}

QString NotificationServer::GetServerInformation(QString &vendor, QString &version, QString &protocolVersion) {
  vendor = QStringLiteral("Norvane tests");
  version = QStringLiteral("1");
  protocolVersion = QStringLiteral("1.2");
  return QStringLiteral("test server");
}

void settleBus() {
  QDBusConnection::sessionBus().call(
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}
