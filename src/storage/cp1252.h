#pragma once

#include <QByteArrayView>
#include <QString>

// Norvane's record files hold one byte per character, in Windows-1252.
namespace cp1252 {

QString decode(QByteArrayView bytes);

// Characters that have no Windows-1252 byte are never passed here: the input
// boxes refuse them. Should one arrive anyway it becomes '?'.
QByteArray encode(const QString &text);

bool canEncode(QChar c);
bool canEncode(const QString &text);

}  // namespace cp1252
