// The description of a record rewrite, as the next open reads it from disk.
#include <cstdint>

#include "fuzzcheck.h"
#include "storage/changerecord.h"

namespace {

void check(bool ok, const char *what) {
  if (!ok) fuzz::fault("fuzz_changerecord", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  for (const int length : {40, 1080}) {
    const std::optional<changerecord::Change> change = changerecord::decode(bytes, length);
    if (!change) continue;
    check(change->n >= 1, "a description of record 0 or less");
    check(change->before.size() == length && change->after.size() == length, "a description of the wrong length");
    check(changerecord::encode(*change) == bytes, "a description did not encode back to itself");
    check(!changerecord::isTorn(change->before, *change) && !changerecord::isTorn(change->after, *change),
          "a whole record counted as torn");
  }
  // Any two records of the input and a third made of their pieces.
  if (size >= 3 * 40) {
    const changerecord::Change two{1, bytes.first(40).toByteArray(), bytes.sliced(40, 40).toByteArray()};
    const QByteArrayView third = bytes.sliced(80, 40);
    bool pieces = true;
    for (int i = 0; i < 40; ++i) pieces = pieces && (third[i] == two.before[i] || third[i] == two.after[i]);
    check(changerecord::isTorn(third, two) == (pieces && third != two.before && third != two.after),
          "isTorn disagrees with the bytes");
  }
  return 0;
}
