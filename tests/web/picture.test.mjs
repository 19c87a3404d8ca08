// SPDX-License-Identifier: MIT
// The picture of the solved equation below the form: the roots marked with
// the result fields' texts, every mark inside it, its text alternative,
// nothing after an error, no sideways scrolling at 360 pixels; and every
// result shown whole, the longest ones the core writes included.

import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { STEP_DEADLINE, pageFixture, results, waitUntil } from "../harness/page.mjs";

// Entries, the result fields that hold a root, in the order the picture
// marks them, and the words a screen reader reads for the picture (null: not
// checked here; the picture's words are tested under node).
const CASES = [
  ["two-roots", "1", "-3", "2", ["x2", "x1"],
    "Parabel, nach oben geöffnet, Scheitel bei 1,50 | -0,25, schneidet die x-Achse bei 1,00 und 2,00"],
  ["double-root", "1", "-2", "1", ["x1/2"],
    "Parabel, nach oben geöffnet, Scheitel bei 1,00 | 0,00, berührt die x-Achse bei 1,00"],
  ["no-real-root", "1", "0", "1", [], "Parabel, nach oben geöffnet, Scheitel bei 0,00 | 1,00, erreicht die x-Achse nicht"],
  ["linear", "0", "2", "-3", ["x"], "Gerade, steigend, schneidet die x-Achse bei 1,50"],
  ["horizontal", "0", "0", "5", [], "Waagerechte Gerade bei y = 5,00, erreicht die x-Achse nicht"],
  ["on-the-axis", "0", "0", "0", [], "Waagerechte Gerade auf der x-Achse: jedes x ist eine Lösung"],
  ["far-apart", "1", "-1000000", "10000", ["x2", "x1"],
    "Parabel, nach oben geöffnet, Scheitel bei 500.000,00 | -249.999.982.600,00, " +
    "schneidet die x-Achse bei 0,01 und 1.000.000,00"],
  ["huge", "1e-19", "-1", "0", ["x2", "x1"], null],
  ["float-range", "0", "-1", "-3,4028234e38", ["x"], "Gerade, fallend, schneidet die x-Achse bei " +
    "-340.282.346.600.000.000.000.000.000.000.000.000.000,00"],
  // The vertex lies 5.6e47 below the axis, beyond single precision.
  ["too-far-apart", "1e10", "1,5e29", "0", [], null],
  ["error", "abc", "0", "0", [], null],
];

const FIELD_NAMES = { ex1: "x1", ex2: "x2", ex12: "x1/2", exlin: "x" };

// What the picture shows, as the page's own nodes give it; null for none.
function picture() {
  const figure = document.getElementById("picture");
  const svg = figure.querySelector("svg");
  if (figure.hidden || svg === null) return null;
  const box = svg.getBoundingClientRect();
  const inside = (r) => r.left >= box.left && r.right <= box.right && r.top >= box.top && r.bottom <= box.bottom;
  return {
    alternative: svg.getAttribute("aria-label"),
    role: svg.getAttribute("role"),
    tabStops: [...figure.querySelectorAll("*")].filter((e) => e.tabIndex >= 0).map((e) => e.tagName),
    marks: [...svg.querySelectorAll("circle.root")].map((c) => c.dataset.field),
    labels: [...svg.querySelectorAll("text.root-label")]
      .map((t) => [t.dataset.field, t.textContent, document.getElementById(t.dataset.field).value]),
    outside: [...svg.querySelectorAll("circle, text")].filter((e) => !inside(e.getBoundingClientRect()))
      .map((e) => e.outerHTML.slice(0, 120)),
    message: [...svg.querySelectorAll("text.message")].map((t) => t.textContent).join(" "),
    pageWidth: document.documentElement.scrollWidth,
  };
}

async function solve(page, a, b, c) {
  if (await page.dialogOpen()) {
    await page.js(() => document.getElementById("error-ok").click());
    await page.waitForDialogToClose();
  }
  await page.overwriteResults("?");
  await page.enter(a, b, c);
  await page.pressSolve();
  await waitUntil(async () => (await page.js(() => document.getElementById("ex1").value)) !== "?", STEP_DEADLINE,
    `results of ${a}; ${b}; ${c}`, page);
}

describe("the picture of the equation", () => {
  const fixture = pageFixture();

  for (const width of [1280, 360]) {
    it(`shows each equation at ${width} pixels`, async (t) => {
      const { page } = fixture;
      await page.viewport(width, 900);
      t.after(() => page.viewport(1280, 800));
      for (const [name, a, b, c, roots, alternative] of CASES) {
        await t.test(name, async () => {
          await solve(page, a, b, c);
          const shown = await page.js(picture);
          await page.screenshot(`picture-${width}-${name}.png`);
          if (name === "error") {
            await page.waitForDialog();
            assert.equal(shown, null, "a picture after an error");
            return;
          }
          assert.notEqual(shown, null);
          assert.equal(shown.role, "img");
          assert.deepEqual(shown.tabStops, []);
          assert.ok(shown.pageWidth <= width, "the page scrolls sideways");
          if (alternative !== null) assert.equal(shown.alternative, alternative);
          if (name === "too-far-apart") {
            assert.match(shown.message, /Die Nullstellen liegen zu weit auseinander/);
            assert.match(shown.alternative, /zu weit auseinander/);
          }
          assert.deepEqual(shown.marks.map((field) => FIELD_NAMES[field]), roots);
          for (const [field, label, fieldText] of shown.labels) assert.equal(label, fieldText, field);
          assert.deepEqual(shown.outside, []);
        });
      }
    });
  }

  it("adds no announcement to the outcome's", async () => {
    const { page } = fixture;
    await page.recordAnnouncements();
    await solve(page, "1", "-3", "2");
    await page.waitForAnnouncements(["x1 = 2,00, x2 = 1,00"]);
    assert.notEqual(await page.js(picture), null);
  });

  // The picture reads the coefficients and writes its ticks through the core;
  // a text that is no number fails there as a solve does, with the dialog's
  // kind and message, never as an exception of the module itself.
  it("reads and writes numbers as the core does", async () => {
    const { page } = fixture;
    const answers = await page.js(async () => {
      const { loadCore } = await import("./core.js");
      const core = await loadCore();
      const german = { decimal: ",", thousands: "." };
      let failure = null;
      try {
        core.readNumber("1.5", german);
      } catch (error) {
        failure = { kind: error.kind, message: error.message };
      }
      return { read: core.readNumber("-3,4028234e38", german), written: core.writeNumber(1e6, german), failure };
    });
    assert.deepEqual(answers, {
      read: -3.4028234663852886e38, written: "1.000.000,00",
      failure: { kind: "EConvertError", message: '"1.5" is an invalid float' },
    });
  });
});

// Each result field against its text: how far it scrolls either way, and
// whether it stays on the screen.
function resultsWhole(ids) {
  return ids.map((id) => {
    const f = document.getElementById(id);
    return [id, f.value, f.scrollWidth - f.clientWidth, f.scrollHeight - f.clientHeight,
      f.getBoundingClientRect().right <= document.documentElement.clientWidth];
  });
}

// The longest results the core writes: near the largest single-precision
// value, and the rows that showed cut before.
const LONGEST = [
  ["1", "-1000000", "10000"],
  ["1e-19", "-1", "0"],
  ["0", "1e-30", "-1e8"],
  ["1", "0", "-1,1e38"],
  ["0", "-1", "-3,4028234e38"],
];

describe("results shown whole", () => {
  const fixture = pageFixture();

  it("shows every result whole at 1280 and 360 pixels", async (t) => {
    const { page } = fixture;
    const ids = ["ex1", "ex2", "ex12", "exlin", "ebemerkungen"];
    t.after(() => page.viewport(1280, 800));
    for (const width of [1280, 360]) {
      await page.viewport(width, 900);
      for (const [a, b, c] of LONGEST) {
        await t.test(`${width} pixels, ${a}; ${b}; ${c}`, async () => {
          await solve(page, a, b, c);
          for (const [id, text, wider, taller, onScreen] of await page.js(resultsWhole, ids)) {
            assert.ok(wider <= 0 && taller <= 0, `${id} cuts ${JSON.stringify(text)}`);
            assert.ok(onScreen, `${id} leaves the screen`);
          }
          await page.screenshot(`results-${width}-${a}_${b}_${c}.png`);
        });
      }
    }
  });

  it("keeps the window's arrangement where the texts fit", async () => {
    const { page } = fixture;
    await solve(page, "1", "-1000000", "10000");
    await page.waitForResults(results({ x1: "1.000.000,00", x2: "0,01" }));
    await solve(page, "1", "-3", "2");
    assert.equal(await page.js(() => document.getElementById("fzelvo").className), "");
    const width = await page.js((s) => document.querySelector(s).getBoundingClientRect().width, await page.control("x1"));
    assert.equal(width, 92);
  });
});
