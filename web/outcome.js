// SPDX-License-Identifier: MIT
// What a screen reader hears after a press of "Berechnen": the result fields
// that hold an answer, each with its field's name, the remark by its text
// alone: "x1 = 1.000.000,00, x2 = 0,01", "x1/2 = 1,00", "keine reelle Lösung".

// The result fields in the order the outcome names them; `name` is the
// field's accessible name, null for the remark.
export const RESULT_FIELDS = [
  { id: "ex1", name: "x1" },
  { id: "ex2", name: "x2" },
  { id: "ex12", name: "x1/2" },
  { id: "exlin", name: "x" },
  { id: "ebemerkungen", name: null },
];

const NO_VALUE = "-";

function outcomeText(fields) {
  return RESULT_FIELDS.filter(({ id }) => fields[id] !== NO_VALUE)
    .map(({ id, name }) => (name === null ? fields[id] : `${name} = ${fields[id]}`))
    .join(", ");
}

// Two polite live regions take turns: a region announces a change of its
// text, so the same outcome twice in a row goes to the other, empty one and
// is heard again.
export class OutcomeAnnouncer {
  constructor(regions) {
    this.regions = [...regions];
    this.next = 0;
  }

  clear() {
    for (const region of this.regions) {
      region.textContent = "";
    }
  }

  announce(fields) {
    this.clear();
    this.regions[this.next].textContent = outcomeText(fields);
    this.next = (this.next + 1) % this.regions.length;
  }
}
