#include "platform/qtplatform.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/activationtoken.h"
#include "platform/cp1252validator.h"
#include "platform/maskedentry.h"
#include "platform/placedbox.h"
#include "platform/programicon.h"

namespace {

// The width a box needs for its whole title: window managers write it in the
// title-bar font, often bold, beside the window's icon and its buttons, each
// about as wide as the bar is high.
int titleWidth(const QString &title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int square = metrics.height() + 8;
  return metrics.horizontalAdvance(title) + 4 * square + 2 * metrics.height();
}

QMessageBox::StandardButton buttonFor(Platform::Answer answer) {
  switch (answer) {
    case Platform::Answer::OK: return QMessageBox::Ok;
    case Platform::Answer::Cancel: return QMessageBox::Cancel;
    case Platform::Answer::Yes: return QMessageBox::Yes;
    case Platform::Answer::No: return QMessageBox::No;
  }
  return QMessageBox::NoButton;
}

// An empty row of a box's layout that keeps the box wide enough for its title.
QSpacerItem *titleRow(const QString &title) {
  return new QSpacerItem(titleWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

}  // namespace

QWidget *QtPlatform::owner() const {
  if (QWidget *modal = QApplication::activeModalWidget()) return modal;
  return m_parent;
}

Platform::Answer QtPlatform::message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                     const BoxExtras &extras) {
  PlacedBox<QMessageBox> box(m_keepClear, owner());
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  switch (icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
  }
  // The escape button is what the window's close box and Escape answer:
  // Cancel where there is one, otherwise No, otherwise OK.
  switch (buttons) {
    case Buttons::OK:
      box.setStandardButtons(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case Buttons::OKCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // Enter gives the answer asked for, else the first of the box's buttons
  // (OK, or Yes), whatever order the desktop's theme puts them in: left to
  // the theme, GNOME's reversed order makes No or Cancel the answer.
  const Answer first = buttons == Buttons::OK || buttons == Buttons::OKCancel ? Answer::OK : Answer::Yes;
  box.setDefaultButton(buttonFor(extras.defaultAnswer.value_or(first)));
  box.setAccessibleDescription(extras.description);
  box.setWindowIcon(programIcon());
  // A message box sizes itself to its text and would cut a longer title; a
  // row as wide as the title widens it. Added last: setting the icon or the
  // buttons lays the box out anew.
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(titleRow(title), grid->rowCount(), 0, 1, grid->columnCount());
  box.exec();
  QAbstractButton *clicked = box.clickedButton();
  switch (clicked ? box.standardButton(clicked) : QMessageBox::NoButton) {
    case QMessageBox::Ok: return Answer::OK;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
  }
  // Closed some other way (reject()): the same as the escape button.
  return wayOut(buttons);
}

QString QtPlatform::input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                          int maxLength) {
  PlacedBox<QInputDialog> dialog(m_keepClear, owner());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setWindowIcon(programIcon());
  dialog.setLabelText(prompt);
  dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
  auto *edit = dialog.findChild<QLineEdit *>();
  // What is typed is stored or compared with stored text: only what the files
  // can hold. A password is kept out of the line edit altogether.
  const MaskedEntry *secret = masked ? MaskedEntry::install(edit, maxLength, defaultText) : nullptr;
  if (secret) {
    QObject::connect(secret, &MaskedEntry::refused, &dialog, [this] { beep(); });
  } else {
    dialog.setTextValue(defaultText);
    const Cp1252Validator *guard = Cp1252Validator::install(edit, maxLength);
    QObject::connect(guard, &Cp1252Validator::refused, &dialog, [this] { beep(); });
  }
  // The dialog sizes itself to its controls, like a message box, and lays
  // them out only as it opens: its question is made as wide as the title.
  if (auto *question = dialog.findChild<QLabel *>()) question->setMinimumWidth(titleWidth(title));
  if (dialog.exec() != QDialog::Accepted) return {};
  return secret ? secret->text() : dialog.textValue();
}

void QtPlatform::runModal(QDialog &dialog) { dialog.exec(); }

QString QtPlatform::saveFileName(const QString &title, const QString &suggested, const QString &filter) {
  return QFileDialog::getSaveFileName(owner(), title, suggested, filter);
}

void QtPlatform::beep() { QApplication::beep(); }

QDateTime QtPlatform::now() { return QDateTime::currentDateTime(); }

qint64 QtPlatform::msecsSinceEpoch() { return QDateTime::currentMSecsSinceEpoch(); }

void QtPlatform::notifyAlarm(const QString &summary, const QString &body, Show show) {
  m_notifier.notify(summary, body, [show = std::move(show)](const QByteArray &token) {
    // The box the alarm waits on comes up with its window, to be answered. A
    // token lets one window up, once: the box's, which the desktop brings up
    // with the window it belongs to.
    QWidget *box = QApplication::activeModalWidget();
    show(box ? QByteArray() : token);
    if (box) {
      box->raise();
      activationtoken::activate(*box, token);
    }
  });
}
