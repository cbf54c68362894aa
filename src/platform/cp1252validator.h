#pragma once

#include <QValidator>

class QLineEdit;

// A one-line box's guard for what the record files can hold: characters
// that Windows-1252 lacks never enter the box, and neither do characters
// past its limit. An edit keeps what can be stored (a paste loses only the
// rest), and refused() says when the user's typing or pasting lost anything;
// a text the program sets is cut as quietly as a length limit cuts it.
class Cp1252Validator : public QValidator {
  Q_OBJECT

 public:
  // Guards edit, which then takes at most limit characters (0: no limit).
  static Cp1252Validator *install(QLineEdit *edit, int limit = 0);
  // The guard of edit; null when it has none.
  static const Cp1252Validator *of(const QLineEdit *edit);

  int limit() const { return m_limit; }

  State validate(QString &input, int &pos) const override;

 signals:
  void refused() const;

 private:
  Cp1252Validator(QLineEdit *edit, int limit);

  const QLineEdit *m_edit;
  int m_limit;
};
