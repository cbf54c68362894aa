#include "rules/users/passwordhash.h"

#include <sodium.h>

#include <QByteArray>
#include <array>
#include <cstring>

#include "storage/records.h"

namespace password {
namespace {

constexpr int SaltChars = 3;
constexpr int DigestChars = 6;
constexpr int FieldWidth = 1 + SaltChars + DigestChars;
static_assert(FieldWidth == UserRecord::UserPassword.width);

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
static_assert(sizeof(Alphabet) == 64 + 1);

// Deliberately slow (about a tenth of a second): each guess at a stolen field
// costs this much work and memory. The field records no parameters, so these
// are part of its format and cannot change without a new marker.
constexpr unsigned long long OpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The three salt characters fill the end of argon2id's 16-byte salt; the
// fixed start keeps these digests apart from any other use of the same salt.
constexpr char SaltPrefix[] = "Norvane users";
static_assert(sizeof(SaltPrefix) - 1 + SaltChars == crypto_pwhash_SALTBYTES);

bool ready() {
  static const bool initialised = sodium_init() >= 0;
  return initialised;
}

int letterValue(QChar c) {
  const char *at = c.unicode() < 0x80 && c.unicode() != 0 ? std::strchr(Alphabet, char(c.unicode())) : nullptr;
  return at ? int(at - Alphabet) : -1;
}

// The digest characters of password under salt, or empty when hashing fails.
QByteArray digest(const QString &password, const QByteArray &salt) {
  if (!ready()) return {};
  std::array<unsigned char, crypto_pwhash_SALTBYTES> fullSalt{};
  std::memcpy(fullSalt.data(), SaltPrefix, sizeof(SaltPrefix) - 1);
  std::memcpy(fullSalt.data() + sizeof(SaltPrefix) - 1, salt.constData(), SaltChars);
  // UTF-8, so that characters outside the file's code page still count as themselves.
  QByteArray bytes = password.toUtf8();
  std::array<unsigned char, crypto_pwhash_BYTES_MIN> out{};
  const int failed = crypto_pwhash(out.data(), out.size(), bytes.constData(), size_t(bytes.size()), fullSalt.data(),
                                   OpsLimit, MemLimit, crypto_pwhash_ALG_ARGON2ID13);
  sodium_memzero(bytes.data(), size_t(bytes.size()));
  if (failed != 0) return {};
  QByteArray letters(DigestChars, Qt::Uninitialized);
  quint64 bits = 0;
  for (int i = 0; i < 5; ++i) bits = (bits << 8) | out[size_t(i)];
  for (int i = 0; i < DigestChars; ++i) letters[i] = Alphabet[(bits >> (34 - 6 * i)) & 63];
  sodium_memzero(out.data(), out.size());
  return letters;
}

}  // namespace

bool isSet(const QString &field) { return !trimBlanks(field).isEmpty(); }

bool isHashed(const QString &field) { return !field.isEmpty() && field[0] == Marker; }

std::optional<QString> fieldFor(const QString &password) {
  const QString kept = trimBlanks(trimBlanks(password).left(FieldWidth));
  if (kept.isEmpty()) return QString();
  if (!ready()) return std::nullopt;
  QByteArray salt(SaltChars, Qt::Uninitialized);
  for (int i = 0; i < SaltChars; ++i) salt[i] = Alphabet[randombytes_uniform(64)];
  const QByteArray letters = digest(kept, salt);
  if (letters.isEmpty()) return std::nullopt;
  return Marker + QString::fromLatin1(salt) + QString::fromLatin1(letters);
}

bool matches(const QString &field, const QString &answer) {
  const QString given = trimBlanks(answer);
  if (!isHashed(field)) {
    const QString stored = trimBlanks(field);
    return stored.size() == given.size() &&
           sodium_memcmp(stored.constData(), given.constData(), size_t(given.size()) * sizeof(QChar)) == 0;
  }
  // No password hashes to an empty answer: an empty new password leaves the field blank.
  const std::optional<Hashed> hashed = readHashed(field);
  if (given.isEmpty() || !hashed) return false;
  const QByteArray computed = digest(given, hashed->salt);
  return computed.size() == DigestChars &&
         sodium_memcmp(computed.constData(), hashed->digest.constData(), DigestChars) == 0;
}

std::optional<Hashed> readHashed(const QString &field) {
  if (!isHashed(field) || field.size() != FieldWidth) return std::nullopt;
  Hashed hashed;
  for (int i = 1; i < FieldWidth; ++i) {
    if (letterValue(field[i]) < 0) return std::nullopt;
    (i <= SaltChars ? hashed.salt : hashed.digest).append(char(field[i].unicode()));
  }
  return hashed;
}

}  // namespace password
