// Finding memos of the view list that contain a text.

#include <cstring>
#include <vector>

#include "mainwindow/captions.h"
#include "mainwindow/fieldsearch.h"
#include "mainwindow/notepad.h"
#include "widgets/userbox.h"

namespace {

// The records of a view list, read in blocks of up to 64 KiB, each spanning
// the listed records that follow within it: one read for many records in
// place of one read each. The list is in record order, as BuildViewList makes it.
class ViewListReader {
 public:
  explicit ViewListReader(const RecordFile &file) : m_file(file) {}

  // The record at position i (from 1) of list; nullptr when it cannot be read.
  const char *record(const QList<qint32> &list, qint32 i) {
    const qint32 n = list[i - 1];
    if (n >= m_first && n < m_first + m_count) return m_block.data() + size_t(n - m_first) * MemoRecord::Length;
    // The block ends at the last listed record within reach.
    qint32 last = n;
    for (qint32 j = i; j < qint32(list.size()) && list[j] > last && list[j] - n < PerBlock; ++j) last = list[j];
    m_block.resize(size_t(last - n + 1) * MemoRecord::Length);
    m_first = n;
    m_count = last - n + 1;
    if (m_file.readBlock(n, m_count, m_block.data())) return m_block.data();
    // Part of the block is past the end of a file shortened behind the
    // program's back: the records are read one by one, as far as they exist.
    m_count = 0;
    return m_file.read(n, m_block.data()) ? m_block.data() : nullptr;
  }

  // Records read before a box may have been rewritten while it was open.
  void forget() { m_count = 0; }

 private:
  static constexpr qint32 PerBlock = 64 * 1024 / MemoRecord::Length;
  const RecordFile &m_file;
  std::vector<char> m_block;
  qint32 m_first = 0;
  qint32 m_count = 0;
};

}  // namespace

void NotePad::Image6_Click() {
  // Finishing a new memo leaves the window idle, so the refusal below follows.
  if (!finishMemoInProgress()) return;
  if (!isViewing()) {
    say(QStringLiteral("Can only 'Find' while Viewing Memos"));
    return;
  }
  qint32 found = 0;
  if (MemoCount == 0) {
    say(QStringLiteral("No Memos"));
    return;
  }
  const QString t = trimBlanks(platform.input(QStringLiteral("Enter Text for which to search."),
                                              QStringLiteral("Enter Text for search"), QString(), false));
  if (t.isEmpty()) return;
  const QString user = trimBlanks(Combo1->currentText());
  const FieldSearch search(t);
  ViewListReader reader(MemoFile);
  const char *last = nullptr;  // the record read last, which MemoRec is left holding
  // ViewCount is read afresh each round: an alarm scan may rebuild the list while a question is open.
  for (qint32 i = 1; i <= ViewCount; ++i) {
    // Fields as stored, blanks and all; the record, not the boxes, so unsaved edits are not searched.
    const char *rec = reader.record(ViewList, i);
    if (!rec) continue;
    last = rec;
    const bool hit = search.foundIn(rec, MemoRecord::MemoTo) || search.foundIn(rec, MemoRecord::MemoFrom) ||
                     search.foundIn(rec, MemoRecord::MemoStamp) || search.foundIn(rec, MemoRecord::MemoText);
    if (!hit) continue;
    std::memcpy(MemoRec.data(), rec, MemoRecord::Length);
    last = nullptr;
    const QString to = MemoRec.trimmed(MemoRecord::MemoTo);
    if (to != user && to != caption::All) continue;
    found = found + 1;
    ViewPos = i;
    ShowMemo();
    const QString question = QStringLiteral("Displayed is Memo number ") + u' ' + QString::number(found) +
                             QStringLiteral(" containing the Text '") + t + u'\'' + QStringLiteral("\n\r") +
                             QStringLiteral("Would you like to find the next memo containing this Text?");
    if (say(question, QStringLiteral("Memo found,  Find next?"), Platform::Buttons::YesNo) != Platform::Answer::Yes)
      return;
    reader.forget();
  }
  if (last) std::memcpy(MemoRec.data(), last, MemoRecord::Length);
  if (found == 0)
    say(QStringLiteral("No records found containing the Text '") + t + u'\'', QStringLiteral("No Records Found."));
  else
    say(QStringLiteral("No further memos found containing the Text '") + t + u'\'',
        QStringLiteral("No Further Memos Found."));
}

void NotePad::mnufind_Click() { Image6_Click(); }
