// The reader of Book.dat's password field on any field and any answer. Only
// a well-formed hashed field costs a hash, so those are checked by their form
// and never hashed here.
#include <cstdint>
#include <cstring>

#include "fuzzcheck.h"
#include "rules/users/passwordhash.h"
#include "storage/records.h"

namespace {

void check(bool ok, const char *what) {
  if (!ok) fuzz::fault("fuzz_password", what);
}

bool inAlphabet(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // The field as Book.dat holds it, and the answer typed, the rest of the input.
  UserRecord rec;
  const size_t fieldBytes = qMin<size_t>(size, UserRecord::UserPassword.width);
  std::memcpy(rec.data() + UserRecord::UserPassword.offset, data, fieldBytes);
  const QString field = rec.raw(UserRecord::UserPassword);
  const QString answer = fuzz::utf16(data, fieldBytes, size);

  const bool hashed = password::isHashed(field);
  check(hashed == (field[0] == password::Marker), "the marker does not decide the form");
  check(password::isSet(field) == !trimBlanks(field).isEmpty(), "isSet disagrees with the trimmed field");
  const std::optional<password::Hashed> read = password::readHashed(field);
  bool wellFormed = hashed && field.size() == 10;
  for (qsizetype i = 1; wellFormed && i < field.size(); ++i) wellFormed = inAlphabet(field[i]);
  check(bool(read) == wellFormed, "readHashed disagrees with the field's form");
  if (read) {
    check(read->salt.size() == 3 && read->digest.size() == 6, "a hashed field read the wrong lengths");
    check(field.mid(1) == QString::fromLatin1(read->salt + read->digest), "a hashed field did not read as stored");
    // An empty answer matches no hashed field, and costs no hash.
    check(!password::matches(field, QString()), "an empty answer matched a hashed field");
    return 0;
  }
  // A damaged hashed field refuses every answer; a clear field is compared trimmed, case and all.
  const bool expected = !hashed && trimBlanks(field) == trimBlanks(answer);
  check(password::matches(field, answer) == expected, "matches disagrees with the field");
  check(password::matches(field, field) == !hashed, "a clear field does not match itself");
  return 0;
}
