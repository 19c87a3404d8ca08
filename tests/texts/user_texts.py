# SPDX-License-Identifier: MIT
"""The table of what the user reads (user_texts.tsv), for the Python tests:
the rows of a topic as (case, [cells]), each cell's escapes decoded."""

import json
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "user_texts.tsv")


def user_texts(topic, cell_count):
    """The rows of `topic` in the table's order; fails where there is none, or
    where a row has another number of cells."""
    rows = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table.read().split("\n"):
            fields = line.split("\t")
            if line == "" or line.startswith("#") or fields[0] != topic:
                continue
            if len(fields) != cell_count + 2:
                raise ValueError(f"{TABLE}: a row of {topic} without its {cell_count} cells: {line!r}")
            rows.append((fields[1], [json.loads('"' + cell.replace('"', '\\"') + '"') for cell in fields[2:]]))
    if not rows:
        raise ValueError(f"{TABLE} has no row of {topic}")
    return rows


def fixed_lines():
    """The error dialog's lines after its message: an empty line, then the two
    that say what the buttons do."""
    [(_, [text])] = user_texts("fixed_lines", 1)
    return text.split("\n")[1:]
