#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <variant>

#include "platform/platform.h"

// The platform double the tests drive the form through. A test lists the
// boxes and prompts it expects, in order, each with the answer to give; the
// double records a problem for a box it did not expect, for an answer the
// box does not offer and (in finished()) for an expected box that never came.
class ScriptedPlatform : public Platform {
 public:
  using A = Answer;
  using B = Buttons;
  using I = Icon;

  ScriptedPlatform();

  // A message box with exactly this text, title, buttons and icon.
  ScriptedPlatform &expectMessage(const QString &text, const QString &title, Buttons buttons, Icon icon, Answer answer);
  // The common box: OK only, no icon.
  ScriptedPlatform &expectOk(const QString &text, const QString &title = QStringLiteral("Norvane"));
  // An input prompt; answer is what the user leaves in the field (empty for Cancel).
  ScriptedPlatform &expectInput(const QString &prompt, const QString &title, const QString &answer, bool masked = false,
                                const QString &defaultText = QString());
  // A modal dialog; act plays the user's part on the real dialog.
  ScriptedPlatform &expectModal(std::function<void(QDialog &)> act);

  // True when every expected box came and nothing else did; problems() says what went wrong.
  bool finished() const;
  QString problems() const;
  void forgetScript();

  // Everything shown, one line a box or prompt: "message|title|text", "input|title|prompt".
  QStringList transcript;
  int beeps = 0;
  // Maximum lengths the prompts asked for, in order.
  QList<int> promptLimits;

  // The clock the form reads; tests move it.
  QDateTime clock;
  void advance(qint64 seconds) { clock = clock.addSecs(seconds); }

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength) override;
  void runModal(QDialog &dialog) override;
  void beep() override { ++beeps; }
  QDateTime now() override { return clock; }

 private:
  struct Message {
    QString text, title;
    Buttons buttons;
    Icon icon;
    Answer answer;
  };
  struct Input {
    QString prompt, title, answer, defaultText;
    bool masked;
  };
  struct Modal {
    std::function<void(QDialog &)> act;
  };
  using Step = std::variant<Message, Input, Modal>;

  void problem(const QString &what);

  QList<Step> m_script;
  QStringList m_problems;
};

QString describe(Platform::Buttons buttons);
QString describe(Platform::Icon icon);
