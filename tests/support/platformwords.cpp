/*
 * Gives the platform doubles their transcript lines and words, and the rules for which answers a
 * box can give and how much text a field keeps. Each function works from its arguments alone, so
 * equal calls give equal text whichever double makes them.
 */
#include "support/platformwords.h"

QString messageLine(const QString &title, const QString &text) {
  // One arg() with both texts fills both places in a single pass, so a title that itself holds
  // "%2" stays as it is; two chained calls would put the text into it.
  return QStringLiteral("message|%1|%2").arg(title, text);
}
QString inputLine(const QString &title, const QString &prompt) {
  return QStringLiteral("input|%1|%2").arg(title, prompt);
}
QString modalLine(const QString &title) { return QStringLiteral("modal|%1").arg(title); }
QString saveLine(const QString &title, const QString &suggested) {
  return QStringLiteral("save|%1|%2").arg(title, suggested);
}
QString beepLine() { return QStringLiteral("beep"); }

QString describe(Platform::Buttons buttons) {
  switch (buttons) {
    case Platform::Buttons::OK: return QStringLiteral("OK");
    case Platform::Buttons::OKCancel: return QStringLiteral("OK/Cancel");
    case Platform::Buttons::YesNo: return QStringLiteral("Yes/No");
    case Platform::Buttons::YesNoCancel: return QStringLiteral("Yes/No/Cancel");
  }
  // Reached only by a value that has no case above.
  return {};
}

QString describe(Platform::Answer answer) {
  switch (answer) {
    case Platform::Answer::OK: return QStringLiteral("OK");
    case Platform::Answer::Cancel: return QStringLiteral("Cancel");
    case Platform::Answer::Yes: return QStringLiteral("Yes");
    case Platform::Answer::No: return QStringLiteral("No");
  }
  return {};
}

QString describe(Platform::Icon icon) {
  switch (icon) {
    case Platform::Icon::None: return QStringLiteral("no icon");
    case Platform::Icon::Information: return QStringLiteral("information");
    case Platform::Icon::Question: return QStringLiteral("question");
    case Platform::Icon::Warning: return QStringLiteral("warning");
    case Platform::Icon::Critical: return QStringLiteral("critical");
  }
  return {};
}

bool offers(Platform::Buttons buttons, Platform::Answer answer) {
  using A = Platform::Answer;
  switch (buttons) {
    case Platform::Buttons::OK: return answer == A::OK;
    case Platform::Buttons::OKCancel: return answer == A::OK || answer == A::Cancel;
    case Platform::Buttons::YesNo: return answer == A::Yes || answer == A::No;
    // Said by exclusion, so an answer added to the enum would count as offered here until this
    // line changes.
    case Platform::Buttons::YesNoCancel: return answer != A::OK;
  }
  return false;
}

// A limit of 3 turns "Monday" into "Mon". The limit counts 16-bit units, so a character beyond
// that range counts as two.
QString entered(const QString &text, int maxLength) { return maxLength > 0 ? text.left(maxLength) : text; }

// Local time, as no zone is given: the clock reads the same wherever the tests run.
QDateTime doublesClockStart() { return QDateTime(QDate(2026, 12, 21), QTime(15, 45, 12)); }
