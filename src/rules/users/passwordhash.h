#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// How Book.dat keeps a password in the 10-character UserPassword field. The
// field holds blanks when the user has no password; otherwise the hashed form
//
//   ÷ s s s d d d d d d
//
// the marker '÷' (byte 0xF7), three salt characters and the first 36 bits of
// an argon2id digest as six characters, salt and digest drawn from the 64
// characters A-Z a-z 0-9 - _. A field without the marker is a password in the
// clear, as earlier versions of the file stored it; it is still accepted and
// is hashed the next time that user's password is set.
//
// The marker keeps the two forms apart. A hashed field is never compared as
// clear text: its first byte is not a blank, so no trimming loses the marker.
// A clear field is read as a hash only if its password had ten characters or
// more, began with '÷' (which few keyboards have a key for, so hardly anyone
// starts a password with it) and went on with nine characters of the
// alphabet. That check then fails closed, refusing even the right password:
// a collision can lock a user out but never lets a wrong answer in.
namespace password {

inline constexpr QChar Marker = QChar(0x00F7);

// True when the field holds a password, hashed or in the clear.
bool isSet(const QString &field);

// True when the field holds the hashed form.
bool isHashed(const QString &field);

// The salt and digest characters of a field in the hashed form; nothing for
// a field that is not one, or is one damaged (any character outside the
// alphabet, the wrong length), which then matches no answer.
struct Hashed {
  QByteArray salt;
  QByteArray digest;
};
std::optional<Hashed> readHashed(const QString &field);

// The field text for a newly chosen password: the password trimmed and cut to
// the field's 10 characters (then trimmed again, as a clear field would be
// read), hashed with a fresh salt; empty when that leaves nothing, so the
// field becomes blanks. Empty optional when hashing fails for want of memory.
std::optional<QString> fieldFor(const QString &password);

// Whether answer, trimmed but not cut, is the password the field holds; upper
// and lower case are distinct.
bool matches(const QString &field, const QString &answer);

}  // namespace password
