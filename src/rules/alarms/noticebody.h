#pragma once

#include <QString>

#include "storage/records.h"

// How much of a memo's body the desktop's notice of its alarm shows.
inline constexpr int NoticeBodyLength = 200;

// The body of the desktop's notice of an alarm memo: its From/About line,
// then on a line of its own the first NoticeBodyLength characters of its
// body; an empty part is left out. Lines are broken by \n, as the notice
// service reads them.
QString alarmNoticeBody(const MemoRecord &memo);
