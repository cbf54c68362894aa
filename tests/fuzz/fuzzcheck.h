#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: a broken promise ends the run, which
// libFuzzer (or the replay) reports with the input that broke it.
namespace fuzz {

[[noreturn]] inline void fault(const char *target, const char *what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

// Bytes from..size read as UTF-16 units, low byte first, so any text a box could hold arrives.
inline QString utf16(const uint8_t *data, size_t from, size_t size) {
  QString text;
  for (size_t i = from; i + 1 < size; i += 2) text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
  return text;
}

}  // namespace fuzz
