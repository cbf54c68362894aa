#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "benchtiming.h"

namespace bench {

// An operation timed as it is and with one piece of its machinery switched
// off (the program's own stand-in for a C library call reads off), each
// after its own untimed preparation, in an order that changes every round so
// that neither always comes first. Round 0 pays for caches and is not kept.
struct Pair {
  using Step = std::function<void()>;
  explicit Pair(std::atomic<bool> &off) : m_off(off) {}
  std::vector<double> on, off, ratios;

  void round(int n, const Step &prepareOn, const Step &onOp, const Step &prepareOff, const Step &offOp) {
    double a = 0, b = 0;
    auto asItIs = [&] {
      if (prepareOn) prepareOn();
      a = timeOnce(onOp);
    };
    auto without = [&] {
      if (prepareOff) prepareOff();
      m_off = true;
      b = timeOnce(offOp);
      m_off = false;
    };
    if (n % 2) {
      without();
      asItIs();
    } else {
      asItIs();
      without();
    }
    if (n == 0) return;
    on.push_back(a);
    off.push_back(b);
    ratios.push_back(a / b);
  }
  void round(int n, const Step &onOp, const Step &offOp) { round(n, {}, onOp, {}, offOp); }

  // The median of the rounds' ratios: the figure a target judges.
  double ratio() const { return median(ratios); }

  void print(const std::string &onLabel, const std::string &offLabel, const std::string &what,
             const std::string &floor) const {
    const Summary a = summarize(on), b = summarize(off);
    bench::print(onLabel, a);
    bench::print(offLabel, b);
    printRatio(what, floor, a, b, ratios);
  }

 private:
  std::atomic<bool> &m_off;
};

}  // namespace bench
