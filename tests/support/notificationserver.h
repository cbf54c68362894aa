#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification service as a desktop runs one (org.freedesktop.Notifications),
// on a connection of its own to the test's session bus: it records what it is
// asked, in order, and answers as the test says. Its calls are handled in the
// thread that made it, from the event loop.
class NotificationServer : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Notice {
    QString app, icon, summary, body;
    uint replaces;
    QStringList actions;
    QVariantMap hints;
    int timeout;
    uint id;
  };
  enum class Answers { AtOnce, Later, Refuse };

  // A call as it came: its method and every value it carried, down into
  // lists, maps and variants, each written as text.
  struct Call {
    QString member;
    QStringList values;
  };

  QList<Notice> notices;
  QList<Call> calls;  // every call of the service's, in order
  QStringList log;    // "notify ID", "close ID", in order
  QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
  Answers answers = Answers::AtOnce;

  NotificationServer();
  ~NotificationServer() override;
  NotificationServer(const NotificationServer &) = delete;
  NotificationServer &operator=(const NotificationServer &) = delete;

  // The service's name is this server's.
  bool registered() const { return m_registered; }
  // The Notify calls held back, answered now.
  void answerHeld();
  // The user takes the action key of notification id; a service that lets
  // the program come forward sends activationToken just before.
  void invoke(uint id, const QString &key, const QString &activationToken = {}) {
    if (!activationToken.isEmpty()) emit ActivationToken(id, activationToken);
    emit ActionInvoked(id, key);
  }

 public slots:
  uint Notify(const QString &app_name, uint replaces_id, const QString &app_icon, const QString &summary,
              const QString &body, const QStringList &actions, const QVariantMap &hints, int expire_timeout);
  void CloseNotification(uint id);
  QStringList GetCapabilities();
  QString GetServerInformation(QString &vendor, QString &version, QString &protocolVersion);

 signals:
  void ActionInvoked(uint id, const QString &action_key);
  void ActivationToken(uint id, const QString &activation_token);
  void NotificationClosed(uint id, uint reason);

 private:
  QString m_name;
  QDBusConnection m_bus;
  bool m_registered = false;
  uint m_next = 41;  // not 0 nor 1, so that a number taken for granted shows
  QList<QDBusMessage> m_held;

  void record();
};

// Everything this process has sent on its session bus connection so far has
// been answered, and the answers have been handled: one call the bus itself
// answers comes back after every answer to the calls before it.
void settleBus();
