#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The desktop's notifications, through the notification service of the
// session bus (org.freedesktop.Notifications): one at a time, sent without
// waiting for the desktop's answer, taken back on request. Without a bus or
// a service, or when the service refuses, nothing happens and nothing is said.
class NotificationService;
class QDBusPendingCallWatcher;

class DesktopNotifier : public QObject {
  Q_OBJECT

 public:
  explicit DesktopNotifier(QObject *parent = nullptr);
  // Takes a notification still showing back, and waits for the service to
  // have it: with the event loop gone, nothing would send it later.
  ~DesktopNotifier() override;

  // What the default action runs: with the activation token the service sent
  // for it, or an empty one from a service that sends none.
  using Activated = std::function<void(const QByteArray &activationToken)>;

  // A critical notification of summary (plain text) and body (plain text,
  // lines broken by \n) with the program's icon, in place of any before it;
  // activated runs when the user takes its default action.
  void notify(const QString &summary, const QString &body, Activated activated);
  // Takes the notification back: at once, or as soon as the desktop has said
  // which it is.
  void withdraw();

  // The service has said what it reads, or there is none to ask: a notice is
  // written for it from now on (before, for one that reads markup).
  bool capabilitiesKnown() const { return m_capabilitiesKnown; }

 private:
  void askCapabilities();
  void answered(quint64 serial, uint id);
  void close(uint id);
  void actionInvoked(uint id, const QString &action);
  void activationToken(uint id, const QString &token);

  NotificationService *m_service = nullptr;  // null without a bus
  bool m_capabilitiesKnown = false;
  std::optional<bool> m_markup;  // whether the service reads markup in a body; unknown until it says
  quint64 m_serial = 0;          // the notification last sent, counted from 1; an answer names the one it is for
  bool m_showing = false;        // the notification last sent has not been taken back
  uint m_id = 0;                 // the service's number for it, once it has answered
  QDBusPendingCallWatcher *m_notifying = nullptr;  // the Notify of the notification last sent, until answered
  QList<QDBusPendingCallWatcher *> m_closing;      // CloseNotification calls not yet answered
  Activated m_activated;
  QByteArray m_token;  // the service's activation token for the notification showing, until its action is taken
};
