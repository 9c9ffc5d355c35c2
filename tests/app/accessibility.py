# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running Gridmere window through the accessibility bus, as a
screen reader does, and drives it with X key events.

Usage: accessibility.py   (DISPLAY and the session bus set, gridmere running)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(predicate, what, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        # Delivers the accessibility events that have arrived.
        while GLib.MainContext.default().iteration(False):
            pass
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and app.name.startswith("Gridmere"):
            return app
    return None


def all_nodes(root):
    found, stack = [], [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        found.append(node)
        try:
            stack.extend(node[i] for i in range(node.childCount))
        except Exception:
            pass
    return found


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def cells_of(app):
    cells = {}
    for node in all_nodes(app):
        if node.name.startswith("Row ") and ", column " in node.name:
            cells[node.name] = node
    return cells


def focused_cell(app):
    for node in all_nodes(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.name.startswith("Row "):
            return node.name
    return None


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "20", *names], check=True)


app = wait_for(find_app, "the program on the accessibility bus")
cells = wait_for(lambda: (lambda c: c if len(c) == 81 else None)(cells_of(app)), "81 named cells")
for row in range(1, 10):
    for column in range(1, 10):
        if "Row %d, column %d" % (row, column) not in cells:
            fail("no cell named Row %d, column %d" % (row, column))
first = cells["Row 1, column 1"]
if text_of(first) != "0" or first.description != "empty":
    fail("the first cell reads %r, %r" % (text_of(first), first.description))
print("ok: 81 cells named by row and column, an empty one says so")

# Walk with the arrow keys from the first cell, which has the focus at start.
wait_for(lambda: focused_cell(app) == "Row 1, column 1", "the focus in the first cell")
walk = [("Right", "Row 1, column 2"), ("Down", "Row 2, column 2"), ("ctrl+End", "Row 9, column 9"),
        ("Home", "Row 9, column 1"), ("Up", "Row 8, column 1"), ("ctrl+Home", "Row 1, column 1")]
for name, expected in walk:
    key(name)
    wait_for(lambda: focused_cell(app) == expected, "%s to reach %s" % (name, expected), 5)
print("ok: the arrow keys walk the grid")

# What a screen reader hears: the cells', the status label's and the progress
# bar's change events.
events = []


def note(event):
    try:
        events.append((event.type, event.source.getRole(), event.source.name))
    except Exception:
        pass


# As Orca does; Qt sends a value's changes to those who listen for
# object:value-changed, as object:property-change:accessible-value.
pyatspi.Registry.registerEventListener(note, "object:property-change", "object:value-changed")


# The program learns of a new listener a moment later. Until then, a digit
# typed into the last cell and deleted again says nothing; once that is heard,
# the run's events will be heard too.
def listener_known():
    key("ctrl+End", "5", "Delete")
    return any(e[0] == "object:property-change:accessible-description" for e in events)


wait_for(listener_known, "a cell to announce its change")

# Type a puzzle row by row and run it: the cells' values change.
puzzle = "..1..29..53.84....8.7.9..5.4..7..5.2...92.3...8...1..7......8.....5.....7.....1.."
keys = []
for c in puzzle:
    keys += ["0" if c == "." else c, "Right"]
key("ctrl+Home", *keys[:18])
for row in range(1, 9):
    key("ctrl+Home", *(["Down"] * row), *keys[18 * row: 18 * row + 18])
if text_of(cells["Row 1, column 3"]) != "1":
    fail("typing did not reach the cells")
key("F5")
wait_for(lambda: text_of(cells["Row 1, column 1"]) != "0", "Run to fill the first cell")
wait_for(lambda: ("object:property-change:accessible-value", pyatspi.ROLE_PROGRESS_BAR, "Progress")
         in events, "the progress bar to announce its new value")
wait_for(lambda: ("object:property-change:accessible-name", pyatspi.ROLE_LABEL, "Done!") in events,
         "the status label to announce Done!")
print("ok: the status label and the progress bar announce their changes")
if cells["Row 1, column 1"].description != "":
    fail("a filled cell still says it is empty")
status = [n for n in all_nodes(app) if n.name == "Done!"]
if not status:
    fail("the status label does not read Done!")
print("ok: Run's result and status are read")
