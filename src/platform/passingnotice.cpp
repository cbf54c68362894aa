#include "platform/passingnotice.h"

#include <QDBusConnection>
#include <QDBusReply>
#include <QVariantMap>

#include "platform/notificationservice.h"

namespace passingnotice {

namespace {

// A service that does not answer in this time will not: the program ends.
constexpr int AnswerMilliseconds = 3000;

}  // namespace

void tell(const QString &summary, const QString &body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  NotificationService service(bus, nullptr);
  service.setTimeout(AnswerMilliseconds);
  // A path may hold "<" or "&": escaped for a service that reads markup.
  const QDBusReply<QStringList> capabilities = service.call(QStringLiteral("GetCapabilities"));
  if (!capabilities.isValid()) return;
  const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
  QVariantMap hints;
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));  // normal
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("norvane"));
  // -1: as long as the desktop shows its notices.
  service.call(QStringLiteral("Notify"), QStringLiteral("Norvane"), uint(0), QStringLiteral("norvane"), summary,
               markup ? body.toHtmlEscaped() : body, QStringList(), hints, int(-1));
}

}  // namespace passingnotice
