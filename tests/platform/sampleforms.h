#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The moment the doubles' clock starts at, and its forms in United States
// English, which every test program runs in.
namespace sampleforms {

inline const QLocale UnitedStates(QLocale::English, QLocale::UnitedStates);
inline const QDateTime Sample(QDate(2026, 12, 21), QTime(15, 45, 12));
inline const QString Stamp = QStringLiteral("12/21/26 3:45:12 PM");
inline const QString Today = QStringLiteral("12/21/26");
inline const QString Now = QStringLiteral("03:45 PM");

}  // namespace sampleforms
