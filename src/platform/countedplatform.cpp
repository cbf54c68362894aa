/*
 * Calls that open something modal run through counted(), unless boxes are refused: then they
 * return at once, leave the count alone and so never set off m_lastClosed.
 */
#include "platform/countedplatform.h"

CountedPlatform::CountedPlatform(Platform &inner, std::function<void()> lastClosed)
    : m_inner(inner), m_lastClosed(std::move(lastClosed)) {}

template <typename F>
auto CountedPlatform::counted(F &&open) {
  // Counts down in the destructor, so also when open() throws. Boxes can nest: a second one takes
  // m_open from 1 to 2, and closing it leaves 1, so m_lastClosed waits for the first.
  struct Open {
    CountedPlatform &p;
    explicit Open(CountedPlatform &p) : p(p) { ++p.m_open; }
    ~Open() {
      if (--p.m_open == 0 && p.m_lastClosed) p.m_lastClosed();
    }
  } scope(*this);
  // The result is taken before scope ends, so m_lastClosed runs before the caller has the answer.
  return open();
}

Platform::Answer CountedPlatform::message(const QString &text, const QString &title, Buttons buttons, Icon icon,
                                          const BoxExtras &extras) {
  if (m_refused) return wayOut(buttons);
  return counted([&] { return m_inner.message(text, title, buttons, icon, extras); });
}

QString CountedPlatform::input(const QString &prompt, const QString &title, const QString &defaultText, bool masked,
                               int maxLength) {
  if (m_refused) return {};
  return counted([&] { return m_inner.input(prompt, title, defaultText, masked, maxLength); });
}

void CountedPlatform::runModal(QDialog &dialog) {
  if (m_refused) return;
  counted([&] { m_inner.runModal(dialog); });
}

QString CountedPlatform::saveFileName(const QString &title, const QString &suggested, const QString &filter) {
  if (m_refused) return {};
  return counted([&] { return m_inner.saveFileName(title, suggested, filter); });
}
