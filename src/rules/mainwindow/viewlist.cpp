#include "rules/mainwindow/viewlist.h"

#include "rules/mainwindow/captions.h"

ViewSelection::ViewSelection(const QString &userBoxText)
    : m_all(trimBlanks(userBoxText) == caption::All), m_toAll(caption::All), m_toName(trimBlanks(userBoxText)) {}
