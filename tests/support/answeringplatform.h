#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

#include "support/platformdouble.h"

// The permissive platform double: it answers everything by itself and never
// fails a test. It is for what drives the window with no test to fail from
// inside (the crash program's child, which may die at any moment, the fuzz
// targets, the benchmarks), and for tests that compare what two ways of
// giving a command showed. It writes down what it shows as the scripted
// double does; what went wrong with a dialog goes into problems, for the
// caller to judge.
class AnsweringPlatform : public PlatformDouble {
 public:
  struct Box {
    QString text, title;
    Buttons buttons;
    Icon icon;
    BoxExtras extras;
  };
  using Policy = std::function<Answer(const Box &)>;

  AnsweringPlatform();
  explicit AnsweringPlatform(const QDateTime &start);
  AnsweringPlatform(const AnsweringPlatform &) = delete;
  AnsweringPlatform &operator=(const AnsweringPlatform &) = delete;

  // A box whose text was given an answer gets it; any other is answered by
  // the policy, by default with its way out. An answer the box has no button
  // for is replaced by its way out, since no real box gives it.
  void answerBox(const QString &text, Answer answer);
  void answerAll(Answer answer);
  void answerWith(Policy policy);
  // A prompt with this text gets answer, cut to its field's limit; any other is cancelled (empty).
  void answerPrompt(const QString &prompt, const QString &answer);
  // Plays the user's part on a dialog, shown and active, and must close it;
  // without it a dialog closes unseen. The save-file dialog is always cancelled.
  std::function<void(QDialog &)> onDialog;

  // Everything shown, in order, in the lines of ScriptedPlatform::transcript.
  QStringList transcript;
  // The boxes shown, in order.
  QList<Box> boxes;
  int beeps = 0;
  // A dialog that never became active, or stayed open after onDialog.
  QStringList problems;

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                 const BoxExtras &extras = {}) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength) override;
  void runModal(QDialog &dialog) override;
  QString saveFileName(const QString &title, const QString &suggested, const QString &filter) override;
  void beep() override;

 private:
  QMap<QString, Answer> m_boxAnswers;
  QMap<QString, QString> m_promptAnswers;
  Policy m_policy;
};
