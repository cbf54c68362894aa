#include "platform/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QLocale &locale) {
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (QString language : locale.uiLanguages()) {
    language.replace(u'-', u'_');
    // English is the texts themselves: a user who puts it before a language
    // we have a catalogue for gets English.
    if (language == u"C" || language.startsWith(u"en")) return;
    // norvane_de_DE.qm, then norvane_de.qm, compiled in under :/translations.
    if (!m_program.load(QStringLiteral("norvane_") + language, QStringLiteral(":/translations"))) continue;
    m_language = language.section(u'_', 0, 0);
    // A missing Qt catalogue leaves Qt's texts in English: nothing more to tell.
    (void)m_qt.load(QStringLiteral("qtbase_") + language, qtFolder);
    return;
  }
}

void Translations::install() {
  if (m_language.isEmpty()) return;
  QCoreApplication::installTranslator(&m_qt);
  QCoreApplication::installTranslator(&m_program);
}
