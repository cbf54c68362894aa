#include "platform/printmodule.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString DefaultPrinter() { return QCoreApplication::translate("printmodule", "the default printer"); }
QString NotLoaded() {
  return QCoreApplication::translate("printmodule", "Norvane's print support (%1) could not be loaded: %2");
}
QString NotFound() { return QCoreApplication::translate("printmodule", "it is in none of %1."); }
QString NoFactory() { return QCoreApplication::translate("printmodule", "it makes no printer."); }

// Every step fails, naming the module and why it did not load.
class UnavailablePrinter : public Printer {
 public:
  explicit UnavailablePrinter(const QString &reason) : m_reason(reason) {}

  PrintStatus startDocument(const QString &pdfFile = QString()) override { return failed(pdfFile); }
  PrintStatus printLine(const QString &) override { return failed(QString()); }
  PrintStatus endDocument() override { return failed(QString()); }
  PrintStatus printImage(const QImage &, const QString &pdfFile = QString()) override { return failed(pdfFile); }

 private:
  PrintStatus failed(const QString &pdfFile) const {
    return PrintStatus::failed(pdfFile.isEmpty() ? DefaultPrinter() : pdfFile, m_reason);
  }

  const QString &m_reason;  // the module's latest word
};

}  // namespace

PrintModule::PrintModule(QStringList places) : m_places(std::move(places)) {}

QStringList PrintModule::installedPlaces() {
  const QString name = QStringLiteral(NORVANE_PRINT_MODULE);
  return {QCoreApplication::applicationDirPath() + u'/' + name, QStringLiteral(NORVANE_PRINT_DIR "/") + name};
}

PrintModule::~PrintModule() = default;

Printer &PrintModule::printer() {
  if (m_printer) return *m_printer;
  // One stand-in for good: a handler may still hold it when it asks again.
  m_problem = load();
  if (m_printer) return *m_printer;
  if (!m_unavailable) m_unavailable = std::make_unique<UnavailablePrinter>(m_problem);
  return *m_unavailable;
}

QString PrintModule::load() {
  QString place;
  for (const QString &p : m_places)
    if (QFileInfo(p).isFile()) {
      place = p;
      break;
    }
  const QString module = place.isEmpty() ? QStringLiteral(NORVANE_PRINT_MODULE) : place;
  if (place.isEmpty()) return NotLoaded().arg(module, NotFound().arg(m_places.join(QStringLiteral(", "))));
  m_library.setFileName(place);
  if (!m_library.load()) return NotLoaded().arg(module, m_library.errorString());
  const auto make = reinterpret_cast<decltype(&norvane_new_printer)>(m_library.resolve(PrinterFactory));
  if (!make) return NotLoaded().arg(module, NoFactory());
  m_printer.reset(make());
  return m_printer ? QString() : NotLoaded().arg(module, NoFactory());
}
