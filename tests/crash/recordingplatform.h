#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QStringList>

#include "platform/platform.h"
#include "platform/printer.h"

namespace crash {

// A platform that answers from a table and records every box it shows. The
// crash runs cannot fail a test from inside the process under test, which may
// die at any moment, so unlike the scripted double it judges nothing: what it
// recorded is judged afterwards.
class RecordingPlatform : public Platform {
 public:
  struct Box {
    QString text, title;
    Buttons buttons;
    Icon icon;
  };
  QList<Box> boxes;
  QStringList prompts;

  // The answers: a prompt's by its text (an unknown one is cancelled), a box's
  // by its text (an unknown one gets the way out that changes least).
  QMap<QString, QString> inputs;
  QMap<QString, Answer> answers;

  Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override {
    boxes.append({text, title, buttons, icon});
    if (answers.contains(text)) return answers.value(text);
    return wayOut(buttons);
  }
  QString input(const QString &prompt, const QString &, const QString &, bool, int) override {
    prompts << prompt;
    return inputs.value(prompt);
  }
  void runModal(QDialog &) override {}
  QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
  void beep() override {}
  QDateTime now() override { return QDateTime(QDate(2026, 12, 21), QTime(15, 45, 12)); }
  Printer &printer() override { return m_printer; }

 private:
  NoPrinter m_printer;
};

}  // namespace crash
