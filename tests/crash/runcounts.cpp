#include "crash/runcounts.h"

#include <cstdio>

namespace crash {
namespace {

struct Named {
  Count count;
  const char *label;
  bool largest = false;  // two counts add up to the larger of them
};

// In the order of Count.
constexpr std::array<Named, CountKinds> Table{{
    {Count::Runs, "runs"},
    {Count::Kills, "killed"},
    {Count::Faults, "faulted"},
    {Count::Cuts, "cut points"},
    {Count::CutStates, "states at them"},
    {Count::MostAtACut, "most at one cut", true},
    {Count::States, "distinct states"},
    {Count::RecoveryStates, "of them from next starts"},
    {Count::RecoveryRuns, "next starts cut"},
    {Count::Cases, "judged"},
    {Count::Old, "old"},
    {Count::Made, "new"},
    {Count::Corrupt, "corrupt"},
    {Count::SaidFailures, "failures said"},
    {Count::Absorbed, "absorbed"},
    {Count::SilentLosses, "silent losses"},
    {Count::WrongReports, "wrong reports"},
    {Count::UnconfirmedSaid, "unconfirmed said"},
    {Count::UnconfirmedUnsaid, "unconfirmed unsaid"},
    {Count::Mended, "torn records put back"},
    {Count::PartialRecords, "partial records"},
    {Count::ZeroRecords, "records of zeros"},
    {Count::StrayPartials, "stray partial records"},
    {Count::Leftovers, "copies left"},
    {Count::StrayFiles, "stray files"},
    {Count::NextStartBoxes, "next start boxes"},
    {Count::NextStartChanges, "next start changes"},
    {Count::CompactionFailures, "compaction failures"},
    {Count::UnexpectedBoxes, "unexpected boxes"},
    {Count::Unworded, "boxes not in the window's words"},
    {Count::Unsaid, "faults not said"},
    {Count::NotReopened, "stale handles not opened again"},
    {Count::NotTriedAgain, "tries again that failed"},
    {Count::WindowUnlike, "windows unlike the clean run's"},
    {Count::Trouble, "trouble"},
}};

constexpr bool inOrder() {
  for (int i = 0; i < CountKinds; ++i)
    if (int(Table[size_t(i)].count) != i) return false;
  return true;
}
static_assert(inOrder(), "the table names every count once, in the order of Count");

}  // namespace

QString labelOf(Count c) { return QLatin1String(Table[size_t(c)].label); }

void RunCounts::atLeast(Count c, int value) { m_counts[size_t(c)] = qMax(m_counts[size_t(c)], value); }

void RunCounts::problem(Count c, const QString &what) {
  count(c);
  m_problems << what;
}

void RunCounts::add(const RunCounts &other) {
  for (const Named &n : Table) {
    int &mine = m_counts[size_t(n.count)];
    const int theirs = other[n.count];
    mine = n.largest ? qMax(mine, theirs) : mine + theirs;
  }
  m_problems += other.m_problems;
}

void RunCounts::print(const QString &what, const CountLayout &layout) const {
  QStringList groups;
  for (const QList<Count> &group : layout) {
    QStringList counts;
    for (Count c : group) counts << QStringLiteral("%1 %2").arg(QLatin1String(Table[size_t(c)].label)).arg((*this)[c]);
    groups << counts.join(QStringLiteral(", "));
  }
  std::printf("%-18s %s\n", qPrintable(what), qPrintable(groups.join(QStringLiteral(" | "))));
  std::fflush(stdout);
}

}  // namespace crash
