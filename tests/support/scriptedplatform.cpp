/*
 * Plays a test's list of expected steps against the calls the program makes on its platform. The
 * expect functions append to m_script; each platform call first writes its transcript line, then
 * next() takes the front step if its kind fits, and the call checks the details, runs the step's
 * callback and hands back the scripted answer. Differences go through problem(), which keeps the
 * text and fails the running test, while the call still returns something usable. Modifiers such
 * as withDefault() and whileShown() change the step appended last, so they must come before the
 * next expect call.
 */
#include "support/scriptedplatform.h"

#include <QDialog>
#include <QTest>

#include "storage/cp1252.h"
#include "support/modalplay.h"
#include "support/platformwords.h"

ScriptedPlatform::ScriptedPlatform() : PlatformDouble(doublesClockStart()) {}

// Only m_script counts here: whatever is in m_problems was reported by problem() when it arose.
ScriptedPlatform::~ScriptedPlatform() {
  // A test that failed already has said what went wrong; the steps it never reached say nothing new.
  if (!m_script.isEmpty() && !QTest::currentTestFailed())
    QTest::qFail(qPrintable(QStringLiteral("scripted platform: ") + missing().join(u'\n') +
                            QStringLiteral("\ntranscript:\n") + transcript.join(u'\n')),
                 __FILE__, __LINE__);
}

ScriptedPlatform &ScriptedPlatform::expectMessage(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                                  Answer answer) {
  // An answer without a button is reported while the script is written, but the step still goes
  // in, so the box itself is not reported as unexpected later.
  if (!offers(buttons, answer))
    problem(QStringLiteral("script answers %1 to a %2 box").arg(describe(answer), describe(buttons)));
  // The two empty optionals are the default and the description; message() skips those checks
  // until withDefault() or withDescription() fills them.
  m_script.append({Message{text, title, buttons, icon, answer, std::nullopt, std::nullopt}, {}});
  return *this;
}

// The pointer leads into m_script and holds only until the list changes, so callers use it at
// once. A last step of another kind gives null too, as in expectBeep().withDefault(...).
ScriptedPlatform::Message *ScriptedPlatform::lastMessage(const char *what) {
  Message *m = m_script.isEmpty() ? nullptr : std::get_if<Message>(&m_script.last().what);
  if (!m) problem(QStringLiteral("%1() not after an expected box").arg(QLatin1String(what)));
  return m;
}

ScriptedPlatform &ScriptedPlatform::withDefault(Answer answer) {
  if (Message *m = lastMessage("withDefault")) {
    if (!offers(m->buttons, answer))
      problem(
          QStringLiteral("script expects %1 as the default of a %2 box").arg(describe(answer), describe(m->buttons)));
    // Stored even when the box does not offer it, so message() compares against it as well.
    m->defaultAnswer = answer;
  }
  return *this;
}

ScriptedPlatform &ScriptedPlatform::withDescription(const QString &description) {
  if (Message *m = lastMessage("withDescription")) m->description = description;
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectOk(const QString &text, const QString &title) {
  return expectMessage(text, title, Buttons::OK, Icon::None, Answer::OK);
}

ScriptedPlatform &ScriptedPlatform::expectInput(const QString &prompt, const QString &title, const QString &answer,
                                                bool masked, const QString &defaultText) {
  // Text that code page 1252 cannot hold is reported here, before any prompt is shown.
  if (!cp1252::canEncode(answer)) problem(QStringLiteral("script answers \"%1\", which no prompt takes").arg(answer));
  m_script.append({Input{prompt, title, answer, defaultText, masked}, {}});
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectModal(std::function<void(QDialog &)> act) {
  m_script.append({Modal{std::move(act)}, {}});
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectSaveFile(const QString &title, const QString &suggested,
                                                   const QString &answer) {
  m_script.append({SaveFile{title, suggested, answer}, {}});
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectBeep() {
  m_script.append({Beep{}, {}});
  return *this;
}

// Fits a step of any kind. A second call for the same step replaces the first callback.
ScriptedPlatform &ScriptedPlatform::whileShown(std::function<void()> during) {
  if (m_script.isEmpty())
    problem(QStringLiteral("whileShown() before any expected step"));
  else
    m_script.last().during = std::move(during);
  return *this;
}

// The text is kept as well as reported, because a failure marked as expected lets the test go on,
// and finished() must still turn false. By default qFail() comes back to its caller, so whoever
// calls this has to carry on with a usable result.
void ScriptedPlatform::problem(const QString &what) {
  m_problems << what;
  QTest::qFail(qPrintable(QStringLiteral("scripted platform: ") + what + QStringLiteral("\ntranscript:\n") +
                          transcript.join(u'\n')),
               __FILE__, __LINE__);
}

// A step leaves m_script before its callback runs, so inside whileShown() the step being played no
// longer counts as outstanding.
bool ScriptedPlatform::finished() const { return m_problems.isEmpty() && m_script.isEmpty(); }

// Reads the script without changing it, so a checkpoint may ask and the test can go on.
QStringList ScriptedPlatform::missing() const {
  QStringList all;
  for (const Step &step : m_script) {
    if (auto *m = std::get_if<Message>(&step.what))
      all << QStringLiteral("expected box never came: [%1] %2").arg(m->title, m->text);
    else if (auto *i = std::get_if<Input>(&step.what))
      all << QStringLiteral("expected prompt never came: [%1] %2").arg(i->title, i->prompt);
    else if (std::holds_alternative<Modal>(step.what))
      all << QStringLiteral("expected dialog never came");
    else if (auto *f = std::get_if<SaveFile>(&step.what))
      all << QStringLiteral("expected save-file dialog never came: [%1] %2").arg(f->title, f->suggested);
    else
      all << QStringLiteral("expected beep never came");
  }
  return all;
}

// The recorded problems come first, in the order they arose, then the steps still awaited. The
// text is never empty, even when all went well; ask finished() for that.
QString ScriptedPlatform::problems() const {
  return (m_problems + missing() + QStringList{QStringLiteral("transcript:")} + transcript).join(u'\n');
}

// On a mismatch the script stays as it is, so one stray call does not shift the steps after it. On
// a match the step is moved out before the caller runs its callback, so a box opened from inside
// that callback finds the following step at the front.
template <typename T>
std::optional<ScriptedPlatform::Step> ScriptedPlatform::next(const QString &shown) {
  if (m_script.isEmpty() || !std::holds_alternative<T>(m_script.first().what)) {
    problem(QStringLiteral("unexpected ") + shown);
    return std::nullopt;
  }
  return m_script.takeFirst();
}

Platform::Answer ScriptedPlatform::message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                           const BoxExtras &extras) {
  // Written before any check, so that the transcript in a failure report already ends with this
  // box.
  transcript << messageLine(title, text);
  const QString shown = QStringLiteral("[%1] \"%2\" %3, %4").arg(title, text, describe(buttons), describe(icon));
  const std::optional<Step> step = next<Message>(QStringLiteral("box: ") + shown);
  if (!step) return wayOut(buttons);
  const Message &want = std::get<Message>(step->what);
  if (want.text != text || want.title != title || want.buttons != buttons || want.icon != icon) {
    problem(QStringLiteral("box differs.\n  expected: [%1] \"%2\" %3, %4\n  shown:    %5")
                .arg(want.title, want.text, describe(want.buttons), describe(want.icon), shown));
  }
  // A box that leaves the default to the toolkit passes an empty optional, which differs from any
  // named answer and so fails here.
  if (want.defaultAnswer && extras.defaultAnswer != want.defaultAnswer)
    problem(
        QStringLiteral("box [%1] should answer %2 by default, answers %3")
            .arg(title, describe(*want.defaultAnswer),
                 extras.defaultAnswer ? describe(*extras.defaultAnswer) : QStringLiteral("as the toolkit chooses")));
  if (want.description && extras.description != *want.description)
    problem(QStringLiteral("box [%1] describes itself otherwise.\n  expected: \"%2\"\n  shown:    \"%3\"")
                .arg(title, *want.description, extras.description));
  // Runs after the comparison and before the answer, as the box would still be open; it may call
  // the platform again.
  if (step->during) step->during();
  // Judged by the buttons shown, not those expected: a scripted Yes for a Yes/No box that comes as
  // OK/Cancel gives Cancel.
  return offers(buttons, want.answer) ? want.answer : wayOut(buttons);
}

QString ScriptedPlatform::input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                                int maxLength) {
  transcript << inputLine(title, prompt);
  // Noted for unexpected prompts too, so the entries line up with the input lines of the
  // transcript. The limit is not compared below; a test that cares looks here.
  promptLimits << maxLength;
  const QString shown = QStringLiteral("[%1] \"%2\" default \"%3\"%4")
                            .arg(title, prompt, defaultText, masked ? QStringLiteral(" masked") : QString());
  const std::optional<Step> step = next<Input>(QStringLiteral("prompt: ") + shown);
  if (!step) return {};
  const Input &want = std::get<Input>(step->what);
  if (want.prompt != prompt || want.title != title || want.masked != masked || want.defaultText != defaultText)
    problem(QStringLiteral("prompt differs.\n  expected: [%1] \"%2\" default \"%3\"%4\n  shown:    %5")
                .arg(want.title, want.prompt, want.defaultText, want.masked ? QStringLiteral(" masked") : QString(),
                     shown));
  if (step->during) step->during();
  return entered(want.answer, maxLength);
}

void ScriptedPlatform::runModal(QDialog &dialog) {
  transcript << modalLine(dialog.windowTitle());
  const std::optional<Step> step = next<Modal>(QStringLiteral("dialog: ") + dialog.windowTitle());
  // An unexpected dialog is not played at all; its caller gets it back as it was.
  if (!step) return;
  // The callback refers to the local step, so it has to run before playModal() returns.
  // whileShown() code goes first, while act has not yet closed the dialog.
  playModal(
      dialog,
      [&] {
        if (step->during) step->during();
        std::get<Modal>(step->what).act(dialog);
      },
      [this](const QString &what) { problem(what); });
}

QString ScriptedPlatform::saveFileName(const QString &title, const QString &suggested, const QString &filter) {
  transcript << saveLine(title, suggested);
  const QString shown = QStringLiteral("[%1] on \"%2\", %3").arg(title, suggested, filter);
  const std::optional<Step> step = next<SaveFile>(QStringLiteral("save-file dialog: ") + shown);
  if (!step) return {};
  const SaveFile &want = std::get<SaveFile>(step->what);
  // The filter appears in the report but is not compared.
  if (want.title != title || want.suggested != suggested)
    problem(QStringLiteral("save-file dialog differs.\n  expected: [%1] on \"%2\"\n  shown:    %3")
                .arg(want.title, want.suggested, shown));
  if (step->during) step->during();
  return want.answer;
}

// A beep has no details to compare; only its place among the other steps is checked.
void ScriptedPlatform::beep() {
  transcript << beepLine();
  const std::optional<Step> step = next<Beep>(QStringLiteral("beep"));
  if (step && step->during) step->during();
}
