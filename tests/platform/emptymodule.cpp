// A loadable module that is not the print module: it makes no printer.
extern "C" int norvane_something_else() { return 0; }
