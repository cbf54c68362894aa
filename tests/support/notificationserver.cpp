#include "support/notificationserver.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusVariant>
#include <utility>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ServicePath = QStringLiteral("/org/freedesktop/Notifications");
// Makes each connection name new, since connectToBus hands back the existing connection for a name
// already in use.
int servers = 0;

void collect(const QVariant &value, QStringList &values);

// What a value the bus left marshalled holds, element by element.
void collect(const QDBusArgument &argument, QStringList &values) {
  switch (argument.currentType()) {
    case QDBusArgument::ArrayType:
      argument.beginArray();
      while (!argument.atEnd()) collect(argument.asVariant(), values);
      argument.endArray();
      break;
    case QDBusArgument::StructureType:
      argument.beginStructure();
      while (!argument.atEnd()) collect(argument.asVariant(), values);
      argument.endStructure();
      break;
    case QDBusArgument::MapType:
      argument.beginMap();
      while (!argument.atEnd()) {
        argument.beginMapEntry();
        collect(argument.asVariant(), values);
        collect(argument.asVariant(), values);
        argument.endMapEntry();
      }
      argument.endMap();
      break;
    default: collect(argument.asVariant(), values);
  }
}

void collect(const QVariant &value, QStringList &values) {
  if (value.metaType() == QMetaType::fromType<QDBusArgument>())
    collect(qvariant_cast<QDBusArgument>(value), values);
  else if (value.metaType() == QMetaType::fromType<QDBusVariant>())
    collect(qvariant_cast<QDBusVariant>(value).variant(), values);
  else if (value.metaType() == QMetaType::fromType<QStringList>())
    values << value.toStringList();
  else
    values << value.toString();
}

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

void NotificationServer::record() {
  Call call{message().member(), {}};
  for (const QVariant &argument : message().arguments()) collect(argument, call.values);
  calls << call;
}

QStringList NotificationServer::GetCapabilities() {
  record();
  return capabilities;
}

uint NotificationServer::Notify(const QString &app_name, uint replaces_id, const QString &app_icon,
                                const QString &summary, const QString &body, const QStringList &actions,
                                const QVariantMap &hints, int expire_timeout) {
  record();
  const uint id = answers == Answers::Later ? m_next + uint(m_held.size()) : m_next;
  notices.append({app_name, app_icon, summary, body, replaces_id, actions, hints, expire_timeout, id});
  log << QStringLiteral("notify %1").arg(id);
  if (answers == Answers::Refuse) {
    sendErrorReply(QStringLiteral("org.freedesktop.Notifications.Error.Refused"), QStringLiteral("not now"));
    return 0;
  }
  if (answers == Answers::Later) {
    setDelayedReply(true);
    m_held << message();
    return 0;
  }
  return m_next++;
}

void NotificationServer::CloseNotification(uint id) {
  record();
  log << QStringLiteral("close %1").arg(id);
  emit NotificationClosed(id, 3);  // closed by a call
}

QString NotificationServer::GetServerInformation(QString &vendor, QString &version, QString &protocolVersion) {
  record();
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
