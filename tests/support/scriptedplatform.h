#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

#include "support/platformdouble.h"
#include "support/texts.h"

// The platform double the tests drive the form through. A test lists the
// boxes, prompts, dialogs and beeps it expects, in order, each with the
// answer to give. The double fails the running test by itself: at once for
// a box it did not expect or an answer the box does not offer, and when it
// is destroyed for an expected step that never came (unless the test has
// failed already). finished() stays for checkpoints in the middle of a test.
class ScriptedPlatform : public PlatformDouble {
 public:
  ScriptedPlatform();
  ~ScriptedPlatform() override;
  ScriptedPlatform(const ScriptedPlatform &) = delete;
  ScriptedPlatform &operator=(const ScriptedPlatform &) = delete;

  // A message box with exactly this text, title, buttons and icon.
  ScriptedPlatform &expectMessage(const QString &text, const QString &title, Buttons buttons, Icon icon, Answer answer);
  // The box expected last offers this answer as its default, for Enter; a
  // box expected without it may offer any.
  ScriptedPlatform &withDefault(Answer answer);
  // The box expected last describes itself to assistive technology so; a box
  // expected without it may describe itself in any way.
  ScriptedPlatform &withDescription(const QString &description);
  // The common box: OK only, no icon.
  ScriptedPlatform &expectOk(const QString &text, const QString &title = texts::Norvane);
  // An input prompt; answer is what the user leaves in the field (empty for Cancel).
  ScriptedPlatform &expectInput(const QString &prompt, const QString &title, const QString &answer, bool masked = false,
                                const QString &defaultText = QString());
  // A modal dialog, shown before act plays the user's part on it; the dialog
  // must have closed itself when act returns.
  ScriptedPlatform &expectModal(std::function<void(QDialog &)> act);
  // The save-file dialog with this title, opened on suggested; answer is the
  // file the user picks (empty for Cancel).
  ScriptedPlatform &expectSaveFile(const QString &title, const QString &suggested, const QString &answer);
  ScriptedPlatform &expectBeep();

  // Runs during the step expected last, while its box is open (for a beep:
  // as it sounds): the clock moving, a timer tick, a look at the form.
  ScriptedPlatform &whileShown(std::function<void()> during);

  // True when every expected step came and nothing else did; problems() says what went wrong.
  bool finished() const;
  QString problems() const;

  // Everything shown, in order, one line each: "message|title|text",
  // "input|title|prompt", "modal|title", "save|title|suggested", "beep".
  QStringList transcript;
  // Maximum lengths the prompts asked for, in order.
  QList<int> promptLimits;

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                 const BoxExtras &extras = {}) override;
  QString input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                int maxLength) override;
  void runModal(QDialog &dialog) override;
  QString saveFileName(const QString &title, const QString &suggested, const QString &filter) override;
  void beep() override;

 private:
  struct Message {
    QString text, title;
    Buttons buttons;
    Icon icon;
    Answer answer;
    // Checked only when the test names them.
    std::optional<Answer> defaultAnswer;
    std::optional<QString> description;
  };
  // The message step expected last, or null (and a problem) when there is none.
  Message *lastMessage(const char *what);
  struct Input {
    QString prompt, title, answer, defaultText;
    bool masked;
  };
  struct Modal {
    std::function<void(QDialog &)> act;
  };
  struct SaveFile {
    QString title, suggested, answer;
  };
  struct Beep {};
  struct Step {
    std::variant<Message, Input, Modal, SaveFile, Beep> what;
    std::function<void()> during;
  };

  // Takes the next step when it is of kind T; otherwise records the problem.
  template <typename T>
  std::optional<Step> next(const QString &shown);
  void problem(const QString &what);
  QStringList missing() const;

  QList<Step> m_script;
  QStringList m_problems;
};
