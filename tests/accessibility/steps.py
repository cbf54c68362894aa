"""What a blind user does with Norvane, key by key, and what Orca 43 says.

Each step is keys (xdotool key names, or text typed into a prompt) and
what must follow them:

- says: phrases each of which some utterance of the step holds;
- quiet: phrases no utterance of the step holds;
- focus: the role and name that AT-SPI gives the control with the focus
  once the step is over (the keys reached the program, whatever was said);
- masked: the step types its text into a masked prompt, so neither AT-SPI
  (the field's name and text) nor Orca may give a typed character back;
- ends: the program ends after the keys, with status 0;
- faults: wrongs of today's program, each with what a user would hear once
  it is put right. The run reports whether each is still seen and does not
  fail on it. Once one is put right, its words move into `says` (a masked
  step simply loses its fault), and the same check then fails the step.

The steps run in order in one window, each from where the last left it.
The data folder holds the memos and users of fixtures() below.
"""

from dataclasses import dataclass, field


def _memo(to, about, stamp, text):
    fields = ((to, 25), (about, 25), (stamp, 30), (text, 940), ("", 30), ("", 30))
    return "".join(value.ljust(width) for value, width in fields).encode("cp1252")


def _user(name, password=""):
    return (name.ljust(30) + password.ljust(10)).encode("cp1252")


def fixtures():
    """The data files, by name, as an earlier run of the program left them."""
    memos = [
        _memo("Bob", "Ann", "12/21/26 9:15:04 AM", "The plumber comes at ten."),
        _memo("All", "Ann, about the party", "12/21/26 4:02:51 PM", "Dinner is at our place."),
        _memo("Ann", "Bob", "12/22/26 8:00:00 AM", "Your parcel is on the hall table."),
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
    faults: list = field(default_factory=list)
    ends: bool = False  # the program ends, and must end well


MODE_SILENT = "a mode change by Space says only 'space'"
STATUS_SILENT = "the status labels are never spoken"
PASSWORD_SPOKEN = "typed password characters are spoken and given out by AT-SPI"
CHOICE_SILENT = "a user chosen with the arrow keys is not spoken"
PROMPT = ("Norvane dialog", "password text")
# None of its characters is in a prompt's name, so any of them heard or read back was typed.
PASSWORD = "qz7"

STEPS = [
    # The user box holds a placeholder until the users are read in.
    Step("start-up", says=["Norvane frame", "Memo browser scroll bar 0", "Moves through the memos one at a time"],
         quiet=["Combo1"], focus=("scroll bar", "Memo browser")),
    Step("Shift+Tab to View Memos", keys=["shift+Tab"], says=["View Memos push button"],
         focus=("push button", "View Memos")),
    Step("Space on View Memos", keys=["space"], says=["space"], focus=("push button", "Stop View"),
         faults=[Fault(MODE_SILENT, "Stop View"), Fault(STATUS_SILENT, "Memo No. ")]),
    Step("Tab to the memo browser", keys=["Tab"], says=["Memo browser scroll bar"],
         focus=("scroll bar", "Memo browser")),
    Step("Tab to the user to view", keys=["Tab"], says=["User/Memo to: editable combo box", "All"],
         focus=("combo box", "All")),
    Step("Down picks Ann", keys=["Down"], focus=("combo box", "Ann"),
         faults=[Fault(CHOICE_SILENT, "Ann"), Fault(STATUS_SILENT, "For Ann")]),
    Step("Down picks Bob, whose memos need his password", keys=["Down"],
         says=[*PROMPT, "Input Password for 'Bob'"], focus=("password text", "Input Password for 'Bob'")),
    Step("typing Bob's password", typed=PASSWORD, masked=True, focus=("password text", "Input Password for 'Bob'"),
         faults=[Fault(PASSWORD_SPOKEN)]),
    Step("Enter shows his memos", keys=["Return"], says=["Norvane frame", "User/Memo to: editable combo box", "Bob"],
         quiet=[PASSWORD], focus=("combo box", "Bob"), faults=[Fault(STATUS_SILENT, "For Bob")]),
    Step("Alt+U opens the Users menu", keys=["alt+u"], says=["Add New User"]),
    Step("Down in the Users menu", keys=["Down"], says=["Delete User"]),
    Step("Down to setting a password", keys=["Down"], says=["Set Password for Present User"]),
    Step("Enter asks for Bob's password", keys=["Return"], says=[*PROMPT, "Enter Existing Password"],
         focus=("password text", "Enter Existing Password")),
    Step("typing it", typed=PASSWORD, masked=True, focus=("password text", "Enter Existing Password"),
         faults=[Fault(PASSWORD_SPOKEN)]),
    Step("Enter asks for the new password", keys=["Return"], says=[*PROMPT, "Enter New Password"],
         focus=("password text", "Enter New Password")),
    Step("typing the new password", typed=PASSWORD, masked=True, focus=("password text", "Enter New Password"),
         faults=[Fault(PASSWORD_SPOKEN)]),
    Step("Enter asks for it again", keys=["Return"], says=[*PROMPT, "ReEnter Password to Verify"],
         focus=("password text", "ReEnter Password to Verify")),
    Step("typing it again", typed=PASSWORD, masked=True, focus=("password text", "ReEnter Password to Verify"),
         faults=[Fault(PASSWORD_SPOKEN)]),
    Step("Enter sets it and returns to the window", keys=["Return"],
         says=["Norvane frame", "User/Memo to: editable combo box", "Bob"], quiet=[PASSWORD],
         focus=("combo box", "Bob")),
    Step("Tab to From/About", keys=["Tab"], says=["From/About: text"], focus=("text", "From/About:")),
    Step("Tab to the memo", keys=["Tab"], says=["Memo text"], focus=("text", "Memo")),
    Step("Tab to Make New Memo", keys=["Tab"], says=["Make New Memo push button"],
         focus=("push button", "Make New Memo")),
    Step("Space on Make New Memo", keys=["space"], says=["space"], focus=("push button", "Finished/Save"),
         faults=[Fault(MODE_SILENT, "Finished/Save"), Fault(STATUS_SILENT, "Adding New Memo Number 1!")]),
    # A message box gives AT-SPI's focus to a panel of its own; Orca reads out its default button.
    Step("Space on Finished/Save with nothing written", keys=["space"],
         says=["alert Norvane", "Insufficient information in the present Memo, it will not be saved",
               "OK push button"]),
    Step("Enter closes the message", keys=["Return"], says=["Norvane frame", "Make New Memo push button"],
         focus=("push button", "Make New Memo")),
    Step("Ctrl+Q asks whether to quit", keys=["ctrl+q"],
         says=["alert Quitting Norvane", "Do you wish to quit Norvane", "OK push button"]),
    Step("Enter quits", keys=["Return"], ends=True),
]
