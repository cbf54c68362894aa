#pragma once

#include <QIcon>

// Norvane's own icon, the notepad: the window's, every box's and the desktop's.
inline QIcon programIcon() { return QIcon(QStringLiteral(":/pictures/notepad.svg")); }
