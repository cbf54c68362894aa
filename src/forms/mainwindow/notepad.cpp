// The form itself: construction and the helpers every handler shares.
#include "forms/mainwindow/notepad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "rules/mainwindow/captions.h"
#include "rules/mainwindow/spokenmemo.h"
#include "widgets/accessiblecontrols.h"
#include "widgets/browserbar.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"
#include "widgets/windowlayout.h"

NotePad::NotePad(Platform &platform, QWidget *parent)
    : QMainWindow(parent), platform(platform, [this] {
        heldTick.release();
        catchUpIfWaiting();
      }) {
  installAccessibleControls();
  createControls();
  createMenus();
  wireEvents();
  watchDataFiles();
  MemoFile.setLockWait(lockWait());
  BookFile.setLockWait(lockWait());
  adjustSize();
  setFixedSize(size());
  windowlayout::placeOnScreen(*this);
  Form_Load();
  lastSpoken = spokenState();
}

NotePad::~NotePad() = default;

bool NotePad::isAdding() const { return Command1->text() != caption::MakeNewMemo; }

bool NotePad::isViewing() const { return Command2->text() == caption::StopView; }

void NotePad::setCombo1Text(const QString &text) {
  Combo1->setEditText(text);
  Combo1_Change();
}

void NotePad::setScrollBar(int minimum, int maximum, int value) {
  const QSignalBlocker blocker(HScroll1);
  HScroll1->setMinimum(minimum);
  HScroll1->setMaximum(maximum);
  HScroll1->setValue(value);
  HScroll1->setPositionText(spoken::position(value, maximum));
}

QString NotePad::memoBody() const { return Text1->text(); }

bool NotePad::memoIsEmpty() const { return memoBody().isEmpty() && Text2->text().isEmpty(); }

void NotePad::fillMemo(MemoRecord &rec) const {
  rec.store(MemoRecord::MemoFrom, trimBlanks(Text2->text()));
  rec.store(MemoRecord::MemoStamp, memoStamp);
  rec.store(MemoRecord::MemoText, trimBlanks(memoBody()));
  rec.store(MemoRecord::AlarmDate, aldate);
  rec.store(MemoRecord::AlarmTime, altime);
}

Platform::Answer NotePad::say(const QString &text, const QString &title, Platform::Buttons buttons, Platform::Icon icon,
                              const Platform::BoxExtras &extras) {
  return platform.message(text, title, buttons, icon, extras);
}

void NotePad::inputRefused() { platform.beep(); }

void NotePad::scanEnded(const RecordFile &file, RecordFile::Scan scanned) {
  QString &told = scanFailureTold[&file];
  if (scanned != RecordFile::Scan::Failed) {
    if (scanned == RecordFile::Scan::Whole) told.clear();
    return;
  }
  // The records past the end of a file another copy's deletion put in place
  // are gone, not unreadable: the window takes the file in as it is.
  if (file.replacedElsewhere()) {
    takeInLater();
    return;
  }
  // The same failure, at the same record for the same reason, is told once.
  const QString why = file.errorString();
  if (why == told) return;
  told = why;
  say(tr("Norvane could not read every record; it goes on with those it read.\r\n") + why, caption::AppTitle,
      Platform::Buttons::OK, Platform::Icon::Critical);
}
