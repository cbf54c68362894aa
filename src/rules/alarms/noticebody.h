#pragma once

#include <QString>

#include "storage/records.h"

// How much of a memo's body the desktop's notice of its alarm shows.
inline constexpr int NoticeBodyLength = 200;

// Whether the addressee of a memo keeps their memos behind a viewing password.
enum class Addressee { Open, Guarded };

// The body of the desktop's notice of an alarm memo: its From/About line,
// then on a line of its own the first NoticeBodyLength characters of its
// body; an empty part is left out. Lines are broken by \n, as the notice
// service reads them. For a guarded addressee it is empty: the notice is
// up before the password is asked, stays up whatever the answer, and the
// desktop keeps it in its history, so nothing of the memo goes into it.
QString alarmNoticeBody(const MemoRecord &memo, Addressee addressee);
