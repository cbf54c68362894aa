// One operation of the crash tests, in a process of its own under the fault
// layer: crashchild OPERATION FOLDER [again]. It prints every box the window
// showed, one a line, the calls the layer counted apart, and last "done", the
// number of calls it counted and whether its fault came; a process the layer
// killed prints nothing. Each box and the end of the operation are marked in
// the layer's journal, so that a power cut can be placed before or after what
// the user was told. With "again", once the operation is over and the layer
// disarmed, the data files are copied to FOLDER/../first as the operation
// left them, the user does what the operation says comes next (Operation::again),
// and what the window showed before that, its boxes and what the window shows
// then are printed too.
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <memory>

#include "crash/operations.h"
#include "forms/mainwindow/notepad.h"
#include "support/answeringplatform.h"
#include "widgets/memobox.h"
#include "widgets/userbox.h"

namespace {

template <typename F>
F layerCall(const char *name) {
  auto f = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  if (!f) qFatal("the fault layer is not loaded (%s)", name);
  return f;
}

// The answering double, with each box marked in the journal as it is shown.
class MarkingPlatform : public AnsweringPlatform {
 public:
  explicit MarkingPlatform(void (*mark)(long)) : m_mark(mark) {}
  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                 const BoxExtras &extras) override {
    m_mark(long(boxes.size()));
    return AnsweringPlatform::message(text, title, buttons, icon, extras);
  }

 private:
  void (*m_mark)(long);
};

QString oneLine(QString text) {
  return text.replace(u'\\', QStringLiteral("\\\\"))
      .replace(u'\r', QStringLiteral("\\r"))
      .replace(u'\n', QStringLiteral("\\n"))
      .replace(u'\t', QStringLiteral("\\t"));
}

void printBoxes(const char *label, const QList<AnsweringPlatform::Box> &boxes) {
  for (const AnsweringPlatform::Box &box : boxes)
    std::printf("%s\t%d\t%s\t%s\n", label, int(box.icon), oneLine(box.title).toUtf8().constData(),
                oneLine(box.text).toUtf8().constData());
}

// Whether a box said that the operation failed, or that a file it needed was in use.
bool saidFailure(const crash::Operation &op, const QList<AnsweringPlatform::Box> &boxes) {
  for (const AnsweringPlatform::Box &box : boxes) {
    if (box.text.contains(QStringLiteral(" is in use by another program; nothing was changed."))) return true;
    for (const QString &start : op.failureBoxes)
      if (!start.isEmpty() && box.text.contains(start)) return true;
  }
  return false;
}

// What the window shows, in one line: the captions, the memo and the user box with its list.
QString shownByWindow(NotePad &form) {
  QStringList users;
  for (int i = 0; i < form.Combo1->count(); ++i) users << form.Combo1->itemText(i);
  return QStringList{form.Command1->text(),      form.Command2->text(), form.Label1->text(),
                     form.Combo1->currentText(), users.join(u'|'),      form.Text2->text(),
                     form.Label4->text(),        form.Text1->text(),    form.Label6->text()}
      .join(u'\t');
}

}  // namespace

int main(int argc, char *argv[]) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  const bool again = argc == 4 && !std::strcmp(argv[3], "again");
  const crash::Operation *op = argc == 3 || again ? crash::operationNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
  if (!op || !QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) qFatal("usage: crashchild OPERATION FOLDER [again]");
  const auto arm = layerCall<void (*)()>("norvane_fault_arm");
  const auto disarm = layerCall<long (*)()>("norvane_fault_disarm");
  const auto hit = layerCall<int (*)()>("norvane_fault_hit");
  const auto mark = layerCall<void (*)(long)>("norvane_fault_mark");
  const auto apart = layerCall<long (*)(int)>("norvane_fault_apart");

  MarkingPlatform platform(mark);
  std::unique_ptr<NotePad> form;
  if (!op->startsForm) arm();
  form = std::make_unique<NotePad>(platform);
  if (op->startsForm) {
    op->prepare(*form, platform);
    platform.boxes.clear();
    arm();
    op->perform(*form);
  }
  mark(-1);
  const long calls = disarm();
  printBoxes("box", platform.boxes);
  std::printf("apart\t%ld\t%ld\t%ld\n", apart(0), apart(1), apart(2));
  if (again) {
    QDir().mkpath(QStringLiteral("../first"));
    for (const QString &name : QDir().entryList(QDir::Files))
      if (!QFile::copy(name, QStringLiteral("../first/") + name)) qFatal("cannot copy %s", qPrintable(name));
    std::printf("shown\t%s\n", oneLine(shownByWindow(*form)).toUtf8().constData());
    const bool failed = saidFailure(*op, platform.boxes);
    platform.boxes.clear();
    op->again(*form, failed);
    printBoxes("again", platform.boxes);
    std::printf("window\t%s\n", oneLine(shownByWindow(*form)).toUtf8().constData());
  }
  std::printf("done\t%ld\t%d\n", calls, hit());
  std::fflush(stdout);
  // The window and the files close as the program ends, as after Exit.
  form.reset();
  return 0;
}
