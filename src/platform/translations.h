#pragma once

#include <QLocale>
#include <QTranslator>

// The program's catalogue and Qt's own, in the first of the user's languages
// (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES, LANG) that
// Norvane has a catalogue for; none, and the texts stay English. Qt's
// catalogue comes from Qt's translations folder, so that a box's buttons and
// the file dialog speak the box's language. Loaded on making; install puts
// them on the application of the moment, and is called again for each
// application made after another (the command line's, then the window's).
class Translations {
 public:
  explicit Translations(const QLocale &locale = QLocale::system());
  Translations(const Translations &) = delete;
  Translations &operator=(const Translations &) = delete;

  // Needs a QCoreApplication; the translators stay ours.
  void install();
  // The language loaded, e.g. "de"; empty for English.
  QString language() const { return m_language; }

 private:
  QTranslator m_program;
  QTranslator m_qt;
  QString m_language;
};
