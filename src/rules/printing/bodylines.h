#pragma once

#include <QString>
#include <QStringList>

namespace printing {

// The memo body as it stands on paper: lines of at most 75 characters, each
// cut at the first line break within them, else after the first blank among
// their last ten characters, else after the 75th with a hyphen added. What is
// left at the end prints as it stands, its own line breaks starting new lines.
// An empty body is one empty line.
QStringList bodyLines(const QString &body);

}  // namespace printing
