<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Alarm</name>
    <message>
        <source>Invalid time setting, try again!</source>
        <translation>Ungültige Uhrzeit, bitte noch einmal!</translation>
    </message>
    <message>
        <source>Alarm not set yet!</source>
        <translation>Alarm noch nicht gestellt!</translation>
    </message>
    <message>
        <source> Now: %1</source>
        <translation> Jetzt: %1</translation>
    </message>
    <message>
        <source>Invalid time!</source>
        <translation>Ungültige Uhrzeit!</translation>
    </message>
    <message>
        <source>Invalid date setting, try again!</source>
        <translation>Ungültiges Datum, bitte noch einmal!</translation>
    </message>
    <message>
        <source>Use this form to set an alarm for a memo.</source>
        <translation>Mit diesem Fenster stellen Sie einen Alarm für eine Notiz.</translation>
    </message>
    <message>
        <source>OK: Accepts the displayed alarm time and date settings.</source>
        <translation>OK: Übernimmt die angezeigte Alarmzeit und das Datum.</translation>
    </message>
    <message>
        <source>No Alarm: Remove or set no alarm for the current memo.</source>
        <translation>Kein Alarm: Entfernt den Alarm der Notiz oder stellt keinen.</translation>
    </message>
    <message>
        <source>Exit: Leaves the Set Alarm form,  no changes will be made.</source>
        <translation>Ende: Schließt das Fenster Alarm stellen,  nichts wird geändert.</translation>
    </message>
    <message>
        <source>Now: Displays the current date &amp; time for the computer.</source>
        <translation>Jetzt: Zeigt Datum und Uhrzeit des Computers.</translation>
    </message>
    <message>
        <source>Alarm Time: Shows the time for the alarm.</source>
        <translation>Alarmzeit: Zeigt die Uhrzeit des Alarms.</translation>
    </message>
    <message>
        <source>Alarm Date: Date options for the alarm.</source>
        <translation>Alarmdatum: Wann der Alarm kommt.</translation>
    </message>
    <message>
        <source>Today/Next Occurrence: The alarm memo will appear the next time the &apos;Alarm Time&apos; happens.</source>
        <translation>Heute/Nächstes Mal: Die Notiz erscheint, wenn die &apos;Alarmzeit&apos; das nächste Mal kommt.</translation>
    </message>
    <message>
        <source>Everyday: The alarm memo will display every day at the &apos;Alarm Time&apos;.</source>
        <translation>Täglich: Die Notiz erscheint jeden Tag zur &apos;Alarmzeit&apos;.</translation>
    </message>
    <message>
        <source>Other: Enter the desired date in the box on the bottom, the present date will be displayed as the default.  Use the same format.</source>
        <translation>Anderes: Geben Sie das Datum unten im Feld ein; vorgegeben ist das heutige Datum.  Schreiben Sie es in derselben Form.</translation>
    </message>
    <message>
        <source>Set Alarm Help</source>
        <translation>Hilfe zu Alarm stellen</translation>
    </message>
    <message>
        <source>Set Alarm</source>
        <translation>Alarm stellen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Set the alarm shown and close</source>
        <translation>Den angezeigten Alarm stellen und schließen</translation>
    </message>
    <message>
        <source>No Alarm</source>
        <translation>Kein Alarm</translation>
    </message>
    <message>
        <source>Remove the alarm and close</source>
        <translation>Den Alarm entfernen und schließen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show help</source>
        <translation>Hilfe zeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Close without changing the alarm</source>
        <translation>Schließen, ohne den Alarm zu ändern</translation>
    </message>
    <message>
        <source>       OK   No Alarm   Help       Exit</source>
        <translation>       OK  Kein Alarm Hilfe     Ende</translation>
    </message>
    <message>
        <source>Now:</source>
        <translation>Jetzt:</translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation>Alarmzeit</translation>
    </message>
    <message>
        <source>Alarm Date</source>
        <translation>Alarmdatum</translation>
    </message>
    <message>
        <source>Today/Next occurrence</source>
        <translation>Heute/Nächstes Mal</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Other (Specify Below)</source>
        <translation>Anderes (unten angeben)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Norvane&apos;s --autostart takes on, off or nothing, and no other arguments: </source>
        <translation>--autostart von Norvane nimmt on, off oder nichts und keine weiteren Argumente: </translation>
    </message>
    <message>
        <source>Memos and messages for the people who share this computer.
Norvane keeps its data files, Memos.dat and Book.dat, in the current folder.</source>
        <translation>Notizen und Nachrichten für alle, die diesen Computer teilen.
Norvane hält seine Datendateien, Memos.dat und Book.dat, im aktuellen Ordner.</translation>
    </message>
    <message>
        <source>Keep the data files in /var/lib/norvane, which the members of the group norvane share, when this login may write there; otherwise in $XDG_DATA_HOME/norvane (~/.local/share/norvane when XDG_DATA_HOME is not set), created when missing, instead of the current folder. The desktop menu&apos;s entry starts Norvane this way.</source>
        <translation>Die Datendateien im Ordner /var/lib/norvane halten, den die Mitglieder der Gruppe norvane teilen, wenn diese Anmeldung dort schreiben darf; sonst in $XDG_DATA_HOME/norvane (~/.local/share/norvane, wenn XDG_DATA_HOME nicht gesetzt ist), der angelegt wird, wenn er fehlt, statt im aktuellen Ordner. Der Eintrag im Menü des Desktops startet Norvane so.</translation>
    </message>
    <message>
        <source>Keep the data files in DIR, created when missing, instead of the current folder.</source>
        <translation>Die Datendateien im Ordner DIR halten, der angelegt wird, wenn er fehlt, statt im aktuellen Ordner.</translation>
    </message>
    <message>
        <source>--autostart on starts Norvane at login, as the desktop menu&apos;s entry does; --autostart off no longer; --autostart alone says which holds. Needs no display.</source>
        <translation>--autostart on startet Norvane bei der Anmeldung, wie der Eintrag im Menü des Desktops; --autostart off nicht mehr; --autostart allein sagt, was gilt. Braucht keinen Bildschirm.</translation>
    </message>
    <message>
        <source>Norvane: </source>
        <translation>Norvane: </translation>
    </message>
    <message>
        <source>Norvane takes no arguments besides its options: </source>
        <translation>Norvane nimmt außer seinen Optionen keine Argumente: </translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>NotePad</name>
    <message>
        <source>Not Entering a Memo or Viewing Memos, thus can not attach an alarm!</source>
        <translation>Sie schreiben oder lesen gerade keine Notiz, daher kann kein Alarm gestellt werden!</translation>
    </message>
    <message>
        <source>Alarm not settable!</source>
        <translation>Alarm nicht möglich!</translation>
    </message>
    <message>
        <source>There is an invalid alarm in memo number %1 fix as soon as possible!</source>
        <translation>Notiz Nummer %1 hat einen ungültigen Alarm, bitte bald beheben!</translation>
    </message>
    <message>
        <source>Invalid Alarm</source>
        <translation>Ungültiger Alarm</translation>
    </message>
    <message>
        <source>There is an Alarm Memo for %1!</source>
        <translation>Eine Alarm-Notiz für %1 ist da!</translation>
    </message>
    <message>
        <source>Incoming Alarm Memo!</source>
        <translation>Alarm-Notiz!</translation>
    </message>
    <message>
        <source>Incorrect password, Click OK then enter the correct password when prompted</source>
        <translation>Falsches Passwort. Klicken Sie auf OK und geben Sie dann das richtige Passwort ein, wenn Sie gefragt werden</translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>The Alarm Memo for %1 can not be shown because of an incorrect password!<byte value="xd"/>
  Switching back to Memo Input Mode.</source>
        <translation>Die Alarm-Notiz für %1 kann wegen eines falschen Passworts nicht gezeigt werden!<byte value="xd"/>
  Zurück zur Eingabe von Notizen.</translation>
    </message>
    <message>
        <source>Alarm memo not shown!</source>
        <translation>Alarm-Notiz nicht gezeigt!</translation>
    </message>
    <message>
        <source>The Alarm Memo is displayed, Click OK when done viewing</source>
        <translation>Die Alarm-Notiz wird angezeigt. Klicken Sie auf OK, wenn Sie sie gelesen haben</translation>
    </message>
    <message>
        <source>Alarm Memo Displayed!</source>
        <translation>Alarm-Notiz angezeigt!</translation>
    </message>
    <message>
        <source>Norvane: A powerful memo/note system. Displayed user is shown in the &apos;User/Memo to:&apos; box.</source>
        <translation>Norvane: Ein leistungsfähiges Notizsystem. Der angezeigte Benutzer steht im Feld &apos;Benutzer/An:&apos;.</translation>
    </message>
    <message>
        <source>Update: Updates changes to the present memo during viewing.</source>
        <translation>Ändern: Speichert beim Lesen die Änderungen an der angezeigten Notiz.</translation>
    </message>
    <message>
        <source>Delete: Remove the current memo.</source>
        <translation>Löschen: Entfernt die angezeigte Notiz.</translation>
    </message>
    <message>
        <source>Print: Prints the current memo in text form.</source>
        <translation>Drucken: Druckt die angezeigte Notiz als Text.</translation>
    </message>
    <message>
        <source>Find: Search for specified text within the memos.</source>
        <translation>Suchen: Sucht einen Text in den Notizen.</translation>
    </message>
    <message>
        <source>Alarm: Attach an alarm to the shown Memo.</source>
        <translation>Alarm: Stellt einen Alarm für die angezeigte Notiz.</translation>
    </message>
    <message>
        <source>Exit: Quit Norvane.</source>
        <translation>Ende: Beendet Norvane.</translation>
    </message>
    <message>
        <source>Make New Memo: Set Norvane to receive a new memo.</source>
        <translation>Neue Notiz: Norvane nimmt eine neue Notiz auf.</translation>
    </message>
    <message>
        <source>Finished Save: Saved the New Memo from above.</source>
        <translation>Fertig/Speichern: Speichert die oben geschriebene neue Notiz.</translation>
    </message>
    <message>
        <source>View Memos: Enter Memo Viewing mode.</source>
        <translation>Notizen lesen: Wechselt zum Lesen der Notizen.</translation>
    </message>
    <message>
        <source>Stop View: Leave Memo Viewing mode.</source>
        <translation>Lesen beenden: Beendet das Lesen der Notizen.</translation>
    </message>
    <message>
        <source>User/Memo to: The drop down list is supplied by the presently saved users.</source>
        <translation>Benutzer/An: Die Liste enthält die gespeicherten Benutzer.</translation>
    </message>
    <message>
        <source>From/About: Optional additional information for the memo.</source>
        <translation>Von/Betreff: Weitere Angaben zur Notiz, wenn gewünscht.</translation>
    </message>
    <message>
        <source>The scroll bar at the bottom moves through the displayed user&apos;s memos while viewing.</source>
        <translation>Mit der Bildlaufleiste unten blättern Sie beim Lesen durch die Notizen des angezeigten Benutzers.</translation>
    </message>
    <message>
        <source>Menu Options:</source>
        <translation>Die Menüs:</translation>
    </message>
    <message>
        <source>File: Text and full graphic {Print Memo(Graphic)} printing of memo.</source>
        <translation>Datei: Druckt die Notiz als Text oder als Bild {Notiz drucken (Bild)}.</translation>
    </message>
    <message>
        <source>Edit: Standard edit commands.</source>
        <translation>Bearbeiten: Die üblichen Befehle zum Bearbeiten.</translation>
    </message>
    <message>
        <source>Users: Add, Delete users. Also, set a password for the displayed &apos;User&apos;.</source>
        <translation>Benutzer: Benutzer hinzufügen und löschen. Außerdem ein Passwort für den angezeigten &apos;Benutzer&apos; setzen.</translation>
    </message>
    <message>
        <source>Memos: Menu versions of memo operations.</source>
        <translation>Notizen: Die Befehle für Notizen als Menü.</translation>
    </message>
    <message>
        <source>More help available in main help or &apos;Norvane.txt&apos;.</source>
        <translation>Mehr Hilfe steht in der Haupthilfe oder in &apos;Norvane.txt&apos;.</translation>
    </message>
    <message>
        <source>Norvane Help</source>
        <translation>Norvane-Hilfe</translation>
    </message>
    <message>
        <source>Norvane v2</source>
        <translation>Norvane v2</translation>
    </message>
    <message>
        <source>This program is an easy to use memo pad &amp; messaging system.</source>
        <translation>Dieses Programm ist ein einfacher Notizblock für Notizen und Nachrichten.</translation>
    </message>
    <message>
        <source>About the Norvane Program</source>
        <translation>Über das Programm Norvane</translation>
    </message>
    <message>
        <source>Memo number %1 cannot be read.<byte value="xd"/>
</source>
        <translation>Notiz Nummer %1 kann nicht gelesen werden.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Memo No. %1 0f %2 For %3</source>
        <translation>Notiz Nr. %1 von %2 für %3</translation>
    </message>
    <message>
        <source> (To All)</source>
        <translation> (An All)</translation>
    </message>
    <message>
        <source>No Memos to this user!</source>
        <translation>Keine Notizen an diesen Benutzer!</translation>
    </message>
    <message>
        <source>Message Time And Date</source>
        <translation>Uhrzeit und Datum der Nachricht</translation>
    </message>
    <message>
        <source>No Memos Yet</source>
        <translation>Noch keine Notizen</translation>
    </message>
    <message>
        <source>Memo to: %1<byte value="xd"/>
Memo From/About: %2<byte value="xd"/>
</source>
        <translation>Notiz an: %1<byte value="xd"/>
Notiz von/Betreff: %2<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Can only &apos;Find&apos; while Viewing Memos</source>
        <translation>&apos;Suchen&apos; geht nur beim Lesen der Notizen</translation>
    </message>
    <message>
        <source>No Memos</source>
        <translation>Keine Notizen</translation>
    </message>
    <message>
        <source>Enter Text for which to search.</source>
        <translation>Geben Sie den Text ein, nach dem gesucht wird.</translation>
    </message>
    <message>
        <source>Enter Text for search</source>
        <translation>Suchtext eingeben</translation>
    </message>
    <message>
        <source>Displayed is Memo number  %1 containing the Text &apos;%2&apos;
<byte value="xd"/>Would you like to find the next memo containing this Text?</source>
        <translation>Angezeigt ist Notiz Nummer  %1 mit dem Text &apos;%2&apos;
<byte value="xd"/>Möchten Sie die nächste Notiz mit diesem Text suchen?</translation>
    </message>
    <message>
        <source>Memo found,  Find next?</source>
        <translation>Notiz gefunden,  weitersuchen?</translation>
    </message>
    <message>
        <source>No records found containing the Text &apos;%1&apos;</source>
        <translation>Keine Notiz mit dem Text &apos;%1&apos; gefunden</translation>
    </message>
    <message>
        <source>No Records Found.</source>
        <translation>Nichts gefunden.</translation>
    </message>
    <message>
        <source>No further memos found containing the Text &apos;%1&apos;</source>
        <translation>Keine weitere Notiz mit dem Text &apos;%1&apos; gefunden</translation>
    </message>
    <message>
        <source>No Further Memos Found.</source>
        <translation>Keine weiteren Notizen gefunden.</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Store the changes of the memo shown</source>
        <translation>Die Änderungen der angezeigten Notiz speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the memo shown</source>
        <translation>Die angezeigte Notiz löschen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the memo</source>
        <translation>Die Notiz drucken</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find memos containing a text</source>
        <translation>Notizen mit einem Text suchen</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Set an alarm for the memo</source>
        <translation>Einen Alarm für die Notiz stellen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Show help</source>
        <translation>Hilfe zeigen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Quit Norvane</source>
        <translation>Norvane beenden</translation>
    </message>
    <message>
        <source>MemoTime And Date</source>
        <translation>Uhrzeit und Datum der Notiz</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Message No.</source>
        <translation>Nachricht Nr.</translation>
    </message>
    <message>
        <source>Memo browser</source>
        <translation>Notizen blättern</translation>
    </message>
    <message>
        <source>Moves through the memos one at a time</source>
        <translation>Geht die Notizen einzeln durch</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Print Memo(Text Only)</source>
        <translation>Notiz &amp;drucken (nur Text)</translation>
    </message>
    <message>
        <source>Print &amp;Memo(Graphic)</source>
        <translation>Notiz drucken (&amp;Bild)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>&amp;Edit  </source>
        <translation>&amp;Bearbeiten  </translation>
    </message>
    <message>
        <source>Cu&amp;t from Memo</source>
        <translation>Aus Notiz &amp;ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy Memo</source>
        <translation>Notiz &amp;kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste to Memo</source>
        <translation>In Notiz &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation>Ben&amp;utzer</translation>
    </message>
    <message>
        <source>&amp;Add New User</source>
        <translation>Neuen Benutzer &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete User</source>
        <translation>Benutzer &amp;löschen</translation>
    </message>
    <message>
        <source>Set &amp;Password for Present User</source>
        <translation>&amp;Passwort für angezeigten Benutzer setzen</translation>
    </message>
    <message>
        <source>&amp;Memos</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>&amp;Make New Memo/Finished/Save</source>
        <translation>&amp;Neue Notiz/Fertig/Speichern</translation>
    </message>
    <message>
        <source>&amp;Delete Memo</source>
        <translation>Notiz &amp;löschen</translation>
    </message>
    <message>
        <source>F&amp;ind</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;View Memos/Stop View</source>
        <translation>Notizen l&amp;esen/Lesen beenden</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Basic Help</source>
        <translation>&amp;Kurzhilfe</translation>
    </message>
    <message>
        <source>Adding New Memo Number %1!</source>
        <translation>Neue Notiz Nummer %1!</translation>
    </message>
    <message>
        <source>Click &apos;Alarm&apos; to set an alarm for this Memo</source>
        <translation>Klicken Sie auf &apos;Alarm&apos;, um einen Alarm zu stellen</translation>
    </message>
    <message>
        <source>%1 New Memos!</source>
        <translation>%1 neue Notizen!</translation>
    </message>
    <message>
        <source>Insufficient information in the present Memo, it will not be saved</source>
        <translation>Die Notiz enthält zu wenig, sie wird nicht gespeichert</translation>
    </message>
    <message>
        <source>The most recent &apos;Add&apos; record failed<byte value="xd"/>
</source>
        <translation>Die neue Notiz konnte nicht gespeichert werden<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Memo saved</source>
        <translation>Notiz gespeichert</translation>
    </message>
    <message>
        <source>Norvane could not read every record; it goes on with those it read.<byte value="xd"/>
</source>
        <translation>Norvane konnte nicht jeden Eintrag lesen; es arbeitet mit den gelesenen weiter.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Norvane&apos;s data folder is on a %1 file system, which keeps its locks to this computer: a copy of Norvane on another computer could overwrite changes made here.</source>
        <translation>Norvanes Datenordner liegt auf einem Dateisystem %1, das seine Sperren nur auf diesem Computer kennt: Norvane auf einem anderen Computer könnte hier gemachte Änderungen überschreiben.</translation>
    </message>
    <message>
        <source>New memo</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>%1 To %2, %3. %4</source>
        <translation>%1 An %2, %3. %4</translation>
    </message>
    <message>
        <source>Viewing memos</source>
        <translation>Notizen lesen</translation>
    </message>
    <message>
        <source>Memo input mode</source>
        <translation>Notizen eingeben</translation>
    </message>
    <message>
        <source>Norvane goes on, but nothing can be stored there until this is mended.</source>
        <translation>Norvane läuft weiter, kann dort aber nichts speichern, bis das behoben ist.</translation>
    </message>
    <message>
        <source>Do you wish to quit Norvane</source>
        <translation>Möchten Sie Norvane beenden</translation>
    </message>
    <message>
        <source>Quitting Norvane</source>
        <translation>Norvane beenden</translation>
    </message>
    <message>
        <source>New Memo is being added, do you wish to save it?</source>
        <translation>Eine neue Notiz wird geschrieben. Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>Adding Memo?</source>
        <translation>Notiz speichern?</translation>
    </message>
    <message>
        <source>The most recent change record failed</source>
        <translation>Die letzte Änderung konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The memo could not be deleted; every memo is kept as it was.<byte value="xd"/>
</source>
        <translation>Die Notiz konnte nicht gelöscht werden; alle Notizen bleiben, wie sie waren.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>This memo was changed or deleted by another copy of Norvane. It is shown again as it is now.</source>
        <translation>Diese Notiz wurde in einem anderen Norvane geändert oder gelöscht. Sie wird neu angezeigt, wie sie jetzt ist.</translation>
    </message>
    <message>
        <source>Update cancelled, only possible while Viewing Memos</source>
        <translation>Ändern abgebrochen, das geht nur beim Lesen der Notizen</translation>
    </message>
    <message>
        <source>Insufficient information in the present record, it will not be saved</source>
        <translation>Die Notiz enthält zu wenig, die Änderung wird nicht gespeichert</translation>
    </message>
    <message>
        <source>Memo updated!</source>
        <translation>Notiz geändert!</translation>
    </message>
    <message>
        <source>Update Successful</source>
        <translation>Änderung gespeichert</translation>
    </message>
    <message>
        <source>Can&apos;t delete unless Viewing Memos</source>
        <translation>Löschen geht nur beim Lesen der Notizen</translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this memo?</source>
        <translation>Möchten Sie diese Notiz wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation>Löschen?</translation>
    </message>
    <message>
        <source>No Memos yet, so no Delete!</source>
        <translation>Noch keine Notizen, also nichts zu löschen!</translation>
    </message>
    <message>
        <source>This memo was left to &apos;All&apos; users, not &apos;%1&apos;, delete it anyway?</source>
        <translation>Diese Notiz ist an &apos;All&apos; gerichtet, nicht an &apos;%1&apos;. Trotzdem löschen?</translation>
    </message>
    <message>
        <source>Not Your Memo, Delete Anyway?</source>
        <translation>Nicht Ihre Notiz. Trotzdem löschen?</translation>
    </message>
    <message>
        <source>Memo deleted</source>
        <translation>Notiz gelöscht</translation>
    </message>
    <message>
        <source>The memo was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation>Die Notiz wurde gelöscht, aber die Festplatte hat es nicht bestätigt.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The memo file cannot be opened again; no memos can be shown.<byte value="xd"/>
</source>
        <translation>Die Notizdatei lässt sich nicht wieder öffnen; es können keine Notizen gezeigt werden.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>How many copies do you want to print?</source>
        <translation>Wie viele Exemplare möchten Sie drucken?</translation>
    </message>
    <message>
        <source>Printed with Norvane v2</source>
        <translation>Gedruckt mit Norvane v2</translation>
    </message>
    <message>
        <source>No printer is available.<byte value="xd"/>
Save the print as a PDF file instead?</source>
        <translation>Kein Drucker verfügbar.<byte value="xd"/>
Den Druck stattdessen als PDF-Datei speichern?</translation>
    </message>
    <message>
        <source>Printing to &quot;%1&quot; failed.<byte value="xd"/>
%2</source>
        <translation>Drucken auf „%1“ ist fehlgeschlagen.<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Save as PDF File</source>
        <translation>Als PDF-Datei speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Memo.pdf</source>
        <translation>Notiz.pdf</translation>
    </message>
    <message>
        <source>Message to: %1</source>
        <translation>Nachricht an: %1</translation>
    </message>
    <message>
        <source>From/About: %1</source>
        <translation>Von/Betreff: %1</translation>
    </message>
    <message>
        <source>Saved as PDF file %1</source>
        <translation>Als PDF-Datei %1 gespeichert</translation>
    </message>
    <message>
        <source>Incorrect Password, Access Denied</source>
        <translation>Falsches Passwort, kein Zugang</translation>
    </message>
    <message>
        <source>Incorrect Password</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>Input Password for &apos;%1&apos;</source>
        <translation>Passwort für &apos;%1&apos; eingeben</translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation>Ungültiges Passwort</translation>
    </message>
    <message>
        <source>Can&apos;t set a password for &apos;All&apos;</source>
        <translation>Für &apos;All&apos; gibt es kein Passwort</translation>
    </message>
    <message>
        <source>No Password for &apos;All&apos;</source>
        <translation>Kein Passwort für &apos;All&apos;</translation>
    </message>
    <message>
        <source>User not found, can&apos;t set password!</source>
        <translation>Benutzer nicht gefunden, kein Passwort gesetzt!</translation>
    </message>
    <message>
        <source>Password Cancelled. User not registered!</source>
        <translation>Passwort abgebrochen. Benutzer nicht eingetragen!</translation>
    </message>
    <message>
        <source>Verification Failed, Password not set!</source>
        <translation>Die Eingaben stimmen nicht überein, Passwort nicht gesetzt!</translation>
    </message>
    <message>
        <source>Enter Existing Password</source>
        <translation>Bisheriges Passwort eingeben</translation>
    </message>
    <message>
        <source>Verification Failed, Password not changed!</source>
        <translation>Die Eingaben stimmen nicht überein, Passwort nicht geändert!</translation>
    </message>
    <message>
        <source>Enter New Password</source>
        <translation>Neues Passwort eingeben</translation>
    </message>
    <message>
        <source>ReEnter Password to Verify</source>
        <translation>Passwort zur Bestätigung wiederholen</translation>
    </message>
    <message>
        <source>Password removed for %1</source>
        <translation>Passwort für %1 entfernt</translation>
    </message>
    <message>
        <source>Password set for %1</source>
        <translation>Passwort für %1 gesetzt</translation>
    </message>
    <message>
        <source>The password was not changed; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>Das Passwort wurde nicht geändert; Book.dat ist, wie es war.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Hashing it failed, most likely for want of memory.</source>
        <translation>Das Berechnen seines Hashwerts ist fehlgeschlagen, wohl aus Mangel an Speicher.</translation>
    </message>
    <message>
        <source>What name do you wish to Add?</source>
        <translation>Welchen Namen möchten Sie hinzufügen?</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>There is already &apos;All&apos; can&apos;t add another &apos;All&apos;</source>
        <translation>&apos;All&apos; gibt es schon, ein zweites &apos;All&apos; geht nicht</translation>
    </message>
    <message>
        <source>Can&apos;t add &apos;All&apos;</source>
        <translation>&apos;All&apos; nicht möglich</translation>
    </message>
    <message>
        <source>There is already a User with this name, try another name or push cancel to exit!</source>
        <translation>Einen Benutzer mit diesem Namen gibt es schon. Versuchen Sie einen anderen Namen oder brechen Sie ab!</translation>
    </message>
    <message>
        <source>Name already exists!</source>
        <translation>Name schon vorhanden!</translation>
    </message>
    <message>
        <source>The user was not added; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>Der Benutzer wurde nicht hinzugefügt; Book.dat ist, wie es war.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>User %1 added</source>
        <translation>Benutzer %1 hinzugefügt</translation>
    </message>
    <message>
        <source>Can&apos;t delete &apos;All&apos; from User list!</source>
        <translation>&apos;All&apos; kann nicht aus der Benutzerliste gelöscht werden!</translation>
    </message>
    <message>
        <source>Can&apos;t delete&apos;All&apos;</source>
        <translation>&apos;All&apos; nicht löschbar</translation>
    </message>
    <message>
        <source>Are you sure you want to delete user &apos;%1&apos;?</source>
        <translation>Möchten Sie den Benutzer &apos;%1&apos; wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete User?</source>
        <translation>Benutzer löschen?</translation>
    </message>
    <message>
        <source>The user was not deleted; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation>Der Benutzer wurde nicht gelöscht; Book.dat ist, wie es war.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The user file cannot be opened again; no users can be listed.<byte value="xd"/>
</source>
        <translation>Die Benutzerdatei lässt sich nicht wieder öffnen; es können keine Benutzer gezeigt werden.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The user was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation>Der Benutzer wurde gelöscht, aber die Festplatte hat es nicht bestätigt.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>User %1 deleted</source>
        <translation>Benutzer %1 gelöscht</translation>
    </message>
    <message>
        <source>Norvane could not store the memo being written: %1</source>
        <translation>Norvane konnte die begonnene Notiz nicht speichern: %1</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>The Alarm Memo is in the Norvane window; click the alarm&apos;s notice to bring it up. Click OK when done viewing</source>
        <translation>Die Alarm-Notiz ist im Norvane-Fenster; klicken Sie auf die Meldung des Alarms, um es nach vorn zu holen. Klicken Sie auf OK, wenn Sie sie gelesen haben</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>No document was started.</source>
        <translation>Es wurde kein Dokument begonnen.</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>The printer could not be opened.</source>
        <translation>Der Drucker ließ sich nicht öffnen.</translation>
    </message>
    <message>
        <source>The file could not be opened for writing.</source>
        <translation>Die Datei ließ sich nicht zum Schreiben öffnen.</translation>
    </message>
    <message>
        <source>The printer refused a new page.</source>
        <translation>Der Drucker hat eine neue Seite abgelehnt.</translation>
    </message>
    <message>
        <source>The document could not be finished.</source>
        <translation>Das Dokument ließ sich nicht abschließen.</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>%1: cannot be written to disk (%2)</source>
        <translation>%1: kann nicht auf die Festplatte geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be replaced (%2)</source>
        <translation>%1 kann nicht ersetzt werden (%2)</translation>
    </message>
    <message>
        <source>%1: the disk did not confirm the change (%2)</source>
        <translation>%1: die Festplatte hat die Änderung nicht bestätigt (%2)</translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation>%1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>%1: cannot be rewritten (%2)</source>
        <translation>%1: kann nicht neu geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>%1 is not open</source>
        <translation>%1 ist nicht geöffnet</translation>
    </message>
    <message>
        <source>%1: cannot be changed in the middle of a read of it</source>
        <translation>%1: kann nicht geändert werden, während es gelesen wird</translation>
    </message>
    <message>
        <source>%1: cannot be held (it keeps being replaced)</source>
        <translation>%1: kann nicht gehalten werden (es wird immer wieder ersetzt)</translation>
    </message>
    <message>
        <source>%1 is a link, which Norvane does not follow in a folder that others may write.</source>
        <translation>%1 ist ein Link; Norvane folgt ihm nicht in einem Ordner, in den andere schreiben dürfen.</translation>
    </message>
    <message>
        <source>%1 holds more than 32,767 records. Norvane shows its first 32,767 records and writes nothing to it, since a later deletion would drop the rest.</source>
        <translation>%1 enthält mehr als 32.767 Einträge. Norvane zeigt die ersten 32.767 Einträge und schreibt nichts hinein, denn ein späteres Löschen würde den Rest verlieren.</translation>
    </message>
    <message>
        <source>%1: cannot be opened or created (it is a link to a file that does not exist)</source>
        <translation>%1: kann nicht geöffnet oder angelegt werden (es ist ein Link auf eine Datei, die es nicht gibt)</translation>
    </message>
    <message>
        <source>%1: cannot be opened, it is not a plain file</source>
        <translation>%1: kann nicht geöffnet werden, es ist keine einfache Datei</translation>
    </message>
    <message>
        <source>%1 was created, but the disk did not confirm it (%2).</source>
        <translation>%1 wurde angelegt, aber die Festplatte hat es nicht bestätigt (%2).</translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2): this copy of Norvane works on it as if it were the only one.</source>
        <translation>%1 kann nicht gesperrt werden (%2): dieses Norvane arbeitet damit, als wäre es das einzige.</translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then no record of %2 can be rewritten.</source>
        <translation>%1 ist keine Datei und kann nicht benutzt werden; entfernen Sie es. Bis dahin kann kein Eintrag von %2 neu geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.</source>
        <translation>%1 ist keine Datei und kann nicht benutzt werden; entfernen Sie es. Bis dahin kann nichts aus %2 gelöscht werden.</translation>
    </message>
    <message>
        <source>%1: %2 (%3). Norvane changes nothing in %1 until it can.</source>
        <translation>%1: %2 (%3). Norvane ändert nichts an %1, bis es wieder geht.</translation>
    </message>
    <message>
        <source>%1 cannot be used (%2), nor moved aside to %3</source>
        <translation>%1 kann nicht benutzt werden (%2) und nicht nach %3 beiseitegelegt werden</translation>
    </message>
    <message>
        <source>%1 could not be used to finish an interrupted change of %2 (%3), so it was moved aside to %4 and %2 was left as it is.</source>
        <translation>Mit %1 ließ sich eine unterbrochene Änderung von %2 nicht abschließen (%3); es wurde nach %4 beiseitegelegt, und %2 blieb, wie es ist.</translation>
    </message>
    <message>
        <source>%1 cannot be looked at</source>
        <translation>%1 kann nicht untersucht werden</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>es ist ein Link</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>es kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>es ist keine einfache Datei</translation>
    </message>
    <message>
        <source>it belongs to another account</source>
        <translation>es gehört einem anderen Konto</translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation>es ist abgeschnitten</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>es ist zu groß</translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation>es ist beschädigt</translation>
    </message>
    <message>
        <source>it names record %1, past the end of %2</source>
        <translation>es nennt Eintrag %1, hinter dem Ende von %2</translation>
    </message>
    <message>
        <source>a record left half written cannot be read</source>
        <translation>ein halb geschriebener Eintrag kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>a record left half written cannot be put back</source>
        <translation>ein halb geschriebener Eintrag kann nicht zurückgeschrieben werden</translation>
    </message>
    <message>
        <source>%1, done with, cannot be removed</source>
        <translation>%1 wird nicht mehr gebraucht, kann aber nicht entfernt werden</translation>
    </message>
    <message>
        <source>%1: no record %2</source>
        <translation>%1: kein Eintrag %2</translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1 is full: it holds 32,767 records, the most it can hold.</source>
        <translation>%1 ist voll: es enthält 32.767 Einträge, mehr geht nicht.</translation>
    </message>
    <message>
        <source>%1: record %2 cannot be read (%3)</source>
        <translation>%1: Eintrag %2 kann nicht gelesen werden (%3)</translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation>die Datei endet vorher</translation>
    </message>
    <message>
        <source>cannot be opened or created</source>
        <translation>kann nicht geöffnet oder angelegt werden</translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation>kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>cannot be locked</source>
        <translation>kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot be made readable by the folder&apos;s group</source>
        <translation>kann nicht für die Gruppe des Ordners lesbar gemacht werden</translation>
    </message>
    <message>
        <source>%1 is in use by another program; nothing was changed.</source>
        <translation>%1 wird von einem anderen Programm benutzt; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1 is no longer in its folder (another program removed or replaced it); nothing was written.</source>
        <translation>%1 ist nicht mehr in seinem Ordner (ein anderes Programm hat es entfernt oder ersetzt); nichts wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 was replaced by another program while Norvane was changing it; nothing was changed.</source>
        <translation>%1 wurde von einem anderen Programm ersetzt, während Norvane es änderte; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>cannot be opened (it is a link)</source>
        <translation>kann nicht geöffnet werden (es ist ein Link)</translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>: this copy of Norvane opens its own window.</source>
        <translation>: dieses Norvane öffnet ein eigenes Fenster.</translation>
    </message>
    <message>
        <source>The runtime folder %1 belongs to another user, so no running copy is looked for there</source>
        <translation>Der Laufzeitordner %1 gehört einem anderen Benutzer, daher wird dort kein laufendes Norvane gesucht</translation>
    </message>
    <message>
        <source>The runtime folder %1 has mode 0%2, not 0700, so no running copy is looked for there</source>
        <translation>Der Laufzeitordner %1 hat die Rechte 0%2, nicht 0700, daher wird dort kein laufendes Norvane gesucht</translation>
    </message>
    <message>
        <source>No socket can be made at %1</source>
        <translation>Unter %1 lässt sich kein Socket anlegen</translation>
    </message>
    <message>
        <source>The copy of Norvane listening at %1 runs as another user</source>
        <translation>Das Norvane, das unter %1 wartet, läuft als anderer Benutzer</translation>
    </message>
    <message>
        <source>No socket can be made: %1</source>
        <translation>Es lässt sich kein Socket anlegen: %1</translation>
    </message>
    <message>
        <source>No socket can be made at %1: %2</source>
        <translation>Unter %1 lässt sich kein Socket anlegen: %2</translation>
    </message>
    <message>
        <source>%1 is not a socket of this login and is left as it is</source>
        <translation>%1 ist kein Socket dieser Anmeldung und bleibt, wie es ist</translation>
    </message>
</context>
<context>
    <name>SessionEnd</name>
    <message>
        <source>Norvane cannot watch for the end of the session: it is watched already.</source>
        <translation>Norvane kann nicht auf das Ende der Sitzung achten: darauf wird schon geachtet.</translation>
    </message>
    <message>
        <source>Norvane cannot watch for the end of the session: %1</source>
        <translation>Norvane kann nicht auf das Ende der Sitzung achten: %1</translation>
    </message>
</context>
<context>
    <name>alarmLine</name>
    <message>
        <source>Alarm: %1  %2</source>
        <translation>Alarm: %1  %2</translation>
    </message>
</context>
<context>
    <name>autostart</name>
    <message>
        <source>Norvane starts at login: %1</source>
        <translation>Norvane startet bei der Anmeldung: %1</translation>
    </message>
    <message>
        <source>Norvane does not start at login: no %1</source>
        <translation>Norvane startet nicht bei der Anmeldung: kein %1</translation>
    </message>
    <message>
        <source>Norvane finds no autostart folder: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Norvane findet keinen Autostart-Ordner: weder XDG_CONFIG_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <source>Norvane cannot create the autostart folder %1: %2.</source>
        <translation>Norvane kann den Autostart-Ordner %1 nicht anlegen: %2.</translation>
    </message>
    <message>
        <source>Norvane cannot write %1: %2.</source>
        <translation>Norvane kann %1 nicht schreiben: %2.</translation>
    </message>
    <message>
        <source>Norvane cannot remove %1: %2.</source>
        <translation>Norvane kann %1 nicht entfernen: %2.</translation>
    </message>
    <message>
        <source>Norvane cannot read %1: %2.</source>
        <translation>Norvane kann %1 nicht lesen: %2.</translation>
    </message>
    <message>
        <source>Norvane does not start at login: %1 turns it off</source>
        <translation>Norvane startet nicht bei der Anmeldung: %1 schaltet es ab</translation>
    </message>
</context>
<context>
    <name>caption</name>
    <message>
        <source>Make New Memo</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Finished/Save</source>
        <translation>Fertig/Speichern</translation>
    </message>
    <message>
        <source>View Memos</source>
        <translation>Notizen lesen</translation>
    </message>
    <message>
        <source>Stop View</source>
        <translation>Lesen beenden</translation>
    </message>
    <message>
        <source>Click &apos;Make New Memo&apos; to leave a memo.<byte value="xd"/>
Click &apos;View Memos&apos; to view existing memos.</source>
        <translation>Klicken Sie auf &apos;Neue Notiz&apos;, um eine Notiz zu hinterlassen.<byte value="xd"/>
Klicken Sie auf &apos;Notizen lesen&apos;, um vorhandene Notizen zu lesen.</translation>
    </message>
    <message>
        <source>Add Memo Mode</source>
        <translation>Notizen eingeben</translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation>Kein Alarm gestellt</translation>
    </message>
    <message>
        <source>Memo Time And Date</source>
        <translation>Uhrzeit und Datum der Notiz</translation>
    </message>
    <message>
        <source>Memo Time and Date</source>
        <translation>Uhrzeit und Datum der Notiz</translation>
    </message>
    <message>
        <source>This user was changed or deleted by another copy of Norvane.</source>
        <translation>Dieser Benutzer wurde in einem anderen Norvane geändert oder gelöscht.</translation>
    </message>
    <message>
        <source>The list of users cannot be read.<byte value="xd"/>
</source>
        <translation>Die Liste der Benutzer kann nicht gelesen werden.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>datafolder</name>
    <message>
        <source>Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.</source>
        <translation>Norvane findet keinen Datenordner: weder XDG_DATA_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <source>Norvane cannot create its data folder %1: %2.</source>
        <translation>Norvane kann seinen Datenordner %1 nicht anlegen: %2.</translation>
    </message>
    <message>
        <source>Norvane cannot use its data folder %1: %2.</source>
        <translation>Norvane kann seinen Datenordner %1 nicht benutzen: %2.</translation>
    </message>
</context>
<context>
    <name>foldersharing</name>
    <message>
        <source>unknown (0x%1)</source>
        <translation>unbekannt (0x%1)</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Norvane could not change its start at login</source>
        <translation>Norvane konnte seinen Start bei der Anmeldung nicht ändern</translation>
    </message>
    <message>
        <source>Norvane starts at login</source>
        <translation>Norvane startet bei der Anmeldung</translation>
    </message>
    <message>
        <source>Norvane no longer starts at login</source>
        <translation>Norvane startet nicht mehr bei der Anmeldung</translation>
    </message>
</context>
<context>
    <name>printmodule</name>
    <message>
        <source>the default printer</source>
        <translation>der Standarddrucker</translation>
    </message>
    <message>
        <source>Norvane&apos;s print support (%1) could not be loaded: %2</source>
        <translation>Norvanes Druckmodul (%1) ließ sich nicht laden: %2</translation>
    </message>
    <message>
        <source>it is in none of %1.</source>
        <translation>es liegt in keinem von %1.</translation>
    </message>
    <message>
        <source>it makes no printer.</source>
        <translation>es liefert keinen Drucker.</translation>
    </message>
</context>
<context>
    <name>spoken</name>
    <message>
        <source>No memo shown</source>
        <translation>Keine Notiz angezeigt</translation>
    </message>
    <message>
        <source>Memo %1 of %2</source>
        <translation>Notiz %1 von %2</translation>
    </message>
    <message>
        <source>for %1</source>
        <translation>für %1</translation>
    </message>
    <message>
        <source>to All</source>
        <translation>an All</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
</context>
<context>
    <name>windowlayout</name>
    <message>
        <source>      Update  Delete     Print      Find      Alarm     Help     Exit</source>
        <translation>     Ändern Löschen Drucken Suchen Alarm     Hilfe  Ende</translation>
    </message>
    <message>
        <source>User/Memo to:</source>
        <translation>Benutzer/An:</translation>
    </message>
    <message>
        <source>From/About:</source>
        <translation>Von/Betreff:</translation>
    </message>
</context>
</TS>
