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
  // What the user does next, the fault over: looks afresh at what the window
  // shows and, when a box said the operation failed (failed), tries it again.
  // After it the files hold the operation's new content.
  std::function<void(NotePad &, bool failed)> again = [](NotePad &, bool) {};
};

// The operations that change the data files.
const QList<Operation> &operations();
// Ways the window reads the data files without changing them, each with its files' content as its new content.
const QList<Operation> &readings();
// Either's, by name.
const Operation *operationNamed(const QString &name);

}  // namespace crash
