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
      tr("Norvane: A powerful memo/note system. Displayed user is shown in the 'User/Memo to:' box."),
      tr("Update: Updates changes to the present memo during viewing."),
      tr("Delete: Remove the current memo."),
      tr("Print: Prints the current memo in text form."),
      tr("Find: Search for specified text within the memos."),
      tr("Alarm: Attach an alarm to the shown Memo."),
      tr("Exit: Quit Norvane."),
      tr("Make New Memo: Set Norvane to receive a new memo."),
      tr("Finished Save: Saved the New Memo from above."),
      tr("View Memos: Enter Memo Viewing mode."),
      tr("Stop View: Leave Memo Viewing mode."),
      tr("User/Memo to: The drop down list is supplied by the presently saved users."),
      tr("From/About: Optional additional information for the memo."),
      tr("The scroll bar at the bottom moves through the displayed user's memos while viewing."),
      tr("Menu Options:"),
      tr("File: Text and full graphic {Print Memo(Graphic)} printing of memo."),
      tr("Edit: Standard edit commands."),
      tr("Users: Add, Delete users. Also, set a password for the displayed 'User'."),
      tr("Memos: Menu versions of memo operations."),
      tr("More help available in main help or 'Norvane.txt'."),
  });
  say(text, tr("Norvane Help"), Platform::Buttons::OK, Platform::Icon::Information);
}

void NotePad::mnuAbout_Click() {
  const QString text = joined({
      tr("Norvane v2"),
      tr("This program is an easy to use memo pad & messaging system."),
  });
  say(text, tr("About the Norvane Program"), Platform::Buttons::OK, Platform::Icon::Information);
}
