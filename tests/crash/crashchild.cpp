// One operation of the crash tests, in a process of its own under the fault
// layer: crashchild OPERATION FOLDER. It prints every box the window showed,
// one a line, and last "done", the number of calls the layer counted and
// whether its fault came; a process the layer killed prints nothing. Each box
// and the end of the operation are marked in the layer's journal, so that a
// power cut can be placed before or after what the user was told.
#include <dlfcn.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>
#include <memory>

#include "crash/operations.h"
#include "forms/mainwindow/notepad.h"
#include "support/answeringplatform.h"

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

}  // namespace

int main(int argc, char *argv[]) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QApplication app(argc, argv);
  const crash::Operation *op = argc == 3 ? crash::operationNamed(QString::fromLocal8Bit(argv[1])) : nullptr;
  if (!op || !QDir::setCurrent(QString::fromLocal8Bit(argv[2]))) qFatal("usage: crashchild OPERATION FOLDER");
  const auto arm = layerCall<void (*)()>("norvane_fault_arm");
  const auto disarm = layerCall<long (*)()>("norvane_fault_disarm");
  const auto hit = layerCall<int (*)()>("norvane_fault_hit");
  const auto mark = layerCall<void (*)(long)>("norvane_fault_mark");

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
  for (const AnsweringPlatform::Box &box : platform.boxes)
    std::printf("box\t%d\t%s\t%s\n", int(box.icon), oneLine(box.title).toUtf8().constData(),
                oneLine(box.text).toUtf8().constData());
  std::printf("done\t%ld\t%d\n", calls, hit());
  std::fflush(stdout);
  // The window and the files close as the program ends, as after Exit.
  form.reset();
  return 0;
}
