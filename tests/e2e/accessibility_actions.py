#!/usr/bin/python3
"""Works the running Orbivane window through its accessibility tree, as a
screen reader's user does where no key or click can be sent to it (a
headless Wayland compositor). Run with Debian's /usr/bin/python3.

Usage: accessibility_actions.py STEP [TEXT]
  calculate TEXT  write TEXT into the year field ("Ano") and press
                  "Calcular" through its action
  close-box       press the one button of the open message box (OK) through
                  its action, and wait until the box is gone

Each step polls, as accessibility_tree.py does, until it can act or the
time runs out.
"""

import sys

import pyatspi

from accessibility_tree import NotYet, application, check, descendants, main_frame, poll


def named(root, role, name=None):
    """The first node under root of the role, with the name if one is given."""
    for node in descendants(root):
        if node.getRole() == role and name in (None, node.name):
            return node
    raise NotYet(f"no {role} named {name!r} under {root.name!r}")


def press(node):
    actions = node.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    check("Press" in names, f"{node.name!r} has no Press action: {names}")
    actions.doAction(names.index("Press"))


def dialogs():
    return [child for child in application() if child is not None and child.getRole() == pyatspi.ROLE_DIALOG]


def calculate(text):
    frame = main_frame()
    year = named(frame, pyatspi.ROLE_TEXT, "Ano")
    check(year.queryEditableText().setTextContents(text), "the year field took no text")
    if year.queryText().getText(0, -1) != text:
        raise NotYet(f"the year field reads {year.queryText().getText(0, -1)!r}")
    press(named(frame, pyatspi.ROLE_PUSH_BUTTON, "Calcular"))
    print(f"calculated with the year {text!r}")


def close_box():
    boxes = dialogs()
    if not boxes:
        raise NotYet("no message box")
    press(named(boxes[0], pyatspi.ROLE_PUSH_BUTTON))

    def gone():
        if dialogs():
            raise NotYet("the message box is still open")
    poll(gone)
    print("message box closed")


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "calculate":
        poll(lambda: calculate(sys.argv[2]))
    elif len(sys.argv) == 2 and sys.argv[1] == "close-box":
        poll(close_box)
    else:
        sys.exit(__doc__)
