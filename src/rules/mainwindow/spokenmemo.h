#pragma once

#include <QString>

// How the window tells a screen reader about the memo it shows, in one
// sentence: after a step through the memos, with the Find and Delete
// questions, and in the memo browser's name. The texts are the window's own
// (its lines and boxes), put in the order a listener needs them.
namespace spoken {

struct Memo {
  qint32 position = 0;  // its place in the view list, 1 to count
  qint32 count = 0;
  QString selection;   // the user box's text
  bool toAll = false;  // a memo to All shown under a user's name
  QString from;        // the From/About line
  QString stamp;       // the time-and-date line
  QString body;        // the memo body, line breaks as stored
  QString alarm;       // the alarm line
};

// "Memo 2 of 4", or "No memo shown" for an empty view.
QString position(qint32 position, qint32 count);

// The first words of a body, line breaks read as blanks, cut at a blank
// before BodyStartLength characters.
inline constexpr int BodyStartLength = 100;
QString bodyStart(const QString &body);

// "Memo 2 of 4, for Ann, to All, from Bob, 12/21/26 9:15:04 AM: The plumber
// comes at ten. Alarm Not Set"; a part that is empty is left out.
QString memo(const Memo &memo);

}  // namespace spoken
