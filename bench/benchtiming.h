#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

// Timing and memory figures for the benchmark programs. They print and never
// judge: the machines they run on are shared, so only medians and ratios taken
// in one run say anything.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
  double min = 0;
  double median = 0;
  double p95 = 0;  // nearest rank: the least figure at or above 95 in 100 of them
  double max = 0;
  int runs = 0;
};

// Durations in milliseconds; an even count takes the mean of the middle two.
inline Summary summarize(std::vector<double> ms) {
  Summary s;
  s.runs = int(ms.size());
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const size_t mid = ms.size() / 2;
  s.min = ms.front();
  s.max = ms.back();
  s.median = ms.size() % 2 ? ms[mid] : (ms[mid - 1] + ms[mid]) / 2;
  s.p95 = ms[(ms.size() * 95 + 99) / 100 - 1];
  return s;
}

inline double median(std::vector<double> v) { return summarize(std::move(v)).median; }

// A figure beside its floor: "figure / floor: R between medians, Q median of
// the rounds' ratios (targets)". The rounds' ratios count: taken round by
// round, a busy spell on the machine falls on both sides of each alike.
inline void printRatio(std::string_view figure, std::string_view floor, const Summary &f, const Summary &b,
                       const std::vector<double> &ratios, std::string_view targets = {}) {
  std::printf("%.*s / %.*s: %.2f between medians, %.2f median of the rounds' ratios", int(figure.size()), figure.data(),
              int(floor.size()), floor.data(), f.median / b.median, median(ratios));
  if (!targets.empty()) std::printf(" (%.*s)", int(targets.size()), targets.data());
  std::printf("\n");
  std::fflush(stdout);
}

// Times one call of f in milliseconds.
template <typename F>
double timeOnce(F &&f) {
  const Clock::time_point start = Clock::now();
  f();
  return msSince(start);
}

// Calls f warmups times untimed, so caches, fonts and lazy set-up are paid
// for before the figures start, then times it runs times.
template <typename F>
Summary measure(int runs, F &&f, int warmups = 1) {
  for (int i = 0; i < warmups; ++i) f();
  std::vector<double> ms;
  ms.reserve(size_t(runs));
  for (int i = 0; i < runs; ++i) ms.push_back(timeOnce(f));
  return summarize(std::move(ms));
}

inline void print(std::string_view label, const Summary &s) {
  std::printf("%-34.*s min %8.3f ms  median %8.3f ms  p95 %8.3f ms  max %8.3f ms  (%d runs)\n", int(label.size()),
              label.data(), s.min, s.median, s.p95, s.max, s.runs);
  std::fflush(stdout);
}

// One figure beside the most it may be, with MISSED where it is over: each
// benchmark says so itself, at each size it reports. unit follows both
// numbers ("ms", or empty for a ratio).
inline bool printTarget(std::string_view what, double figure, double atMost, std::string_view unit = "") {
  const bool missed = figure > atMost;
  const char *gap = unit.empty() ? "" : " ";
  std::printf("  %-52.*s %9.3f%s%.*s  (target: at most %.3f%s%.*s)%s\n", int(what.size()), what.data(), figure, gap,
              int(unit.size()), unit.data(), atMost, gap, int(unit.size()), unit.data(), missed ? "  MISSED" : "");
  std::fflush(stdout);
  return !missed;
}

// The peak resident set of this process so far, in KiB. It never goes down,
// so a figure per case needs a process per case.
inline long peakMemoryKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return -1;
  return usage.ru_maxrss;
}

inline double kibToMiB(double kib) { return kib / 1024.0; }

}  // namespace bench
