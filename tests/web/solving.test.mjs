// SPDX-License-Identifier: MIT
// Typed equations give the desktop window's results, a screen reader hears
// each outcome in the window's words, the keyboard reaches everything in the
// window's order, and the separators follow the browser's languages.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import {
  ENGLISH, ENTRY_FIELDS, GERMAN, Page, RESULT_FIELDS, SOLVE_BUTTON, SWISS, SiteServer, TITLE,
  launchBrowser, pageFixture, results,
} from "../harness/page.mjs";

const ALL = "unendlich viele Lösungen";
const NONE = "keine reelle Lösung";

// Entries as typed under German settings, what the five result fields show,
// and what the live region announces. The first rows are the desktop's
// end-to-end table; 1; -1000000; 10000 needs single precision throughout
// (doubles give 999.999,99).
const GERMAN_CASES = [
  ["initial entries", "0", "0", "0", results({ remark: ALL }), ALL],
  ["two roots", "1", "-3", "2", results({ x1: "2,00", x2: "1,00" }), "x1 = 2,00, x2 = 1,00"],
  ["double root", "1", "2", "1", results({ x12: "-1,00" }), "x1/2 = -1,00"],
  ["no real root", "1", "0", "1", results({ remark: NONE }), NONE],
  ["linear equation", "0", "2", "-4", results({ x: "2,00" }), "x = 2,00"],
  ["thousands separators in the roots", "1", "-3000", "2000000", results({ x1: "2.000,00", x2: "1.000,00" }),
    "x1 = 2.000,00, x2 = 1.000,00"],
  ["single precision throughout", "1", "-1000000", "10000", results({ x1: "1.000.000,00", x2: "0,01" }),
    "x1 = 1.000.000,00, x2 = 0,01"],
  ["decimal comma read", "0", "2", "-3", results({ x: "1,50" }), "x = 1,50"],
  ["no equation", "0", "0", "1", results({ remark: NONE }), NONE],
];

const MARKER = "alt";

describe("typed equations", () => {
  const fixture = pageFixture();

  it("starts with the window's texts and the focus in A", async () => {
    const { page } = fixture;
    assert.equal(await page.tab.title(), TITLE);
    assert.deepEqual(await page.texts(ENTRY_FIELDS), Object.fromEntries(ENTRY_FIELDS.map((n) => [n, "0"])));
    assert.deepEqual(await page.texts(RESULT_FIELDS), results({ x1: "0", x2: "0", x12: "0", x: "0" }));
    assert.equal(await page.focused(), "Koeffizient A");
    assert.deepEqual(await page.js(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]),
      [0, 1]);
    const button = await page.control(SOLVE_BUTTON);
    assert.equal(await page.role(button), "button");
    assert.equal(await page.js((s) => document.querySelector(s).textContent, button), "Berechnen");
    // The window's texts, in its order.
    const lines = (await page.js(() => document.querySelector("main").innerText)).split("\n");
    assert.deepEqual(lines.map((line) => line.trim()).filter((line) => line), [
      "Lösen quadratischer Gleichungen der Form 0 = A x² + B x + C",
      "Eingabe der Koeffizienten A, B, C",
      "Lösungen: (falls A <> 0 )", "x1 =", "x2 =", "x1/2 =", "Bemerkungen:",
      "Lösung: (falls A = 0)", "x =", "Berechnen"]);
    assert.equal(await page.js(() => document.getElementById("Label3").textContent), "x1 = ");
    await page.screenshot("page-1280-start.png");
  });

  it("shows each equation's roots and announces them", async (t) => {
    const { page } = fixture;
    for (const [name, a, b, c, expected, announced] of GERMAN_CASES) {
      await t.test(name, async () => {
        await page.enter(a, b, c);
        await page.overwriteResults(MARKER);
        await page.recordAnnouncements();
        await page.pressSolve();
        await page.waitForResults(expected);
        await page.waitForAnnouncements([announced]);
        assert.deepEqual(await page.texts(ENTRY_FIELDS), Object.fromEntries(ENTRY_FIELDS.map((n, i) => [n, [a, b, c][i]])));
        assert.equal(await page.focused(), SOLVE_BUTTON);
      });
    }
  });

  it("announces the same outcome twice, through another region", async () => {
    // A live region speaks when its text changes: the second, equal outcome
    // must reach a region that did not hold it.
    const { page } = fixture;
    await page.recordAnnouncements();
    await page.enter("1", "-2", "1");
    await page.pressSolve();
    await page.waitForAnnouncements(["x1/2 = 1,00"]);
    await page.pressSolve();
    const [[, region1], [, region2]] = await page.waitForAnnouncements(["x1/2 = 1,00", "x1/2 = 1,00"]);
    assert.notEqual(region1, region2);
  });

  it("shows whole a result wider than the window's field", async () => {
    const { page } = fixture;
    await page.enter("1", "0", "-1e30");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "999.999.987.000.000,00", x2: "-999.999.987.000.000,00" }));
    for (const name of ["x1", "x2"]) {
      const field = await page.control(name);
      assert.ok(await page.js((s) => document.querySelector(s).getBoundingClientRect().width > 92, field));
      assert.ok(await page.js((s) => document.querySelector(s).scrollWidth <= document.querySelector(s).clientWidth,
        field));
      assert.equal(await page.js((s) => document.querySelector(s).scrollLeft, field), 0);
    }
    await page.screenshot("page-1280-solved-wide-results.png");
  });
});

describe("keyboard", () => {
  const fixture = pageFixture();

  it("types, tabs to the button and presses Enter and Space", async () => {
    const { page } = fixture;
    // The selected "0" is replaced by what is typed; Enter in a field does nothing.
    await page.type("2");
    await page.press("Enter");
    await page.press("Tab");
    await page.type("-7");
    await page.press("Tab");
    await page.type("3");
    assert.equal(await page.focused(), "Koeffizient C");
    assert.deepEqual(await page.texts(ENTRY_FIELDS), Object.fromEntries(ENTRY_FIELDS.map((n, i) => [n, ["2", "-7", "3"][i]])));
    assert.deepEqual(await page.texts(RESULT_FIELDS), results({ x1: "0", x2: "0", x12: "0", x: "0" }));
    // Past the result fields in the window's tab order to the button.
    for (const name of ["x1", "x2", "x1/2", "Bemerkungen", "x", SOLVE_BUTTON]) {
      await page.press("Tab");
      assert.equal(await page.focused(), name);
    }
    await page.recordAnnouncements();
    await page.press("Enter");
    await page.waitForResults(results({ x1: "3,00", x2: "0,50" }));
    await page.overwriteResults(MARKER);
    await page.press(" ");
    await page.waitForResults(results({ x1: "3,00", x2: "0,50" }));
    await page.waitForAnnouncements(["x1 = 3,00, x2 = 0,50", "x1 = 3,00, x2 = 0,50"]);
    assert.equal(await page.focused(), SOLVE_BUTTON);
    // Shift+Tab goes back the same way.
    for (const name of ["x", "Bemerkungen", "x1/2"]) {
      await page.press("Tab", "Shift");
      assert.equal(await page.focused(), name);
    }
  });
});

// Each browser language: the results written with the separators that the
// core chooses from the browser's way of writing numbers there with Latin
// digits, and a decimal read with them. Arabic and Persian, whose own digits
// and separators have no one-byte form, are written as with Latin digits
// there: 1,234,567.5.
const LANGUAGES = [
  [GERMAN, ["1", "-3000", "2000000"], results({ x1: "2.000,00", x2: "1.000,00" }),
    ["1", "-0,5", "0"], results({ x1: "0,50", x2: "0,00" })],
  [ENGLISH, ["1", "-3000", "2000000"], results({ x1: "2,000.00", x2: "1,000.00" }),
    ["1", "-0.5", "0"], results({ x1: "0.50", x2: "0.00" })],
  [SWISS, ["1", "-3000", "2000000"], results({ x1: "2'000.00", x2: "1'000.00" }),
    ["1", "-0.5", "0"], results({ x1: "0.50", x2: "0.00" })],
  ["ar", ["1", "-3000", "2000000"], results({ x1: "2,000.00", x2: "1,000.00" }),
    ["1", "-0.5", "0"], results({ x1: "0.50", x2: "0.00" })],
  ["fa", ["1", "-3000", "2000000"], results({ x1: "2,000.00", x2: "1,000.00" }),
    ["1", "-0.5", "0"], results({ x1: "0.50", x2: "0.00" })],
];

// Languages a browser may hand over that Intl cannot write numbers for, in a
// browser started in German, and the separators then in force.
const ODD_LANGUAGES = [
  ["a malformed tag", ["de_DE@euro"], results({ x1: "2,000.00", x2: "1,000.00" })],
  ["an unknown language", ["xx"], results({ x1: "2,000.00", x2: "1,000.00" })],
  ["a malformed tag before a known one", ["de_DE@euro", "de-DE"], results({ x1: "2.000,00", x2: "1.000,00" })],
];

// Makes the page read `languages` as the browser's and tells it so, as the
// browser does when its settings change. Neither browser lets a protocol
// change its languages while it runs.
function setBrowserLanguages(languages) {
  Object.defineProperty(navigator, "languages", { get: () => languages, configurable: true });
  Object.defineProperty(navigator, "language", { get: () => languages[0], configurable: true });
  window.dispatchEvent(new Event("languagechange"));
}

describe("browser languages", () => {
  let server;
  before(async () => { server = await new SiteServer().start(); });
  after(() => server.stop());

  it("writes and reads numbers with the separators of the browser's language", async (t) => {
    for (const [language, grouped, groupedResults, decimal, decimalResults] of LANGUAGES) {
      await t.test(language, async () => {
        const browser = await launchBrowser({ language });
        try {
          const page = await Page.open(browser, server.url);
          assert.deepEqual(await page.js(() => navigator.languages), [language]);
          for (const [entries, expected] of [[grouped, groupedResults], [decimal, decimalResults]]) {
            await page.enter(...entries);
            await page.overwriteResults(MARKER);
            await page.pressSolve();
            await page.waitForResults(expected);
          }
        } finally {
          await browser.close();
        }
      });
    }
  });

  it("takes a change of the browser's languages at the next press, an odd one too", async (t) => {
    const browser = await launchBrowser({ language: GERMAN });
    try {
      const page = await Page.open(browser, server.url);
      await page.enter("1", "-3000", "2000000");
      await page.pressSolve();
      await page.waitForResults(results({ x1: "2.000,00", x2: "1.000,00" }));
      await page.js(setBrowserLanguages, [ENGLISH]);
      await page.overwriteResults(MARKER);
      await page.pressSolve();
      await page.waitForResults(results({ x1: "2,000.00", x2: "1,000.00" }));
      for (const [name, languages, expected] of ODD_LANGUAGES) {
        await t.test(name, async () => {
          await page.js(setBrowserLanguages, languages);
          await page.overwriteResults(MARKER);
          await page.pressSolve();
          await page.waitForResults(expected);
          assert.deepEqual(await page.pageErrors(), []);
        });
      }
    } finally {
      await browser.close();
    }
  });
});
