# SPDX-License-Identifier: MIT
"""What a screen reader sees of a running program, through AT-SPI (pyatspi).

Import this module only after the session's environment is in os.environ:
the AT-SPI client library connects to the bus named there.
"""

import pyatspi
from gi.repository import Atspi, GLib

from waiting import wait_until

PUSH_BUTTON = pyatspi.ROLE_PUSH_BUTTON
LABEL = pyatspi.ROLE_LABEL
FRAME = pyatspi.ROLE_FRAME
ALERT = pyatspi.ROLE_ALERT
IMAGE = pyatspi.ROLE_IMAGE

# A call to the program may wait behind its busy event loop on a loaded machine.
Atspi.set_timeout(10000, 20000)


def find_application(pid, deadline_seconds):
    """The program's application object, once it shows a window."""

    def shown():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                if any(w is not None and w.getState().contains(pyatspi.STATE_SHOWING) for w in app):
                    return app
        return None

    return wait_until(shown, deadline_seconds, f"the program (pid {pid}) to show a window")


def descendants(root):
    """All accessibles below root, breadth first, read afresh from the program."""
    root.clearCache()
    queue = [root]
    while queue:
        node = queue.pop(0)
        for child in node:
            if child is not None:
                yield child
                queue.append(child)


def find(root, name):
    """The one accessible below root with this name."""
    matches = [a for a in descendants(root) if a.name == name]
    if len(matches) != 1:
        raise LookupError(f"expected one accessible named {name!r}, found {len(matches)}")
    return matches[0]


def windows(app):
    """The program's top-level windows that are showing."""
    app.clearCache()
    return [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def set_text(accessible, text):
    if not accessible.queryEditableText().setTextContents(text):
        raise RuntimeError(f"{accessible.name!r} refused the text {text!r}")


def press(accessible):
    """Runs the accessible's first action ("Press" for a button).

    The call returns once the program has taken the action, before its effect
    shows: wait for the effect. An action that opens a modal dialog answers
    only when the dialog closes, so use the mouse or the keyboard there.
    """
    action = accessible.queryAction()
    if not action.doAction(0):
        raise RuntimeError(f"{accessible.name!r} refused its action")


def try_press(accessible):
    """Runs the accessible's first action; a disabled control may refuse it
    (Qt then answers that it has no such action)."""
    try:
        accessible.queryAction().doAction(0)
    except GLib.GError:
        pass


def try_set_text(accessible, text):
    """Sets the text through the accessibility interface; the program may
    refuse it."""
    try:
        accessible.queryEditableText().setTextContents(text)
    except GLib.GError:
        pass


def grab_focus(accessible):
    accessible.queryComponent().grabFocus()


def caret_of(accessible):
    return accessible.queryText().caretOffset


def press_and_go_on(accessible):
    """Runs the accessible's first action without waiting for the answer,
    for an action that opens a modal dialog where no mouse or keyboard is
    at hand: the program takes the action all the same."""
    Atspi.set_timeout(500, 20000)
    try:
        accessible.queryAction().doAction(0)
    except GLib.GError as error:  # the answer comes when the dialog closes
        if "Timeout" not in str(error) and "timed out" not in str(error):
            raise
    finally:
        Atspi.set_timeout(10000, 20000)


def center_of(accessible):
    """The accessible's centre in screen coordinates, for a mouse click."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def is_focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def is_pressed(button):
    """Whether the button is held down: a press through its action holds it
    down a moment and clicks it as it lets go."""
    return button.getState().contains(pyatspi.STATE_PRESSED)


def is_default(button):
    return button.getState().contains(pyatspi.STATE_IS_DEFAULT)


def is_active(window):
    return window.getState().contains(pyatspi.STATE_ACTIVE)


def selection_of(accessible):
    """The selected ranges of a text field as (start, end) pairs."""
    text = accessible.queryText()
    return [tuple(text.getSelection(i)) for i in range(text.getNSelections())]


def attribute_runs(accessible):
    """For each offset into the text, the run of equal text attributes that a
    screen reader is given there, as (start, end)."""
    text = accessible.queryText()
    return [tuple(text.getAttributeRun(offset, True)[1:]) for offset in range(text.characterCount)]


def window_of(accessible):
    """The name of the top-level window that holds the accessible."""
    node = accessible
    while node.parent is not None and node.parent.getRole() != pyatspi.ROLE_APPLICATION:
        node = node.parent
    return node.name


class FocusEvents:
    """Records, in order, each control that gains the focus as the program
    announces it on the accessibility bus: (window name, control name)."""

    EVENT = "object:state-changed:focused"

    def __init__(self):
        self.gained = []
        self._listener = Atspi.EventListener.new(self._record)
        self._listener.register(self.EVENT)

    def _record(self, event):
        if event.detail1:
            try:
                self.gained.append((window_of(event.source), event.source.name))
            except GLib.GError as error:  # the control went before it could be asked
                self.gained.append((None, str(error)))

    def take(self):
        """Delivers the events that have arrived; returns all recorded so far."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        return list(self.gained)

    def clear(self):
        self.take()
        self.gained.clear()

    def close(self):
        self._listener.deregister(self.EVENT)
