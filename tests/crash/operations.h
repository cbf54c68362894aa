#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class AnsweringPlatform;
class NotePad;

namespace crash {

// Every way the window changes a data file, each driven through the real
// form as a user would, from data files of its own.
struct Operation {
  QString name;
  // The data files it changes, in the order their names may appear in a box.
  QStringList files;
  // Whether the form is started before the operation, or the start is the operation.
  bool startsForm = true;
  // The boxes the operation shows on its way when all goes well: its questions, its success.
  QStringList flowBoxes;
  // The boxes that say the change failed, or (made) that it was made although the
  // disk did not confirm it, by the start of their text.
  QStringList failureBoxes;
  QStringList madeBoxes;
  // For a password: the user's record number and the password it must hold after.
  int passwordRecord = 0;
  QString newPassword;
  // Writes the operation's data files into the current folder.
  std::function<void()> writeFixture;
  // Sets the platform's answers for the operation on a started form, then does it.
  std::function<void(NotePad &, AnsweringPlatform &)> prepare = [](NotePad &, AnsweringPlatform &) {};
  std::function<void(NotePad &)> perform = [](NotePad &) {};
};

const QList<Operation> &operations();
const Operation *operationNamed(const QString &name);

}  // namespace crash
