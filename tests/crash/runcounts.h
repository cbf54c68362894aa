#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What the runs of the crash programs came to, counted by name, with the
// problems found on the way.
namespace crash {

// Each thing a run, a cut or a state can come to; the table in runcounts.cpp
// gives each its label and how two counts of it add up.
enum class Count {
  Runs,
  Kills,
  Faults,
  Cuts,
  CutStates,
  MostAtACut,
  States,
  RecoveryStates,
  RecoveryRuns,
  Cases,
  Old,
  Made,
  Corrupt,
  SaidFailures,
  Absorbed,
  SilentLosses,
  WrongReports,
  UnconfirmedSaid,
  UnconfirmedUnsaid,
  Mended,
  PartialRecords,
  ZeroRecords,
  StrayPartials,
  Leftovers,
  StrayFiles,
  NextStartBoxes,
  NextStartChanges,
  CompactionFailures,
  UnexpectedBoxes,
  Unworded,
  Unsaid,
  NotReopened,
  NotTriedAgain,
  WindowUnlike,
  Trouble,
};
inline constexpr int CountKinds = int(Count::Trouble) + 1;

// What no run of either crash program may ever come to.
inline constexpr Count NeverSeen[] = {
    Count::Trouble,        Count::Corrupt,          Count::SilentLosses,       Count::WrongReports,
    Count::NextStartBoxes, Count::NextStartChanges, Count::CompactionFailures, Count::UnexpectedBoxes,
    Count::StrayPartials,  Count::StrayFiles,       Count::Unworded,           Count::Unsaid,
    Count::NotReopened,    Count::NotTriedAgain,    Count::WindowUnlike};

// A count's label, as the programs print it.
QString labelOf(Count c);

// The counts a program prints, a group each between bars.
using CountLayout = QList<QList<Count>>;

class RunCounts {
 public:
  int operator[](Count c) const { return m_counts[size_t(c)]; }
  void count(Count c, int by = 1) { m_counts[size_t(c)] += by; }
  // For a count that keeps the largest it was told.
  void atLeast(Count c, int value);
  // One more of c, found where what says.
  void problem(Count c, const QString &what);
  const QStringList &problems() const { return m_problems; }

  // Adds other's counts (the larger of the two where a count keeps the largest) and its problems.
  void add(const RunCounts &other);
  // One line: what, then the counts of layout, each with its label.
  void print(const QString &what, const CountLayout &layout) const;

 private:
  std::array<int, CountKinds> m_counts{};
  QStringList m_problems;
};

}  // namespace crash
