#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/printer.h"

// The printer lives in a module of its own, norvaneprint, with Qt's print
// support and CUPS behind it: most runs never print, and those libraries and
// theirs would otherwise be loaded by every start. The module makes its
// printer through this one function, which the loader looks up by name.
extern "C" Printer *norvane_new_printer();
inline constexpr char PrinterFactory[] = "norvane_new_printer";

// Loads the print module the first time a printer is asked for, from the
// first of its places that holds it: beside the program (the build tree),
// then the installed program's private folder. Until it has loaded, every
// step of printing fails, naming the module and why it could not be loaded;
// the next print tries again.
class PrintModule {
 public:
  // The module's places, in the order they are tried.
  explicit PrintModule(QStringList places = installedPlaces());
  ~PrintModule();
  PrintModule(const PrintModule &) = delete;
  PrintModule &operator=(const PrintModule &) = delete;

  static QStringList installedPlaces();

  Printer &printer();
  bool loaded() const { return m_printer != nullptr; }

 private:
  // The module's printer, or why there is none.
  QString load();

  QStringList m_places;
  QLibrary m_library;  // never unloaded: the printer's code is in it
  std::unique_ptr<Printer> m_printer;
  QString m_problem;
  std::unique_ptr<Printer> m_unavailable;
};
