#include "support/scriptedplatform.h"

#include <QDialog>

#include "storage/cp1252.h"

QString describe(Platform::Buttons buttons) {
  switch (buttons) {
    case Platform::Buttons::OK: return QStringLiteral("OK");
    case Platform::Buttons::OKCancel: return QStringLiteral("OK/Cancel");
    case Platform::Buttons::YesNo: return QStringLiteral("Yes/No");
    case Platform::Buttons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
  }
  return {};
}

QString describe(Platform::Icon icon) {
  switch (icon) {
    case Platform::Icon::None: return QStringLiteral("no icon");
    case Platform::Icon::Information: return QStringLiteral("information");
    case Platform::Icon::Question: return QStringLiteral("question");
    case Platform::Icon::Warning: return QStringLiteral("warning");
    case Platform::Icon::Critical: return QStringLiteral("critical");
  }
  return {};
}

namespace {

bool offers(Platform::Buttons buttons, Platform::Answer answer) {
  using A = Platform::Answer;
  switch (buttons) {
    case Platform::Buttons::OK: return answer == A::OK;
    case Platform::Buttons::OKCancel: return answer == A::OK || answer == A::Cancel;
    case Platform::Buttons::YesNo: return answer == A::Yes || answer == A::No;
    case Platform::Buttons::YesNoCancel: return answer != A::OK;
  }
  return false;
}

// What a box answers when it was not expected: the way out that changes least.
Platform::Answer escape(Platform::Buttons buttons) {
  switch (buttons) {
    case Platform::Buttons::OK: return Platform::Answer::OK;
    case Platform::Buttons::YesNo: return Platform::Answer::No;
    default: return Platform::Answer::Cancel;
  }
}

}  // namespace

ScriptedPlatform::ScriptedPlatform() : clock(QDate(2026, 12, 21), QTime(15, 45, 12)) {}

ScriptedPlatform &ScriptedPlatform::expectMessage(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                                  Answer answer) {
  if (!offers(buttons, answer))
    problem(QStringLiteral("script answers %1 to a %2 box").arg(int(answer)).arg(describe(buttons)));
  m_script.append(Message{text, title, buttons, icon, answer});
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectOk(const QString &text, const QString &title) {
  return expectMessage(text, title, Buttons::OK, Icon::None, Answer::OK);
}

ScriptedPlatform &ScriptedPlatform::expectInput(const QString &prompt, const QString &title, const QString &answer,
                                                bool masked, const QString &defaultText) {
  m_script.append(Input{prompt, title, answer, defaultText, masked});
  return *this;
}

ScriptedPlatform &ScriptedPlatform::expectModal(std::function<void(QDialog &)> act) {
  m_script.append(Modal{std::move(act)});
  return *this;
}

void ScriptedPlatform::problem(const QString &what) { m_problems << what; }

bool ScriptedPlatform::finished() const { return m_problems.isEmpty() && m_script.isEmpty(); }

QString ScriptedPlatform::problems() const {
  QStringList all = m_problems;
  for (const Step &step : m_script) {
    if (auto *m = std::get_if<Message>(&step))
      all << QStringLiteral("expected box never came: [%1] %2").arg(m->title, m->text);
    else if (auto *i = std::get_if<Input>(&step))
      all << QStringLiteral("expected prompt never came: [%1] %2").arg(i->title, i->prompt);
    else
      all << QStringLiteral("expected dialog never came");
  }
  all << QStringLiteral("transcript:") << transcript;
  return all.join(u'\n');
}

void ScriptedPlatform::forgetScript() {
  m_script.clear();
  m_problems.clear();
}

Platform::Answer ScriptedPlatform::message(const QString &text, const QString &title, Buttons buttons, Icon icon) {
  transcript << QStringLiteral("message|%1|%2").arg(title, text);
  const QString shown = QStringLiteral("[%1] \"%2\" %3, %4").arg(title, text, describe(buttons), describe(icon));
  if (m_script.isEmpty() || !std::holds_alternative<Message>(m_script.first())) {
    problem(QStringLiteral("unexpected box: ") + shown);
    return escape(buttons);
  }
  const Message want = std::get<Message>(m_script.takeFirst());
  if (want.text != text || want.title != title || want.buttons != buttons || want.icon != icon) {
    problem(QStringLiteral("box differs.\n  expected: [%1] \"%2\" %3, %4\n  shown:    %5")
                .arg(want.title, want.text, describe(want.buttons), describe(want.icon), shown));
  }
  return offers(buttons, want.answer) ? want.answer : escape(buttons);
}

QString ScriptedPlatform::input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                                int maxLength) {
  transcript << QStringLiteral("input|%1|%2").arg(title, prompt);
  promptLimits << maxLength;
  const QString shown = QStringLiteral("[%1] \"%2\" default \"%3\"%4")
                            .arg(title, prompt, defaultText, masked ? QStringLiteral(" masked") : QString());
  if (m_script.isEmpty() || !std::holds_alternative<Input>(m_script.first())) {
    problem(QStringLiteral("unexpected prompt: ") + shown);
    return {};
  }
  const Input want = std::get<Input>(m_script.takeFirst());
  if (want.prompt != prompt || want.title != title || want.masked != masked || want.defaultText != defaultText)
    problem(QStringLiteral("prompt differs.\n  expected: [%1] \"%2\" default \"%3\"%4\n  shown:    %5")
                .arg(want.title, want.prompt, want.defaultText, want.masked ? QStringLiteral(" masked") : QString(),
                     shown));
  if (!cp1252::canEncode(want.answer))
    problem(QStringLiteral("script answers \"%1\", which no prompt takes").arg(want.answer));
  // A limited entry field cannot hold more than its limit.
  return maxLength > 0 ? want.answer.left(maxLength) : want.answer;
}

void ScriptedPlatform::runModal(QDialog &dialog) {
  transcript << QStringLiteral("modal|%1").arg(dialog.windowTitle());
  if (m_script.isEmpty() || !std::holds_alternative<Modal>(m_script.first())) {
    problem(QStringLiteral("unexpected dialog: ") + dialog.windowTitle());
    return;
  }
  const Modal want = std::get<Modal>(m_script.takeFirst());
  want.act(dialog);
}
