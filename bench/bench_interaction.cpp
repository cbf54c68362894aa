// From a key or a click to the first pixels the window draws in answer, for
// the real program at full scale on an X display: sent with XTest and seen
// through DAMAGE from outside, beside the same window's bare repaint of the
// same area, asked for the same way (an expose, which the program answers
// from what it holds, doing no work). And the alarm tick, timed in this
// process over the same file, since the program's timer cannot be made to
// tick on a key from outside. Each row says beside its 95th percentile that
// it is to come within a frame, and MISSED where it does not.
//
// Run it on an X server without a window manager:
//   xvfb-run -a bench_interaction [program [repetitions]]
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "benchdata.h"
#include "benchtiming.h"
#include "forms/mainwindow/notepad.h"
#include "storage/records.h"
#include "widgets/windowlayout.h"
#include "xsession.h"

namespace {

int Repetitions = 51;  // at least 50: the 95th percentile needs them
constexpr int Warmups = 3;
constexpr int TickRounds = 201;
constexpr int QuietMs = 60;
constexpr int NothingDrawnMs = 3000;  // how long a repetition waits for the first pixels
constexpr double FrameMs = 16;        // the most any interaction may take at the 95th percentile
constexpr double FindHitMs = 8;       // Find's first hit at the far end: half a frame
const QString FarText = QStringLiteral("zebra");
// The alarms are all on one day far ahead, so that none is due while the benchmark runs.
const QString AlarmDay = QStringLiteral("1/15/30");

// The memo file of the office, its alarms moved to AlarmDay; with lastText, the last memo holds it.
void writeMemos(const QString &file, bench::Addressees to, const QString &lastText = QString()) {
  bench::writeMemoFile(file, bench::FullMemoCount, to);
  QFile f(file);
  if (!f.open(QIODevice::ReadWrite)) qFatal("cannot rewrite %s", qPrintable(file));
  QByteArray all = f.readAll();
  MemoRecord rec;
  for (qint64 n = 0; n < bench::FullMemoCount; ++n) {
    char *at = all.data() + n * MemoRecord::Length;
    std::copy_n(at, MemoRecord::Length, rec.bytes.begin());
    if (!rec.trimmed(MemoRecord::AlarmTime).isEmpty()) rec.store(MemoRecord::AlarmDate, AlarmDay);
    if (n == bench::FullMemoCount - 1 && !lastText.isEmpty())
      rec.store(MemoRecord::MemoText, QStringLiteral("At the far end: ") + lastText);
    std::copy_n(rec.bytes.begin(), MemoRecord::Length, at);
  }
  f.seek(0);
  f.write(all);
}

// The most users Book.dat holds, the first in the list's order last in the
// file: picking one of them reads it all.
void writeManyUsers(const QString &file) {
  QFile out(file);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  for (int n = RecordFile::MaxRecords; n >= 1; --n) {
    UserRecord rec;
    rec.store(UserRecord::UserName, QStringLiteral("pick%1").arg(n, 5, 10, QLatin1Char('0')));
    out.write(rec.data(), UserRecord::Length);
  }
}

QPoint centre(const windowlayout::Control &c) { return c.at.pixels().center(); }
// The scroll bar's arrow back, as wide as the bar is high.
QPoint arrowBack() {
  const QRect bar = windowlayout::HScroll1.at.pixels();
  return {bar.left() + bar.height() / 2, bar.center().y()};
}

struct Row {
  std::string what;
  std::vector<double> work, bare;
  XSession::Area area;
  int lost = 0;        // repetitions that drew nothing within NothingDrawnMs, either side
  int unanswered = 0;  // of them, those whose input drew nothing
};

// One interaction, repeated: before(i) untimed, then act(i) timed to the
// first pixels, then after(i) untimed; each beside an expose of the area the
// interaction drew. A window whose text cursor blinks is caught just after a
// blink, half a second before the next.
struct Interaction {
  std::string what;
  std::function<void(int)> before = [](int) {};
  std::function<void(int)> act;
  std::function<void(int)> after = [](int) {};
  bool beforeLeavesCursor = true;  // whether the cursor blinks when act comes
};

Row measure(XSession &x, const Interaction &i) {
  Row row{i.what, {}, {}, {}, 0};
  x.settle(QuietMs);
  const bool blinks = x.nextDrawing(1200);
  auto once = [&](int n, bool bare) {
    if (!bare) i.before(n);
    x.settle(QuietMs);
    if (blinks && (bare || i.beforeLeavesCursor)) x.nextDrawing(700);
    x.forget();
    const bench::Clock::time_point start = bench::Clock::now();
    if (bare)
      x.expose(row.area);
    else
      i.act(n);
    const double ms = x.firstPaint(start, NothingDrawnMs);
    XSession::Area drawn = x.drawn();
    if (!bare) i.after(n);
    drawn.unite(x.settle(QuietMs));
    if (!bare) row.area.unite(drawn);
    return ms;
  };
  for (int n = 0; n < Warmups; ++n) once(n, false);
  for (int n = 0; n < Repetitions; ++n) {
    const double w = once(Warmups + n, false), b = once(Warmups + n, true);
    if (w < 0 || b < 0) {
      ++row.lost;
      row.unanswered += w < 0;
      continue;
    }
    row.work.push_back(w);
    row.bare.push_back(b);
  }
  return row;
}

void print(const Row &r, double atMostMs = FrameMs) {
  const bench::Summary w = bench::summarize(r.work), b = bench::summarize(r.bare);
  std::printf("%-44s %7.2f %7.2f %7.2f | %6.2f %6.2f | %6.2f | %3dx%-3d", r.what.c_str(), w.median, w.p95, w.max,
              b.median, b.p95, w.median - b.median, r.area.width(), r.area.height());
  if (r.lost > 0) std::printf("  (%d drew nothing)", r.lost);
  std::printf("\n");
  // An input that drew nothing took at least the whole wait: it counts so, not as left out.
  std::vector<double> judged = r.work;
  judged.insert(judged.end(), size_t(r.unanswered), double(NothingDrawnMs));
  bench::printTarget(r.what + ", p95", bench::summarize(judged).p95, atMostMs, "ms");
}

// The benchmarks' double on the program's own clock. The double's pinned clock
// reads each cheap reading (msecsSinceEpoch) through a conversion to local
// time, which the program's never makes, and the tick takes one for every
// alarm still to come: thousands, 4.7 ms a tick where the program's clock takes 0.2.
class RealClock : public bench::SilentPlatform {
 public:
  QDateTime now() override { return QDateTime::currentDateTime(); }
  qint64 msecsSinceEpoch() override { return QDateTime::currentMSecsSinceEpoch(); }
};

// The program's own alarm tick over the same memo file, in this process.
void tickRow(const QString &folder) {
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  {
    RealClock platform;
    NotePad form(platform);
    form.buildAlarmList();
    int alarms = 0;
    for (const QString &e : form.alarmList()) alarms += e.isEmpty() ? 0 : 1;
    form.Timer1_Timer();
    std::vector<double> ticks;
    for (int n = 0; n < TickRounds; ++n) ticks.push_back(bench::timeOnce([&] { form.Timer1_Timer(); }));
    const bench::Summary t = bench::summarize(ticks);
    std::printf("%-44s %7.2f %7.2f %7.2f   (in this process, %d rounds; %d alarms, %d boxes)\n",
                qPrintable(QStringLiteral("alarm tick, %1 alarms none due").arg(alarms)), t.median, t.p95, t.max,
                TickRounds, alarms, int(platform.boxes.size()));
    bench::printTarget("alarm tick, p95", t.p95, FrameMs, "ms");
  }
  QDir::setCurrent(previous);
}

}  // namespace

int main(int argc, char *argv[]) {
  bench::quietOffscreen();
  QApplication app(argc, argv);
  const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(NORVANE_PROGRAM);
  if (argc > 2) Repetitions = std::max(1, atoi(argv[2]));

  QTemporaryDir office, users, find;
  if (!office.isValid() || !users.isValid() || !find.isValid()) qFatal("no temporary folder");
  writeMemos(office.filePath(QStringLiteral("Memos.dat")), bench::Addressees::Spread);
  bench::writeBookFile(office.filePath(QStringLiteral("Book.dat")));
  QFile::copy(office.filePath(QStringLiteral("Memos.dat")), users.filePath(QStringLiteral("Memos.dat")));
  writeManyUsers(users.filePath(QStringLiteral("Book.dat")));
  writeMemos(find.filePath(QStringLiteral("Memos.dat")), bench::Addressees::All, FarText);
  bench::writeBookFile(find.filePath(QStringLiteral("Book.dat")));

  std::printf("input to first paint of %s, %d memos (%d alarms, none due), %d repetitions each; %ld cores\n",
              qPrintable(program), bench::FullMemoCount, bench::FullMemoCount / 10, Repetitions,
              sysconf(_SC_NPROCESSORS_ONLN));
  XSession x;
  if (!x.ok()) {
    std::printf("not measured: %s; run under xvfb-run -a\n", qPrintable(x.problem()));
    return 0;
  }
  x.setClientHeight(windowlayout::Client.pixels().height());
  std::printf("%-44s %7s %7s %7s | %6s %6s | %6s | %s\n", "ms from the input", "median", "p95", "max", "bare", "p95",
              "extra", "area");
  auto started = [&](const QString &folder) {
    if (x.start(program, folder)) return true;
    std::printf("the program did not come up in %s\n", qPrintable(folder));
    return false;
  };
  // Viewing, with the user box's text user7: a keystroke in it, and a step of the scroll bar.
  auto view = [&] {
    const QPoint button = centre(windowlayout::Command2), box = centre(windowlayout::Combo1);
    x.click(button.x(), button.y());
    x.settle(300);
    x.click(box.x(), box.y());
    x.settle(QuietMs);
  };

  if (started(office.path())) {
    view();
    x.key("a", "Control_L");
    x.type(QStringLiteral("user7"));
    print(measure(x, {.what = "keystroke in the user box, view list rebuilt",
                      .act = [&](int n) { x.key(n % 2 ? "BackSpace" : "1"); }}));
    // The view opens at the last memo: each step goes one back.
    const QPoint back = arrowBack();
    x.click(back.x(), back.y());
    print(measure(x, {.what = "one step of the scroll bar", .act = [&](int) { x.click(back.x(), back.y()); }}));
  }

  // Picking between two users that stand last of 32,767 in Book.dat: the
  // arrow keys step to the other one untimed, and Enter, timed, takes it.
  if (started(users.path())) {
    view();
    x.key("Down");
    x.key("Return");
    x.settle(QuietMs);
    Interaction i;
    i.what = "picking a user, 32767 in Book.dat";
    i.before = [&](int n) {
      x.key(n % 2 ? "Up" : "Down");
      x.settle(QuietMs);
    };
    i.act = [&](int) { x.key("Return"); };
    print(measure(x, i));
  }

  // Find of a text that only the last memo holds, each time from a memo before it.
  if (started(find.path())) {
    const QPoint button = centre(windowlayout::Command2), left = arrowBack();
    x.click(button.x(), button.y());
    Interaction i;
    i.what = "Find's first hit, the last of 32767 memos";
    // The view opens at the last memo, and every hit shows it: a step back first.
    i.before = [&](int) {
      x.click(left.x(), left.y());
      x.settle(QuietMs);
      x.expectBox();
      x.key("f", "Control_L");
      if (!x.boxMapped(3000) || x.boxTitle() != QLatin1String("Enter Text for search"))
        std::printf("  the prompt did not come, but %s\n", qPrintable(x.boxTitle()));
      x.type(FarText);
    };
    i.act = [&](int) {
      x.expectBox();
      x.key("Return");
    };
    // The question whether to find the next is answered No.
    i.after = [&](int) {
      if (!x.boxMapped(3000) || x.boxTitle() != QLatin1String("Memo found,  Find next?"))
        std::printf("  no hit was shown, but %s\n", qPrintable(x.boxTitle()));
      x.expectBox();
      x.key("Escape");
      x.boxUnmapped(3000);
    };
    i.beforeLeavesCursor = false;
    print(measure(x, i), FindHitMs);
  }
  x.stop();

  tickRow(office.path());
  return 0;
}
