# SPDX-License-Identifier: MIT
"""Writes the page's form from the window's form file, so that the desktop
window and the page share one arrangement: the controls' names, texts,
accessible names, tab order, places and sizes.

Usage: form_from_ui.py FORM.ui TEMPLATE OUTPUT

TEMPLATE is an HTML page or a stylesheet. In a page, @FORM_NAME@ becomes the
window's name and a line @FORM@ the controls, in tab order, each field after
its caption and its label; a line @FORM_UNTIL_READY@ gives the same controls
with the buttons marked unavailable (aria-disabled), for a page whose script
makes them available once it can act. In a stylesheet, a line @FORM_PLACES@ becomes the
rules that place them: the narrow screen's rows, in the order a reader takes
the window's parts (column by column where the window has columns), and the
window's places and sizes on a wide one.

What becomes what:
- a label in the window's stylesheet rule of its own (the window's title) is
  the page's heading; a label on the row of a field, to its left, labels the
  nearest such field; every other label is a caption, placed before the
  first field in tab order below it and not left of it;
- fields without a label on one row, such as the coefficients, are one row
  of the page, "entries", of one-line inputs; a field with a label shows a
  result, in a text area of one row that can wrap a long text;
- fields show their start text, with the accessible name for a name;
  buttons keep their size on the narrow screen too;
- of the buttons, those the page has: Close is the browser's own.
"""

import html
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

FIELD = "zelvo::app::EditField"
BUTTON = "zelvo::app::PushButton"
LABEL = "QLabel"
# The desktop's Close button: a page is closed with its tab.
LEFT_OUT = {"BitBtn1"}
ENTRIES = "entries"


class Control:
    def __init__(self, widget):
        self.name = widget.get("name")
        self.kind = widget.get("class")
        rect = widget.find("property[@name='geometry']/rect")
        self.left, self.top, self.width, self.height = (int(rect.find(side).text)
                                                         for side in ("x", "y", "width", "height"))
        self.text = self.text_of(widget, "text")
        self.accessible_name = self.text_of(widget, "accessibleName")

    @staticmethod
    def text_of(widget, name):
        element = widget.find(f"property[@name='{name}']/string")
        return None if element is None else (element.text or "")

    @property
    def right(self):
        return self.left + self.width

    @property
    def bottom(self):
        return self.top + self.height

    def beside(self, other):
        """Whether other's vertical middle lies within this one's height."""
        middle = other.top + other.height / 2
        return self.top <= middle <= self.bottom


class Form:
    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        window = root.find("widget")
        self.name = window.get("name")
        geometry = Control(window)
        self.width, self.height = geometry.width, geometry.height
        style = Control.text_of(window, "styleSheet") or ""
        styled = set(re.findall(r"QLabel#(\w+)", style))
        self.controls = [Control(w) for w in window.findall("widget") if w.get("name") not in LEFT_OUT]
        self.by_name = {c.name: c for c in self.controls}
        self.tab_order = [self.by_name[t.text] for t in root.findall("tabstops/tabstop") if t.text in self.by_name]
        labels = [c for c in self.controls if c.kind == LABEL]
        fields = [c for c in self.controls if c.kind == FIELD]
        self.heading = next(c for c in labels if c.name in styled)
        self.label_of = {}
        for label in labels:
            right_of = [f for f in fields if f.left >= label.right - 1 and f.beside(label)]
            if right_of and label is not self.heading:
                self.label_of[min(right_of, key=lambda f: f.left).name] = label
        labelled = {label.name for label in self.label_of.values()}
        self.captions = [c for c in labels if c.name not in labelled]
        self.entries = [f for f in fields if f.name not in self.label_of]

    def caption_places(self):
        """Each caption's field: the first in tab order below it whose left
        edge is not left of the caption's."""
        places = {}
        for caption in sorted(self.captions, key=lambda c: c.top):
            below = [c for c in self.tab_order if c.top >= caption.bottom and c.left >= caption.left]
            places.setdefault(below[0].name, []).append(caption)
        return places

    def rows(self):
        """The page's rows as lists of controls: a caption, a field with its
        label, the entries, a button."""
        rows = [[c] for c in self.captions]
        rows += [[self.label_of[f.name], f] for f in self.tab_order if f.name in self.label_of]
        rows += [self.entries]
        rows += [[c] for c in self.tab_order if c.kind == BUTTON]
        return rows


def bounds(row):
    return (min(c.left for c in row), min(c.top for c in row), max(c.right for c in row),
            max(c.bottom for c in row))


def reading_order(rows):
    """Cuts the window at its widest empty gap, across or down, again and
    again: what lies above or to the left of a cut is read first."""
    if len(rows) <= 1:
        return rows
    best = None
    for axis in (0, 1):  # 0: a vertical gap between columns, 1: a horizontal one between rows
        spans = sorted((bounds(r)[axis], bounds(r)[axis + 2]) for r in rows)
        reach = spans[0][1]
        for start, end in spans[1:]:
            if start > reach and (best is None or start - reach > best[0]):
                best = (start - reach, axis, start)
            reach = max(reach, end)
    _, axis, cut = best
    before = [r for r in rows if bounds(r)[axis] < cut]
    after = [r for r in rows if bounds(r)[axis] >= cut]
    return reading_order(before) + reading_order(after)


def control_html(form, control, until_ready):
    name = html.escape(control.name)
    if control.kind == LABEL and control is form.heading:
        return f'<h1 id="{name}">{html.escape(control.text)}</h1>'
    if control.kind == LABEL and control in form.captions:
        return f'<p id="{name}">{html.escape(control.text)}</p>'
    if control.kind == LABEL:
        field = next(f for f, label in form.label_of.items() if label is control)
        return f'<label id="{name}" for="{html.escape(field)}">{html.escape(control.text)}</label>'
    if control.kind == BUTTON:
        state = ' aria-disabled="true"' if until_ready else ""
        return f'<button id="{name}" type="button"{state}>{html.escape(control.text)}</button>'
    common = f'aria-label="{html.escape(control.accessible_name)}" autocomplete="off" spellcheck="false"'
    if control in form.entries:
        return f'<input id="{name}" type="text" value="{html.escape(control.text)}" {common}>'
    return f'<textarea id="{name}" rows="1" {common}>{html.escape(control.text)}</textarea>'


def form_html(form, until_ready):
    lines = []
    places = form.caption_places()
    for control in form.tab_order:
        lines += [control_html(form, c, until_ready) for c in places.get(control.name, [])]
        if control is form.entries[0]:
            lines.append(f'<div id="{ENTRIES}">')
        if control.name in form.label_of:
            lines.append(control_html(form, form.label_of[control.name], until_ready))
        lines.append(control_html(form, control, until_ready))
        if control is form.entries[-1]:
            lines.append("</div>")
    return "\n".join(lines)


def form_places(form):
    lines = []
    ordered = reading_order(form.rows())
    whole_width = [ENTRIES if row is form.entries else row[0].name for row in ordered if len(row) == 1 or
                   row is form.entries]
    lines.append(",\n".join(f"#{name}" for name in whole_width) + " {\n  grid-column: 1 / -1;\n}\n")
    for number, row in enumerate(ordered, start=1):
        names = [ENTRIES] if row is form.entries else [c.name for c in row]
        lines.append(f"{', '.join('#' + n for n in names)} {{ grid-row: {number}; }}")
    for button in (c for c in form.controls if c.kind == BUTTON):
        lines.append(f"\n#{button.name} {{\n  width: {button.width}px;\n  height: {button.height}px;\n}}")
    lines.append("")
    lines.append("/* The window's places and sizes, on a screen wide enough for them. */")
    lines.append("@media (min-width: 600px) {")
    window = f"#{form.name}:not(.flowing)"
    lines.append(f"  {window} {{\n    width: {form.width}px;\n    height: {form.height}px;\n  }}\n")
    for control in form.controls:
        selector = f"{window} > #{control.name}" if control not in form.entries else f"{window} #{control.name}"
        size = f" width: {control.width}px;" if control.kind == FIELD else ""
        lines.append(f"  {selector} {{ left: {control.left}px; top: {control.top}px;{size} }}")
    lines.append("}")
    return "\n".join(lines)


def main(ui, template, output):
    form = Form(ui)
    with open(template, encoding="utf-8") as file:
        text = file.read()
    text = text.replace("@FORM_NAME@", form.name)
    text = text.replace("@FORM_UNTIL_READY@", form_html(form, until_ready=True))
    text = text.replace("@FORM@", form_html(form, until_ready=False))
    text = text.replace("@FORM_PLACES@", form_places(form))
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
