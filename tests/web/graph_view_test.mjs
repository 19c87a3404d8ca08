// SPDX-License-Identifier: MIT
// The picture's choices without a browser: the part of the plane in view,
// the axes' ticks and the words a screen reader reads. Numbers are written
// here by a stand-in for the core's writing (German separators, two
// decimals, grouped thousands), which these choices only pass on.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { chooseTicks, sceneOf, valueOfText } from "../../web/graph_view.js";

const GERMAN = { decimal: ",", thousands: "." };
const write = (value) => {
  const magnitude = Math.abs(value);
  const fixed = magnitude < 1e21 ? magnitude.toFixed(2) : `${BigInt(magnitude)}.00`;
  const [whole, fraction] = fixed.split(".");
  const sign = value < 0 && Number(whole + "." + fraction) !== 0 ? "-" : "";
  return `${sign}${whole.replace(/\B(?=(\d{3})+(?!\d))/g, ".")},${fraction}`;
};
const fields = (values) => ({ ex1: "-", ex2: "-", ex12: "-", exlin: "-", ebemerkungen: "-", ...values });
const scene = (a, b, c, shown) => sceneOf({ a, b, c, fields: fields(shown), settings: GERMAN, write });

const inside = (view, x, y) => x > view.xMin && x < view.xMax && y > view.yMin && y < view.yMax;

describe("the view", () => {
  // Every mark, root and vertex, lies inside the view and off its edges.
  const cases = [
    ["two roots", 1, -3, 2, { ex1: "2,00", ex2: "1,00" }],
    ["a double root", 1, -2, 1, { ex12: "1,00" }],
    ["no real root", 1, 0, 1, { ebemerkungen: "keine reelle Lösung" }],
    ["opening downwards", -2, 1, 3, { ex1: "1,50", ex2: "-1,00" }],
    ["far apart", 1, -1000000, 10000, { ex1: "1.000.000,00", ex2: "0,01" }],
    ["huge", 1e-19, -1, 0, { ex1: "9.999.999.981.000.000.000,00", ex2: "0,00" }],
    ["tiny roots that read alike", 1, 0, -1e-10, { ex1: "0,00", ex2: "0,00" }],
    ["linear", 0, 2, -3, { exlin: "1,50" }],
    ["linear, huge", 0, 1e-30, -1e8, { exlin: "99.999.996.800.000.000.000.000.000.000.000.000.000,00" }],
    ["horizontal", 0, 0, 5, { ebemerkungen: "keine reelle Lösung" }],
    ["on the axis", 0, 0, 0, { ebemerkungen: "unendlich viele Lösungen" }],
  ];
  for (const [name, a, b, c, shown] of cases) {
    test(name, () => {
      const { view, roots, vertex, tooFarApart } = scene(a, b, c, shown);
      assert.equal(tooFarApart, false);
      for (const root of roots) assert.ok(inside(view, root.value, 0), `root ${root.text} in ${JSON.stringify(view)}`);
      if (vertex !== null) assert.ok(inside(view, vertex.x, vertex.y), `vertex in ${JSON.stringify(view)}`);
      // The x-axis is in view, so a curve that misses it is seen to miss it.
      assert.ok(view.yMin < 0 && view.yMax > 0);
    });
  }

  test("roots marked at the values the fields show, labelled with their texts", () => {
    const { roots } = scene(1, -1000000, 10000, { ex1: "1.000.000,00", ex2: "0,01" });
    assert.deepEqual(roots.map((r) => [r.field, r.text, r.value]),
      [["ex2", "0,01", 0.01], ["ex1", "1.000.000,00", 1000000]]);
    assert.equal(valueOfText("-1 234,50", { decimal: ",", thousands: " " }), -1234.5);
  });

  test("a vertex deeper than single precision reaches is said, not drawn", () => {
    // y = 1e10 x² + 1.5e29 x: the vertex at -7.5e18 lies 5.6e47 below the axis.
    const far = scene(1e10, 1.5e29, 0, { ex1: "0,00", ex2: "-15.000.000.000.000.000.000,00" });
    assert.equal(far.tooFarApart, true);
    assert.equal(far.view, null);
    assert.match(far.description, /zu weit auseinander/);
  });
});

describe("the text alternative", () => {
  const cases = [
    [1, -3, 2, { ex1: "2,00", ex2: "1,00" },
      "Parabel, nach oben geöffnet, Scheitel bei 1,50 | -0,25, schneidet die x-Achse bei 1,00 und 2,00"],
    [-1, 2, -1, { ex12: "1,00" }, "Parabel, nach unten geöffnet, Scheitel bei 1,00 | 0,00, berührt die x-Achse bei 1,00"],
    [1, 0, 1, { ebemerkungen: "keine reelle Lösung" },
      "Parabel, nach oben geöffnet, Scheitel bei 0,00 | 1,00, erreicht die x-Achse nicht"],
    [0, -2, 3, { exlin: "1,50" }, "Gerade, fallend, schneidet die x-Achse bei 1,50"],
    [0, 0, 5, { ebemerkungen: "keine reelle Lösung" },
      "Waagerechte Gerade bei y = 5,00, erreicht die x-Achse nicht"],
    [0, 0, 0, { ebemerkungen: "unendlich viele Lösungen" },
      "Waagerechte Gerade auf der x-Achse: jedes x ist eine Lösung"],
  ];
  for (const [a, b, c, shown, words] of cases) {
    test(words, () => assert.equal(scene(a, b, c, shown).description, words));
  }
});

describe("the ticks", () => {
  const room = (text) => text.length * 7.2 + 12;
  const cases = [
    ["a unit range", 0.75, 2.25, 576],
    ["a million", -250000, 1250000, 316],
    ["around 1e20, narrow", 1e20 - 5e14, 1e20 + 5e14, 576],
    ["a hundredth", -0.05, 0.05, 576],
    ["the float range's end", 2.5e38, 3.6e38, 316],
  ];
  for (const [name, min, max, length] of cases) {
    test(name, () => {
      const ticks = chooseTicks(min, max, length, write, room);
      assert.ok(ticks.length >= 1 && ticks.length <= 7, `${ticks.length} ticks`);
      assert.equal(new Set(ticks.map((t) => t.text)).size, ticks.length, "two ticks read alike");
      for (const [i, tick] of ticks.entries()) {
        assert.ok(tick.value >= min && tick.value <= max);
        // Each tick lies at the single-precision value its label writes.
        assert.equal(tick.value, Math.fround(tick.value));
        assert.equal(tick.text, write(tick.value));
        if (i > 0) {
          const gap = ((tick.value - ticks[i - 1].value) / (max - min)) * length;
          assert.ok(gap >= (room(tick.text) + room(ticks[i - 1].text)) / 2, `labels ${tick.text} overlap`);
        }
      }
    });
  }

  test("labels too long for two give one", () => {
    const ticks = chooseTicks(-1.1e38, 1.1e38, 316, write, room);
    assert.equal(ticks.length, 1);
  });
});
