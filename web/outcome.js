// SPDX-License-Identifier: MIT
// Tells a screen reader the outcome of a press of "Berechnen", as the core
// words it: "x1 = 1.000.000,00, x2 = 0,01", "keine reelle Lösung".

// A live region announces a change of its text, so two polite regions take
// turns and each outcome arrives in an empty one. A screen reader may also
// drop a text equal to the one it announced last, whichever region it came
// from: every other outcome ends in a no-break space, which no voice speaks,
// so that the same outcome twice in a row is heard twice.
const UNSPOKEN_END = "\u00a0";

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

  announce(outcome) {
    this.clear();
    this.regions[this.next].textContent = this.next % 2 === 0 ? outcome : outcome + UNSPOKEN_END;
    this.next = (this.next + 1) % this.regions.length;
  }
}
