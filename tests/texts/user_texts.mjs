// SPDX-License-Identifier: MIT
// The table of what the user reads (user_texts.tsv), for the page's tests:
// the rows of a topic as [case, [cells]], each cell's escapes decoded.

import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TABLE = path.join(path.dirname(fileURLToPath(import.meta.url)), "user_texts.tsv");

// The rows of `topic` in the table's order; fails where there is none, or
// where a row has another number of cells.
export function userTexts(topic, cellCount) {
  const rows = [];
  for (const line of fs.readFileSync(TABLE, "utf8").split("\n")) {
    const fields = line.split("\t");
    if (line === "" || line.startsWith("#") || fields[0] !== topic) continue;
    if (fields.length !== cellCount + 2) {
      throw new Error(`${TABLE}: a row of ${topic} without its ${cellCount} cells: ${JSON.stringify(line)}`);
    }
    rows.push([fields[1], fields.slice(2).map((cell) => JSON.parse(`"${cell.replaceAll('"', '\\"')}"`))]);
  }
  if (rows.length === 0) throw new Error(`${TABLE} has no row of ${topic}`);
  return rows;
}

// The error dialog's lines after its message: an empty line, then the two
// that say what the buttons do.
export function fixedLines() {
  const [[, [text]]] = userTexts("fixed_lines", 1);
  return text.split("\n").slice(1);
}
