#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>

// Tells a screen reader what a user's command changed where nothing else
// would. Qt 6.4 sends a changed name or description to AT-SPI without the new
// text, so Orca 43 reads a control again only when the focus comes to it.
// What is told therefore goes with the next thing the reader reads:
// - While a box, a prompt or a menu is open, it waits in the accessible
//   description of the control the window gives the focus back to, and is
//   read with that control when the focus comes to it; the control keeps it
//   until it loses the focus again.
// - When the focus stays where it is, this hidden widget's status line takes
//   the accessible focus with the text: a new accessible object each time,
//   so that the reader never takes it for the one it has just read. The
//   keyboard focus does not move; the next focus change moves the reader on.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget *parent);
  ~Announcer() override;

  // Makes the announcer's accessible object (widgets/accessiblecontrols.h installs it).
  static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

  // Tells text, in place of anything told before and not yet read.
  void tell(const QString &text);

  // The text told last, however it went.
  QString told() const { return m_told; }
  // The status line's accessible object, a child of this widget's; null before the first.
  QAccessibleInterface *statusObject() const { return m_status; }
  // Whether the status line has the accessible focus: from its showing to the next focus change.
  bool statusHasFocus() const { return m_statusHasFocus; }

 private:
  void settle();
  void describe(QWidget *control, const QString &text);
  void restore();
  void focusChanged(QWidget *old, QWidget *now);
  void showStatus(const QString &text);

  QString m_told;
  QString m_pending;              // told, and not yet read with a focus or the status line
  QPointer<QWidget> m_described;  // the control whose description holds the text told
  QString m_ownDescription;       // its description before
  QAccessibleInterface *m_status = nullptr;
  bool m_statusHasFocus = false;
};
