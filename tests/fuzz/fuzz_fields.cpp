// The Windows-1252 conversions and the fixed-width field helpers on any bytes.
#include <cstdint>
#include <cstring>

#include "fuzzcheck.h"
#include "storage/cp1252.h"
#include "storage/records.h"

namespace {

void check(bool ok, const char *what) {
  if (!ok) fuzz::fault("fuzz_fields", what);
}

constexpr Field MemoFields[] = {MemoRecord::MemoTo,   MemoRecord::MemoFrom,  MemoRecord::MemoStamp,
                                MemoRecord::MemoText, MemoRecord::AlarmTime, MemoRecord::AlarmDate};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

  // Every byte is a character and comes back as itself.
  const QString text = cp1252::decode(bytes);
  check(text.size() == bytes.size(), "decoding changed the length");
  check(cp1252::canEncode(text), "a decoded text cannot be encoded");
  check(cp1252::encode(text) == bytes, "bytes did not come back from their text");

  // The same bytes read as UTF-16: what the code page holds comes back, the rest is '?'.
  const QString wide = fuzz::utf16(data, 0, size);
  const QByteArray encoded = cp1252::encode(wide);
  check(encoded.size() == wide.size(), "encoding changed the length");
  const QString back = cp1252::decode(encoded);
  for (qsizetype i = 0; i < wide.size(); ++i)
    check(cp1252::canEncode(wide[i]) ? back[i] == wide[i] : encoded[i] == '?', "a character did not survive");
  check(cp1252::canEncode(wide) == (back == wide), "canEncode disagrees with the round trip");

  // A memo record of these bytes: each field reads its width, trims blanks only, stores back.
  MemoRecord rec;
  std::memcpy(rec.data(), data, qMin<size_t>(size, MemoRecord::Length));
  for (const Field f : MemoFields) {
    const QString raw = rec.raw(f), trimmed = rec.trimmed(f);
    check(raw.size() == f.width, "a field did not read its width");
    check(trimmed == trimBlanks(raw) && !trimmed.startsWith(u' ') && !trimmed.endsWith(u' '), "trimming is wrong");
    check(raw.contains(trimmed), "the trimmed field is not part of the field");
    MemoRecord copy = rec;
    copy.store(f, trimmed);
    check(copy.trimmed(f) == trimmed, "a trimmed field did not store back");
    check(std::memcmp(copy.data(), rec.data(), f.offset) == 0 &&
              std::memcmp(copy.data() + f.offset + f.width, rec.data() + f.offset + f.width,
                          MemoRecord::Length - f.offset - f.width) == 0,
          "storing a field touched another");
    copy.store(f, wide);
    check(copy.raw(f).size() == f.width, "a stored text did not fill its width");
  }
  check(alarmEntry(rec.data()) == rec.trimmed(MemoRecord::AlarmDate) + rec.trimmed(MemoRecord::AlarmTime),
        "the alarm entry is not the trimmed date and time");

  // The addressee comparisons agree with comparing the trimmed field.
  const QString to = rec.trimmed(MemoRecord::MemoTo);
  for (const QString &name : {to, trimBlanks(wide.left(30)), trimBlanks(text.left(25)), QStringLiteral("All")}) {
    const bool equal = to == name;
    check(memoToEquals(rec.data(), name) == equal, "memoToEquals disagrees with the trimmed field");
    check(MemoToMatcher(name)(rec.data()) == equal, "MemoToMatcher disagrees with the trimmed field");
  }
  return 0;
}
