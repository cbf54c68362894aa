#include "widgets/announcer.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>

namespace {

// The status line: a read-only line of text that says it has the focus, as
// a screen reader reads what has the focus. Its parent's accessible object
// lists it as its one child.
class StatusLine : public QAccessibleInterface {
 public:
  StatusLine(Announcer *host, QString text) : m_host(host), m_text(std::move(text)) {}
  bool isValid() const override { return !m_host.isNull(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_host ? m_host->window()->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_host.data()); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? m_text : QString(); }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.focused = !m_host.isNull() && m_host->statusObject() == this && m_host->statusHasFocus();
    s.readOnly = true;
    return s;
  }

 private:
  QPointer<Announcer> m_host;
  QString m_text;
};

// The announcer's own object: a pane whose one child is the status line now.
class AnnouncerPane : public QAccessibleWidget {
 public:
  explicit AnnouncerPane(Announcer *announcer) : QAccessibleWidget(announcer, QAccessible::Pane) {}
  int childCount() const override { return announcer()->statusObject() ? 1 : 0; }
  QAccessibleInterface *child(int index) const override { return index == 0 ? announcer()->statusObject() : nullptr; }
  int indexOfChild(const QAccessibleInterface *child) const override {
    return child && child == announcer()->statusObject() ? 0 : -1;
  }

 private:
  Announcer *announcer() const { return static_cast<Announcer *>(widget()); }
};

}  // namespace

QAccessibleInterface *Announcer::accessibleFactory(const QString &className, QObject *object) {
  if (className == QLatin1String(staticMetaObject.className()) && object->isWidgetType())
    return new AnnouncerPane(static_cast<Announcer *>(object));
  return nullptr;
}

Announcer::Announcer(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
  connect(qApp, &QApplication::focusChanged, this, &Announcer::focusChanged);
}

Announcer::~Announcer() {
  restore();
  if (m_status) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_status));
}

void Announcer::tell(const QString &text) {
  if (text.isEmpty()) return;
  m_told = text;
  describe(window()->focusWidget(), text);
  const bool waiting = !m_pending.isEmpty();
  m_pending = text;
  if (!waiting) QTimer::singleShot(0, this, &Announcer::settle);
}

void Announcer::describe(QWidget *control, const QString &text) {
  if (control != m_described) {
    restore();
    if (!control) return;
    m_described = control;
    m_ownDescription = control->accessibleDescription();
  }
  control->setAccessibleDescription(text);
}

void Announcer::restore() {
  if (m_described) m_described->setAccessibleDescription(m_ownDescription);
  m_described = nullptr;
  m_ownDescription.clear();
}

void Announcer::focusChanged(QWidget *old, QWidget *now) {
  m_statusHasFocus = false;
  if (!m_pending.isEmpty()) {
    // Still to be read: while a box or a menu has the focus the text waits;
    // when the focus comes to a control of this window, Qt tells the reader of
    // it right after this, and the text goes with it.
    if (!now || now->window() != window()) return;
    describe(now, m_pending);
    m_pending.clear();
    return;
  }
  // Read: the control keeps the text no longer than the focus, so that it is
  // not read again when the focus comes back to it.
  if (old && old == m_described) restore();
}

void Announcer::settle() {
  if (m_pending.isEmpty()) return;
  // While a box, a prompt or a menu is open the text waits for the focus to
  // come back to the window.
  const QWidget *focus = QApplication::focusWidget();
  if (!window()->isActiveWindow() || QApplication::activeModalWidget() || QApplication::activePopupWidget() || !focus ||
      focus->window() != window())
    return;
  // The focus stays where it is: the status line says it, and the control
  // has no more need of it.
  showStatus(m_pending);
  m_pending.clear();
  restore();
}

void Announcer::showStatus(const QString &text) {
  QAccessibleInterface *const before = m_status;
  m_status = new StatusLine(this, text);
  m_statusHasFocus = true;
  QAccessible::registerAccessibleInterface(m_status);
  QAccessibleEvent focus(m_status, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
  if (before) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(before));
}
