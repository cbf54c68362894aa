#include "support/testmain.h"

class Placeholder : public QObject {
  Q_OBJECT
 private slots:
  void nothingYet() { QSKIP("written next"); }
};

NORVANE_TEST_MAIN(Placeholder)
#include "test_userlist.moc"
