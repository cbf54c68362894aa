// The help and About messages.
#include <QStringList>

#include "forms/mainwindow/notepad.h"

namespace {

// A fixed message: its lines joined by CR LF, with no line break after the last.
QString joined(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

}  // namespace

void NotePad::Image4_Click() { bhlpmnu_Click(); }

void NotePad::bhlpmnu_Click() {
  const QString text = joined({
      QStringLiteral("Norvane: A powerful memo/note system. Displayed user is shown in the 'User/Memo to:' box."),
      QStringLiteral("Update: Updates changes to the present memo during viewing."),
      QStringLiteral("Delete: Remove the current memo."),
      QStringLiteral("Print: Prints the current memo in text form."),
      QStringLiteral("Find: Search for specified text within the memos."),
      QStringLiteral("Alarm: Attach an alarm to the shown Memo."),
      QStringLiteral("Exit: Quit Norvane."),
      QStringLiteral("Make New Memo: Set Norvane to receive a new memo."),
      QStringLiteral("Finished Save: Saved the New Memo from above."),
      QStringLiteral("View Memos: Enter Memo Viewing mode."),
      QStringLiteral("Stop View: Leave Memo Viewing mode."),
      QStringLiteral("User/Memo to: The drop down list is supplied by the presently saved users."),
      QStringLiteral("From/About: Optional additional information for the memo."),
      QStringLiteral("The scroll bar at the bottom moves through the displayed user's memos while viewing."),
      QStringLiteral("Menu Options:"),
      QStringLiteral("File: Text and full graphic {Print Memo(Graphic)} printing of memo."),
      QStringLiteral("Edit: Standard edit commands."),
      QStringLiteral("Users: Add, Delete users. Also, set a password for the displayed 'User'."),
      QStringLiteral("Memos: Menu versions of memo operations."),
      QStringLiteral("More help available in main help or 'Norvane.txt'."),
  });
  say(text, QStringLiteral("Norvane Help"), Platform::Buttons::OK, Platform::Icon::Information);
}

void NotePad::mnuAbout_Click() {
  const QString text = joined({
      QStringLiteral("Norvane v2"),
      QStringLiteral("This program is an easy to use memo pad & messaging system."),
  });
  say(text, QStringLiteral("About the Norvane Program"), Platform::Buttons::OK, Platform::Icon::Information);
}
