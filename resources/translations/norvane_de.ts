<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Alarm</name>
    <message>
        <source>Invalid time setting, try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm not set yet!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Now: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid time!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid date setting, try again!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use this form to set an alarm for a memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK: Accepts the displayed alarm time and date settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Alarm: Remove or set no alarm for the current memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit: Leaves the Set Alarm form,  no changes will be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now: Displays the current date &amp; time for the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Time: Shows the time for the alarm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Date: Date options for the alarm.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today/Next Occurrence: The alarm memo will appear the next time the &apos;Alarm Time&apos; happens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyday: The alarm memo will display every day at the &apos;Alarm Time&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other: Enter the desired date in the box on the bottom, the present date will be displayed as the default.  Use the same format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Alarm Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the alarm shown and close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the alarm and close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close without changing the alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>       OK   No Alarm   Help       Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today/Next occurrence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other (Specify Below)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Norvane&apos;s --autostart takes on, off or nothing, and no other arguments: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memos and messages for the people who share this computer.
Norvane keeps its data files, Memos.dat and Book.dat, in the current folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the data files in /var/lib/norvane, which the members of the group norvane share, when this login may write there; otherwise in $XDG_DATA_HOME/norvane (~/.local/share/norvane when XDG_DATA_HOME is not set), created when missing, instead of the current folder. The desktop menu&apos;s entry starts Norvane this way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep the data files in DIR, created when missing, instead of the current folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--autostart on starts Norvane at login, as the desktop menu&apos;s entry does; --autostart off no longer; --autostart alone says which holds. Needs no display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane takes no arguments besides its options: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Show</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotePad</name>
    <message>
        <source>Not Entering a Memo or Viewing Memos, thus can not attach an alarm!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm not settable!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an invalid alarm in memo number %1 fix as soon as possible!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an Alarm Memo for %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incoming Alarm Memo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password, Click OK then enter the correct password when prompted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Alarm Memo for %1 can not be shown because of an incorrect password!<byte value="xd"/>
  Switching back to Memo Input Mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm memo not shown!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Alarm Memo is displayed, Click OK when done viewing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Memo Displayed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane: A powerful memo/note system. Displayed user is shown in the &apos;User/Memo to:&apos; box.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update: Updates changes to the present memo during viewing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete: Remove the current memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print: Prints the current memo in text form.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find: Search for specified text within the memos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm: Attach an alarm to the shown Memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit: Quit Norvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make New Memo: Set Norvane to receive a new memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished Save: Saved the New Memo from above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Memos: Enter Memo Viewing mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop View: Leave Memo Viewing mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User/Memo to: The drop down list is supplied by the presently saved users.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From/About: Optional additional information for the memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scroll bar at the bottom moves through the displayed user&apos;s memos while viewing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File: Text and full graphic {Print Memo(Graphic)} printing of memo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit: Standard edit commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Users: Add, Delete users. Also, set a password for the displayed &apos;User&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memos: Menu versions of memo operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More help available in main help or &apos;Norvane.txt&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane v2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is an easy to use memo pad &amp; messaging system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About the Norvane Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo number %1 cannot be read.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo No. %1 0f %2 For %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (To All)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Memos to this user!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Time And Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Memos Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo to: %1<byte value="xd"/>
Memo From/About: %2<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can only &apos;Find&apos; while Viewing Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Text for which to search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Text for search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displayed is Memo number  %1 containing the Text &apos;%2&apos;
<byte value="xd"/>Would you like to find the next memo containing this Text?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo found,  Find next?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No records found containing the Text &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Records Found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No further memos found containing the Text &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Further Memos Found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store the changes of the memo shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the memo shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find memos containing a text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set an alarm for the memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Norvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MemoTime And Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Make New Memo&apos; to leave a memo.<byte value="xd"/>
Click &apos;View Memos&apos; to view existing <byte value="xd"/>
memos.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message No.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moves through the memos one at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print Memo(Text Only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print &amp;Memo(Graphic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cu&amp;t from Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste to Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add New User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Password for Present User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Make New Memo/Finished/Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View Memos/Stop View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Basic Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding New Memo Number %1!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Alarm&apos; to set an alarm for this Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 New Memos!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient information in the present Memo, it will not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The most recent &apos;Add&apos; record failed<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane could not read every record; it goes on with those it read.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane&apos;s data folder is on a %1 file system, which keeps its locks to this computer: a copy of Norvane on another computer could overwrite changes made here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 To %2, %3. %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo input mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane goes on, but nothing can be stored there until this is mended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you wish to quit Norvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitting Norvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Memo is being added, do you wish to save it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adding Memo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The most recent change record failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The memo could not be deleted; every memo is kept as it was.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This memo was changed or deleted by another copy of Norvane. It is shown again as it is now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update cancelled, only possible while Viewing Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insufficient information in the present record, it will not be saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo updated!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete unless Viewing Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you wish to delete this memo?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Memos yet, so no Delete!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This memo was left to &apos;All&apos; users, not &apos;%1&apos;, delete it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Your Memo, Delete Anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The memo was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The memo file cannot be opened again; no memos can be shown.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many copies do you want to print?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printed with Norvane v2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No printer is available.<byte value="xd"/>
Save the print as a PDF file instead?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing to &quot;%1&quot; failed.<byte value="xd"/>
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as PDF File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message to: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From/About: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved as PDF file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect Password, Access Denied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Password for &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t set a password for &apos;All&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Password for &apos;All&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User not found, can&apos;t set password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password Cancelled. User not registered!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification Failed, Password not set!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Existing Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification Failed, Password not changed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter New Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReEnter Password to Verify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password removed for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password set for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password was not changed; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hashing it failed, most likely for want of memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What name do you wish to Add?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already &apos;All&apos; can&apos;t add another &apos;All&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t add &apos;All&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is already a User with this name, try another name or push cancel to exit!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name already exists!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user was not added; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 added</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete &apos;All&apos; from User list!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t delete&apos;All&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete user &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete User?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user was not deleted; Book.dat is as it was.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user file cannot be opened again; no users can be listed.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user was deleted, but the disk did not confirm it.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User %1 deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane could not store the memo being written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>No document was started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>The printer could not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be opened for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The printer refused a new page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The document could not be finished.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>%1: cannot be written to disk (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be replaced (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the disk did not confirm the change (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be opened (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be rewritten (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be changed in the middle of a read of it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be held (it keeps being replaced)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a link, which Norvane does not follow in a folder that others may write.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds more than 32,767 records. Norvane shows its first 32,767 records and writes nothing to it, since a later deletion would drop the rest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be opened or created (it is a link to a file that does not exist)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be opened, it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was created, but the disk did not confirm it (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be locked (%2): this copy of Norvane works on it as if it were the only one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then no record of %2 can be rewritten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a file and cannot be used; remove it. Until then nothing can be deleted from %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 (%3). Norvane changes nothing in %1 until it can.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be used (%2), nor moved aside to %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be used to finish an interrupted change of %2 (%3), so it was moved aside to %4 and %2 was left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be looked at</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to another account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it names record %1, past the end of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a record left half written cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a record left half written cannot be put back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, done with, cannot be removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no record %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is full: it holds 32,767 records, the most it can hold.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: record %2 cannot be read (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file ends before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened or created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be opened (it is a link)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot be made readable by the folder&apos;s group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunningCopy</name>
    <message>
        <source>: this copy of Norvane opens its own window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The runtime folder %1 belongs to another user, so no running copy is looked for there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The runtime folder %1 has mode 0%2, not 0700, so no running copy is looked for there</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No socket can be made at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy of Norvane listening at %1 runs as another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No socket can be made: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No socket can be made at %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a socket of this login and is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionEnd</name>
    <message>
        <source>Norvane cannot watch for the end of the session: it is watched already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot watch for the end of the session: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>alarmLine</name>
    <message>
        <source>Alarm: %1  %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>autostart</name>
    <message>
        <source>Norvane starts at login: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane does not start at login: no %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane finds no autostart folder: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot create the autostart folder %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot write %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot remove %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot read %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane does not start at login: %1 turns it off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>caption</name>
    <message>
        <source>Make New Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished/Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click &apos;Make New Memo&apos; to leave a memo.<byte value="xd"/>
Click &apos;View Memos&apos; to view existing memos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Memo Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Not Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo Time And Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo Time and Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This user was changed or deleted by another copy of Norvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of users cannot be read.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>datafolder</name>
    <message>
        <source>Norvane finds no data folder: neither XDG_DATA_HOME nor HOME names an absolute folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot create its data folder %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane cannot use its data folder %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>foldersharing</name>
    <message>
        <source>unknown (0x%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Norvane could not change its start at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane starts at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane no longer starts at login</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>printmodule</name>
    <message>
        <source>the default printer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Norvane&apos;s print support (%1) could not be loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is in none of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it makes no printer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>spoken</name>
    <message>
        <source>No memo shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memo %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>windowlayout</name>
    <message>
        <source>      Update  Delete     Print      Find      Alarm     Help     Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User/Memo to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From/About:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
