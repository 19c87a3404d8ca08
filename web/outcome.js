// SPDX-License-Identifier: MIT
// Tells a screen reader the outcome of a press of "Berechnen", as the core
// words it: "x1 = 1.000.000,00, x2 = 0,01", "keine reelle Lösung".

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

  announce(outcome) {
    this.clear();
    this.regions[this.next].textContent = outcome;
    this.next = (this.next + 1) % this.regions.length;
  }
}
