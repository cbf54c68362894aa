// The print module's one entry: the loader in the program (printmodule.h)
// finds this function by its name and owns what it makes.
#include "platform/printmodule.h"
#include "print/qtprinter.h"

extern "C" Q_DECL_EXPORT Printer *norvane_new_printer() { return new QtPrinter; }
