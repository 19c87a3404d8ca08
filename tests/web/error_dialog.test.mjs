// SPDX-License-Identifier: MIT
// A failed calculation opens the modal error dialog with the desktop's texts;
// OK returns to the page as the command left it, Abort starts the page anew.
// What was typed shows as typed, never as markup.

import assert from "node:assert/strict";
import { describe, it } from "node:test";

import {
  BROWSER, DIALOG_CAPTION, ENTRY_FIELDS, FIELD_IDS, FIXED_LINES, RESULT_FIELDS, STEP_DEADLINE, pageFixture, results,
  waitUntil,
} from "../harness/page.mjs";
import { userTexts } from "../texts/user_texts.mjs";

const OVERFLOW = "Floating point overflow.";
const INVALID = "Invalid floating point operation.";

const pressOk = (page) => page.tab.click("#error-ok");
const enterOnOk = (page) => page.press("Enter");
const spaceOnOk = (page) => page.press(" ");
// OK's access key, with the browser's modifiers for access keys on Linux.
const accessKeyO = (page) => (BROWSER === "firefox" ? page.press("o", "Alt", "Shift") : page.press("o", "Alt"));
const escape = (page) => page.press("Escape");

const allDashes = Object.fromEntries(RESULT_FIELDS.map((name) => [name, "-"]));
const entriesOf = (values) => Object.fromEntries(ENTRY_FIELDS.map((name, i) => [name, values[i]]));

// Entries under German settings, the dialog's first line, and how the user
// leaves the dialog; every way back must leave the page working.
const FAILURES = [
  ["text that is no number", ["abc", "0", "0"], '"abc" is an invalid float.', pressOk],
  ["overflow inside the computation", ["1", "1E20", "1"], OVERFLOW, enterOnOk],
  ["first bad entry is reported", ["1", "x", "y"], '"x" is an invalid float.', spaceOnOk],
  ["markup is shown literally", ["<b>1</b>", "<img src=x>", "0"], '"<b>1</b>" is an invalid float.', escape],
  ["coefficient beyond single precision", ["1E39", "0", "0"], OVERFLOW, pressOk],
  ["not a number", ["Nan", "0", "0"], INVALID, accessKeyO],
  ["a thousands separator in an entry", ["1.000", "0", "0"], '"1.000" is an invalid float.', pressOk],
];

describe("error dialog", () => {
  const fixture = pageFixture();

  async function assertDialogAsRead(page, firstLine) {
    // The caption names the dialog's box and the alert inside it, which holds
    // the message and the buttons.
    assert.equal(await page.accessibleName("dialog"), DIALOG_CAPTION);
    assert.equal(await page.accessibleName("#error-alert"), DIALOG_CAPTION);
    assert.equal(await page.role("#error-alert"), "alertdialog");
    assert.ok(await page.js(() => ["#error-message", "#error-ok", "#error-abort"]
      .every((s) => document.getElementById("error-alert").contains(document.querySelector(s)))));
    // Modal: the rest of the page is inert while the dialog is open.
    assert.ok(await page.js(() => [...document.body.children].every((e) => e.matches("dialog") || e.inert)));
    assert.deepEqual(await page.messageLines(), [firstLine, ...FIXED_LINES]);
    // The English texts in the German page, marked so that a voice reads them as English.
    assert.deepEqual(await page.js(() => ["#error-message", "#error-ok", "#error-abort", "#error-icon"]
      .map((s) => document.querySelector(s).closest("[lang]").lang)), ["en", "en", "en", "en"]);
    assert.equal(await page.accessibleName("#error-ok"), "OK");
    assert.equal(await page.accessibleName("#error-abort"), "Abort");
    assert.deepEqual(await page.js(() => [...document.querySelectorAll("dialog button")].map((b) => b.id)),
      ["error-ok", "error-abort"]);
    assert.ok(await page.js(() => document.getElementById("error-ok").getBoundingClientRect().x
      < document.getElementById("error-abort").getBoundingClientRect().x));
    assert.equal(await page.focused(), "OK", "OK is the default button");
    assert.equal(await page.js(() => document.querySelector("dialog img").alt), "Error");
  }

  it("reports each failure, and every way back returns to the page", async (t) => {
    const { page } = fixture;
    for (const [number, [name, entries, firstLine, leave]] of FAILURES.entries()) {
      await t.test(name, async () => {
        await page.enter(...entries);
        await page.overwriteResults("alt");
        await page.recordAnnouncements();
        await page.pressSolve();
        await page.waitForDialog();
        if (number === 0) await page.screenshot("page-1280-error-dialog.png");
        try {
          await assertDialogAsRead(page, firstLine);
          assert.equal(await page.js(() => document.querySelectorAll("b, img:not([alt=Error])").length), 0);
        } finally {
          await leave(page);
          await page.waitForDialogToClose();
        }
        assert.equal(await page.js(() => document.querySelectorAll("[inert]").length), 0, "the page is live again");
        assert.deepEqual(await page.texts(RESULT_FIELDS), allDashes);
        assert.deepEqual(await page.texts(ENTRY_FIELDS), entriesOf(entries));
        assert.equal(await page.focused(), "Berechnen");
        assert.deepEqual(await page.announcements(), [], "an error is announced by the dialog alone");
      });
    }
    // The page works on: the corrected equation solves at once.
    await page.enter("1", "-3", "2");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "2,00", x2: "1,00" }));
  });

  it("takes no input while the dialog is open", async () => {
    const { page } = fixture;
    await page.enter("abc", "0", "0");
    await page.pressSolve();
    await page.waitForDialog();
    // A click on A or on Berechnen behind the dialog reaches neither.
    for (const name of ["Koeffizient A", "Berechnen"]) {
      const { x, y } = await page.js((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      }, FIELD_IDS[name]);
      await page.tab.mouse.click(x, y);
      assert.ok(await page.js(() => document.querySelector("dialog").contains(document.activeElement)), name);
    }
    // Tab goes through the dialog's buttons and never into the page behind it.
    for (let i = 0; i < 4; ++i) {
      await page.press("Tab");
      assert.ok(!await page.js(() => document.querySelector("main").contains(document.activeElement)));
    }
    await escape(page);
    await page.waitForDialogToClose();
    assert.deepEqual(await page.texts(ENTRY_FIELDS), entriesOf(["abc", "0", "0"]));
    assert.deepEqual(await page.texts(RESULT_FIELDS), allDashes);
  });

  // Control characters made visible, a right-to-left entry isolated so that
  // the sentence reads left to right, a long entry shortened in its middle:
  // the first lines of the table of what the user reads, for the entries a
  // text field can hold (it drops line breaks).
  it("shows typed entries in the message as the desktop does", async (t) => {
    const { page } = fixture;
    const rows = new Map([...userTexts("entry", 2), ...userTexts("long_entry", 2)]);
    for (const name of ["tab", "escape and delete", "Hebrew", "a right-to-left override", "shortened in its middle",
      "counted in characters, not bytes", "not isolated where the right-to-left part is cut away"]) {
      const [entry, firstLine] = rows.get(name);
      await t.test(name, async () => {
        await page.enter(entry, "0", "0");
        await page.pressSolve();
        await page.waitForDialog();
        try {
          // The text the page holds: firefox's rendered text leaves out the
          // isolates and overrides, which show nothing themselves.
          const text = await page.js(() => document.getElementById("error-message").textContent);
          assert.deepEqual(text.split("\n"), [firstLine, ...FIXED_LINES]);
        } finally {
          await pressOk(page);
          await page.waitForDialogToClose();
        }
      });
    }
  });

  it("starts the page anew on Abort", async () => {
    const { page } = fixture;
    await page.enter("abc", "2", "3");
    await page.pressSolve();
    await page.waitForDialog();
    await page.js(() => { window.beforeAbort = true; });
    await page.tab.click("#error-abort");
    await waitUntil(() => page.js(() => window.beforeAbort === undefined), STEP_DEADLINE, "new load of the page", page);
    await page.waitUntilReady();
    assert.deepEqual(await page.texts(ENTRY_FIELDS), entriesOf(["0", "0", "0"]));
    assert.deepEqual(await page.texts(RESULT_FIELDS), results({ x1: "0", x2: "0", x12: "0", x: "0" }));
    assert.equal(await page.dialogOpen(), false);
  });
});
