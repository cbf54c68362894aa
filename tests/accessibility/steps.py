"""What a blind user does with Norvane, key by key, and what Orca 43 says.

Each step is keys (xdotool key names, or text typed into a prompt) and
what must follow them:

- says: phrases each of which some utterance of the step holds;
- quiet: phrases no utterance of the step holds;
- focus: the role and name that AT-SPI gives the control with the focus
  once the step is over (the keys reached the program, whatever was said);
- masked: the step types its text into a masked prompt, so neither AT-SPI
  (the field's events, name, description and text) nor Orca may give a
  typed character back;
- most: seconds the step may take to say what it must;
- ends: the program ends after the keys, with status 0;
- faults: wrongs of today's program, each with what a user would hear once
  it is put right. The run reports whether each is still seen and does not
  fail on it. Once one is put right, its words move into `says` (a masked
  step simply loses its fault), and the same check then fails the step.

The steps run in order in one window, each from where the last left it.
The data folder holds the memos and users of fixtures() below. What the
window tells of a change (widgets/announcer.h) comes either as the status
line ("... statusbar") or with the control the focus comes back to; the
phrases below are those of the text told, which both ways say.
"""

from dataclasses import dataclass, field


def _memo(to, about, stamp, text, alarm_time=""):
    fields = ((to, 25), (about, 25), (stamp, 30), (text, 940), (alarm_time, 30), ("", 30))
    return "".join(value.ljust(width) for value, width in fields).encode("cp1252")


def _user(name, password=""):
    return (name.ljust(30) + password.ljust(10)).encode("cp1252")


def fixtures(alarm_time):
    """The data files, by name, as an earlier run of the program left them.
    The last memo has an everyday alarm at alarm_time ("05:34 PM"), which
    the harness picks so that the window's first tick brings it up."""
    memos = [
        _memo("Bob", "Ann", "12/21/26 9:15:04 AM", "The plumber comes at ten."),
        _memo("All", "Ann, about the party", "12/21/26 4:02:51 PM", "Dinner is at our place."),
        _memo("Ann", "Bob", "12/22/26 8:00:00 AM", "Your parcel is on the hall table."),
        _memo("Bob", "Ann", "12/23/26 7:30:00 AM", ALARM_BODY, alarm_time),
    ]
    # Bob's password is in the clear, as the file kept it before passwords were hashed.
    return {"Memos.dat": b"".join(memos), "Book.dat": _user("Ann") + _user("Bob", PASSWORD)}


@dataclass
class Fault:
    """A wrong the harness sees today: `unspoken` is what a user should hear
    but does not. A masked step's faults are found by the masked check."""

    what: str
    unspoken: str = ""


@dataclass
class Step:
    name: str
    keys: list = field(default_factory=list)
    typed: str = ""
    says: list = field(default_factory=list)
    quiet: list = field(default_factory=list)
    focus: tuple = None
    masked: bool = False
    most: float = 20.0
    faults: list = field(default_factory=list)
    ends: bool = False  # the program ends, and must end well


PASSWORD_SPOKEN = "typed password characters are spoken and given out by AT-SPI"
PROMPT = ("Norvane dialog", "password text")
# None of its characters is in a prompt's name, so any of them heard or read back was typed.
PASSWORD = "qz7"
ALARM_BODY = "Call the garage before noon."
# The first tick comes 56 seconds after the window is made.
ALARM_WAIT = 80.0

# The memos as the window tells them, by user and place.
PARTY = "from Ann, about the party, 12/21/26 4:02:51 PM: Dinner is at our place."
PLUMBER = "Memo 1 of 3, for Bob, from Ann, 12/21/26 9:15:04 AM: The plumber comes at ten. Alarm Not Set"
GARAGE = "for Bob, from Ann, 12/23/26 7:30:00 AM: " + ALARM_BODY


def _masked(name, prompt):
    return Step(name, typed=PASSWORD, masked=True, focus=("password text", prompt))


STEPS = [
    # The user box holds a placeholder until the users are read in.
    Step("start-up", says=["Norvane frame", "Memo browser, No memo shown scroll bar",
                           "Moves through the memos one at a time"],
         quiet=["Combo1", "percent"], focus=("scroll bar", "Memo browser")),

    # The alarm memo for Bob, who has a password, comes up at the first tick.
    Step("the alarm comes up", says=["alert Incoming Alarm Memo!", "There is an Alarm Memo for Bob!",
                                     "OK push button"], most=ALARM_WAIT),
    Step("Enter asks for Bob's password", keys=["Return"], says=[*PROMPT, "Input Password for 'Bob'"],
         focus=("password text", "Input Password for 'Bob'")),
    _masked("typing Bob's password for the alarm", "Input Password for 'Bob'"),
    Step("Enter shows the alarm memo", keys=["Return"],
         says=["alert Alarm Memo Displayed!", "The Alarm Memo is displayed, Click OK when done viewing"],
         quiet=[PASSWORD]),
    # The bring-up ends with the focus on the memo, which is read.
    Step("Enter reads the alarm memo", keys=["Return"], says=["Memo text", ALARM_BODY],
         focus=("text", "Memo")),

    # Browsing: each step says the memo it comes to, never a bare number or a percentage.
    Step("Tab to Make New Memo", keys=["Tab"], says=["Make New Memo push button"],
         focus=("push button", "Make New Memo")),
    Step("Tab to Stop View", keys=["Tab"], says=["Stop View push button"], focus=("push button", "Stop View")),
    Step("Tab to the memo browser", keys=["Tab"], says=["Memo browser, Memo 3 of 3 scroll bar"],
         quiet=["percent"], focus=("scroll bar", "Memo browser, Memo 3 of 3")),
    Step("Left steps back to the memo to All", keys=["Left"], says=["Memo 2 of 3, for Bob, to All, " + PARTY],
         quiet=["percent"], focus=("scroll bar", "Memo browser, Memo 2 of 3")),
    Step("Left steps back to the first", keys=["Left"], says=[PLUMBER], quiet=["percent"],
         focus=("scroll bar", "Memo browser, Memo 1 of 3")),
    Step("Right steps on again", keys=["Right"], says=["Memo 2 of 3, for Bob, to All"], quiet=["percent"],
         focus=("scroll bar", "Memo browser, Memo 2 of 3")),
    Step("Shift+Tab away", keys=["shift+Tab"], says=["Stop View push button"], focus=("push button", "Stop View")),
    Step("Tab back to the memo browser", keys=["Tab"], says=["Memo browser, Memo 2 of 3 scroll bar"],
         quiet=["percent"], focus=("scroll bar", "Memo browser, Memo 2 of 3")),
    Step("Where Am I on the memo browser", keys=["KP_Enter"], says=["Memo browser, Memo 2 of 3", "scroll bar"],
         quiet=["percent"]),

    # The user box: the arrow keys step through the list and choose nothing until Enter or Tab.
    Step("Tab to the user box", keys=["Tab"], says=["User/Memo to: editable combo box", "Bob"],
         focus=("combo box", "Bob")),
    Step("Up steps to Ann", keys=["Up"], says=["Ann"], quiet=["Input Password", "Memo 2 of 2"],
         focus=("combo box", "Ann")),
    Step("Up steps to All", keys=["Up"], says=["All"], quiet=["Memo 1 of 1"], focus=("combo box", "All")),
    Step("Down steps to Ann", keys=["Down"], says=["Ann"], focus=("combo box", "Ann")),
    Step("Down steps past Ann to Bob, asking nothing", keys=["Down"], says=["Bob"], quiet=["Input Password"],
         focus=("combo box", "Bob")),
    Step("Up steps back to Ann", keys=["Up"], says=["Ann"], focus=("combo box", "Ann")),
    Step("Enter shows Ann's memos", keys=["Return"],
         says=["Memo 2 of 2, for Ann, from Bob, 12/22/26 8:00:00 AM: Your parcel is on the hall table."],
         quiet=["Input Password"], focus=("combo box", "Ann")),
    Step("Down steps to Bob", keys=["Down"], says=["Bob"], quiet=["Input Password"], focus=("combo box", "Bob")),
    Step("Tab takes Bob, whose memos need his password", keys=["Tab"],
         says=[*PROMPT, "Input Password for 'Bob'"], focus=("password text", "Input Password for 'Bob'")),
    _masked("typing Bob's password", "Input Password for 'Bob'"),
    Step("Enter shows his memos", keys=["Return"], says=["Memo 3 of 3, " + GARAGE], quiet=[PASSWORD],
         focus=("text", "From/About:")),

    # The password command: three masked prompts, then the result said.
    Step("Alt+U opens the Users menu", keys=["alt+u"], says=["Add New User"]),
    Step("Down in the Users menu", keys=["Down"], says=["Delete User"]),
    Step("Down to setting a password", keys=["Down"], says=["Set Password for Present User"]),
    Step("Enter asks for Bob's password", keys=["Return"], says=[*PROMPT, "Enter Existing Password"],
         focus=("password text", "Enter Existing Password")),
    _masked("typing it", "Enter Existing Password"),
    Step("Enter asks for the new password", keys=["Return"], says=[*PROMPT, "Enter New Password"],
         focus=("password text", "Enter New Password")),
    _masked("typing the new password", "Enter New Password"),
    Step("Enter asks for it again", keys=["Return"], says=[*PROMPT, "ReEnter Password to Verify"],
         focus=("password text", "ReEnter Password to Verify")),
    _masked("typing it again", "ReEnter Password to Verify"),
    Step("Enter sets it and says so", keys=["Return"], says=["Password set for Bob"], quiet=[PASSWORD],
         focus=("text", "From/About:")),

    # Adding a user: the result said.
    Step("Alt+U, Enter asks for a name", keys=["alt+u", "Return"], says=["What name do you wish to Add?"]),
    Step("typing a name", typed="Cy", focus=("text", "What name do you wish to Add?")),
    Step("Enter adds the user and says so", keys=["Return"], says=["User Cy added"], focus=("text", "From/About:")),

    # Finding: the memo found is read with the question.
    Step("Ctrl+F asks what to find", keys=["ctrl+f"], says=["Enter Text for which to search."]),
    Step("typing the text", typed="plumber", focus=("text", "Enter Text for which to search.")),
    Step("Enter shows the memo found and asks", keys=["Return"],
         says=["alert Memo found,  Find next?", "Displayed is Memo number  1 containing the Text 'plumber'",
               PLUMBER]),
    Step("Enter finds no more", keys=["Return"],
         says=["alert No Further Memos Found.", "No further memos found containing the Text 'plumber'"]),
    Step("Enter closes it, on the memo found", keys=["Return"], says=[PLUMBER], focus=("text", "From/About:")),

    # Deleting: No is the default, and the question names the memo.
    Step("Ctrl+D asks about deleting the memo", keys=["ctrl+d"],
         says=["alert Delete?", "Are you sure you wish to delete this memo?", PLUMBER, "No push button"]),
    Step("Enter keeps it", keys=["Return"], quiet=["Memo deleted"], focus=("text", "From/About:")),
    Step("Ctrl+D asks again", keys=["ctrl+d"], says=["Are you sure you wish to delete this memo?", "No push button"]),
    Step("Tab to Yes", keys=["Tab"], says=["Yes push button"]),
    Step("Space deletes it and says so", keys=["space"], says=["Memo deleted", "Memo 1 of 2, for Bob, to All"],
         focus=("text", "From/About:")),

    # The Print picture with no printer says so, as the menu's print does, and offers the PDF.
    Step("Ctrl+P asks for the copies", keys=["ctrl+p"], says=["How many copies do you want to print?"]),
    Step("Enter finds no printer", keys=["Return"],
         says=["alert Norvane", "No printer is available.", "Save the print as a PDF file instead?"]),
    Step("Enter offers a file", keys=["Return"], says=["Save as PDF File"]),
    Step("Enter saves it and says so", keys=["Return"], says=["Saved as PDF file", "Memo.pdf"],
         focus=("text", "From/About:")),

    # The mode buttons, by Space and by Enter: the new mode said, with the lines it shows.
    Step("Tab to the memo", keys=["Tab"], says=["Memo text"], focus=("text", "Memo")),
    Step("Tab to Make New Memo", keys=["Tab"], says=["Make New Memo push button"],
         focus=("push button", "Make New Memo")),
    # Leaving the view puts All in the user box, so the new memo is to All.
    Step("Space on Make New Memo", keys=["space"],
         says=["New memo: Adding New Memo Number 1! To All", "Click 'Alarm' to set an alarm for this Memo"],
         focus=("push button", "Finished/Save")),
    # A message box gives AT-SPI's focus to a panel of its own; Orca reads out its default button.
    Step("Space on Finished/Save with nothing written", keys=["space"],
         says=["alert Norvane", "Insufficient information in the present Memo, it will not be saved",
               "OK push button"]),
    Step("Enter closes the message, in memo input mode", keys=["Return"],
         says=["Memo input mode: 0 New Memos!"], focus=("push button", "Make New Memo")),
    Step("Enter on Make New Memo", keys=["Return"], says=["New memo: Adding New Memo Number 1! To All"],
         focus=("push button", "Finished/Save")),
    Step("Shift+Tab to the memo", keys=["shift+Tab"], says=["Memo text"], focus=("text", "Memo")),
    Step("typing the memo", typed="Milk", focus=("text", "Memo")),
    Step("Tab to Finished/Save", keys=["Tab"], says=["Finished/Save push button"],
         focus=("push button", "Finished/Save")),
    Step("Enter saves it and says so", keys=["Return"], says=["Memo saved. Memo input mode: 1 New Memos!"],
         focus=("push button", "Make New Memo")),
    Step("Tab to View Memos", keys=["Tab"], says=["View Memos push button"], focus=("push button", "View Memos")),
    Step("Space on View Memos", keys=["space"], says=["Viewing memos: Memo 2 of 2, for All", "Milk"],
         focus=("push button", "Stop View")),
    Step("Enter on Stop View", keys=["Return"], says=["Memo input mode: Add Memo Mode"],
         focus=("push button", "View Memos")),

    # The same from the Memos menu.
    Step("Alt+M opens the Memos menu", keys=["alt+m"], says=["Make New Memo/Finished/Save"]),
    Step("Enter makes a new memo", keys=["Return"], says=["New memo: Adding New Memo Number 1! To All"]),
    Step("Alt+M, Enter finishes it, with nothing written", keys=["alt+m", "Return"],
         says=["Insufficient information in the present Memo, it will not be saved"]),
    Step("Enter closes the message", keys=["Return"], says=["Memo input mode: 0 New Memos!"]),
    Step("Alt+M to View Memos/Stop View", keys=["alt+m", "Down", "Down", "Down"], says=["View Memos/Stop View"]),
    Step("Enter views the memos", keys=["Return"], says=["Viewing memos: Memo 2 of 2, for All", "Milk"]),
    Step("Alt+M, Up, Enter stops viewing", keys=["alt+m", "Up", "Return"], says=["Memo input mode: Add Memo Mode"]),

    # Deleting a user who has a password: a masked prompt, then the result said.
    Step("Shift+Tab to the user box", keys=["shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"],
         says=["User/Memo to: editable combo box"], focus=("combo box", "All")),
    Step("Down, Down steps to Bob", keys=["Down", "Down"], says=["Bob"], quiet=["Input Password"],
         focus=("combo box", "Bob")),
    Step("Alt+U, Down, Enter asks for his password", keys=["alt+u", "Down", "Return"],
         says=[*PROMPT, "Input Password for 'Bob'"], focus=("password text", "Input Password for 'Bob'")),
    _masked("typing Bob's password to delete him", "Input Password for 'Bob'"),
    Step("Enter asks whether to delete him", keys=["Return"],
         says=["alert Delete User?", "Are you sure you want to delete user 'Bob'?"], quiet=[PASSWORD]),
    Step("Enter deletes him and says so", keys=["Return"], says=["User Bob deleted"]),

    Step("Ctrl+Q asks whether to quit", keys=["ctrl+q"],
         says=["alert Quitting Norvane", "Do you wish to quit Norvane", "OK push button"]),
    Step("Enter quits", keys=["Return"], ends=True),
]
