#pragma once

#include <QString>

// A notice on the desktop that tells what a command did and asks nothing: a
// desktop action's line that nobody would see on a terminal. It is sent
// through the session bus's notification service and waited for, briefly,
// since the program ends next; without a bus or a service nothing happens.
// Needs a QCoreApplication.
namespace passingnotice {

void tell(const QString &summary, const QString &body);

}  // namespace passingnotice
