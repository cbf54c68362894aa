#include "platform/desktopnotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

#include "platform/activationtoken.h"
#include "platform/notificationservice.h"

namespace {

// The key of the action a click on the notification takes.
const QString DefaultAction = QStringLiteral("default");
constexpr int AnswerMilliseconds = 5000;

}  // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : QObject(parent) {
  // Reached now, as the program starts: an alarm must not wait for the bus.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    m_capabilitiesKnown = true;
    return;
  }
  m_service = new NotificationService(bus, this);
  // A service that does not answer in this time will not: the program need not wait longer as it ends.
  m_service->setTimeout(AnswerMilliseconds);
  connect(m_service, &NotificationService::ActionInvoked, this, &DesktopNotifier::actionInvoked);
  connect(m_service, &NotificationService::ActivationToken, this, &DesktopNotifier::activationToken);
  askCapabilities();
}

DesktopNotifier::~DesktopNotifier() {
  if (!m_service) return;
  // A notice left on the desktop would tell of an alarm nobody is there to answer.
  withdraw();
  // Waiting hands each answer to its handler at once: a notice answered only
  // now is closed by it, and an answered close leaves the list.
  if (m_notifying) m_notifying->waitForFinished();
  for (QDBusPendingCallWatcher *call : QList(m_closing)) call->waitForFinished();
}

void DesktopNotifier::askCapabilities() {
  // Whether a body is read as markup, so that a memo's "<" stays a "<".
  auto *call = new QDBusPendingCallWatcher(m_service->asyncCall(QStringLiteral("GetCapabilities")), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
    const QDBusPendingReply<QStringList> reply = *call;
    if (!reply.isError()) m_markup = reply.value().contains(QStringLiteral("body-markup"));
    m_capabilitiesKnown = true;
    call->deleteLater();
  });
}

void DesktopNotifier::notify(const QString &summary, const QString &body, Activated activated) {
  withdraw();
  if (!m_service) return;
  const quint64 serial = ++m_serial;
  m_showing = true;
  m_activated = std::move(activated);
  QVariantMap hints;
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(2)));  // critical
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("norvane"));
  // Most services read markup; until this one has said, the body is written
  // for one that does, and it is asked again below (it may have started since).
  const QString text = m_markup.value_or(true) ? body.toHtmlEscaped() : body;
  // Shown until it is taken back: a critical notice does not expire.
  const QDBusPendingCall call = m_service->asyncCall(
      QStringLiteral("Notify"), QStringLiteral("Norvane"), uint(0), QStringLiteral("norvane"), summary, text,
      QStringList{DefaultAction, QCoreApplication::translate("DesktopNotifier", "Show")}, hints, int(0));
  auto *watcher = new QDBusPendingCallWatcher(call, this);
  m_notifying = watcher;
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, serial](QDBusPendingCallWatcher *call) {
    if (call == m_notifying) m_notifying = nullptr;
    const QDBusPendingReply<uint> reply = *call;
    if (!reply.isError()) answered(serial, reply.value());
    call->deleteLater();
  });
  if (!m_markup) askCapabilities();
}

void DesktopNotifier::answered(quint64 serial, uint id) {
  // Taken back, or replaced, before the service said its number: it goes now.
  if (serial != m_serial || !m_showing) {
    close(id);
    return;
  }
  m_id = id;
}

void DesktopNotifier::withdraw() {
  m_activated = nullptr;
  m_token.clear();
  if (!m_showing) return;
  m_showing = false;
  if (m_id != 0) close(m_id);
  m_id = 0;
}

void DesktopNotifier::close(uint id) {
  // Not waited for: a service that has closed it already may answer with an error.
  auto *call = new QDBusPendingCallWatcher(m_service->asyncCall(QStringLiteral("CloseNotification"), id), this);
  m_closing << call;
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
    m_closing.removeOne(call);
    call->deleteLater();
  });
}

void DesktopNotifier::activationToken(uint id, const QString &token) {
  // Like the action, it reaches every program on the bus: only this notification's is kept.
  if (!m_showing || id != m_id || id == 0) return;
  const QByteArray bytes = token.toUtf8();
  m_token = activationtoken::usable(bytes) ? bytes : QByteArray();
}

void DesktopNotifier::actionInvoked(uint id, const QString &action) {
  // The signal reaches every program on the bus; only this notification's default action counts.
  if (!m_showing || id != m_id || id == 0) return;
  // A token is for the action it came just before, taken or not.
  const QByteArray token = std::exchange(m_token, {});
  if (action != DefaultAction || !m_activated) return;
  const Activated activated = m_activated;
  activated(token);
}
