/*
 * Answers what would be asked of a user with nobody there, and writes each thing shown into
 * transcript. A box tries the answer given for its text, then the policy, then its way out; a
 * prompt knows only the answers given for it; a dialog is handed to onDialog.
 */
#include "support/answeringplatform.h"

#include <QDialog>

#include "support/modalplay.h"
#include "support/platformwords.h"

AnsweringPlatform::AnsweringPlatform() : AnsweringPlatform(doublesClockStart()) {}

AnsweringPlatform::AnsweringPlatform(const QDateTime &start) : PlatformDouble(start) {}

void AnsweringPlatform::answerBox(const QString &text, Answer answer) { m_boxAnswers[text] = answer; }

void AnsweringPlatform::answerAll(Answer answer) {
  // Shares m_policy with answerWith, so the later of the two calls counts.
  m_policy = [answer](const Box &) { return answer; };
}

void AnsweringPlatform::answerWith(Policy policy) { m_policy = std::move(policy); }

void AnsweringPlatform::answerPrompt(const QString &prompt, const QString &answer) { m_promptAnswers[prompt] = answer; }

Platform::Answer AnsweringPlatform::message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                            const BoxExtras &extras) {
  transcript << messageLine(title, text);
  const Box box{text, title, buttons, icon, extras};
  boxes << box;
  const auto given = m_boxAnswers.constFind(text);
  // An answer given for the text wins over the policy, whichever was set last.
  const Answer answer = given != m_boxAnswers.cend() ? *given : m_policy ? m_policy(box) : wayOut(buttons);
  return offers(buttons, answer) ? answer : wayOut(buttons);
}

QString AnsweringPlatform::input(const QString &prompt, const QString &title, const QString &, bool, int maxLength) {
  transcript << inputLine(title, prompt);
  return entered(m_promptAnswers.value(prompt), maxLength);
}

void AnsweringPlatform::runModal(QDialog &dialog) {
  transcript << modalLine(dialog.windowTitle());
  // Without onDialog the dialog leaves only its transcript line: it is never shown.
  if (!onDialog) return;
  playModal(
      dialog, [&] { onDialog(dialog); }, [this](const QString &what) { problems << what; });
}

QString AnsweringPlatform::saveFileName(const QString &title, const QString &suggested, const QString &) {
  transcript << saveLine(title, suggested);
  return {};
}

void AnsweringPlatform::beep() {
  transcript << beepLine();
  ++beeps;
}
