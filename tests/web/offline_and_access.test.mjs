// SPDX-License-Identifier: MIT
// After the first visit the page opens and solves with the network cut, and
// chromium offers to install it; on a 360 pixel wide screen nothing needs
// sideways scrolling or is cut; axe-core finds no accessibility violation;
// the Content-Security-Policy refuses nothing the page needs.

import assert from "node:assert/strict";
import { describe, it } from "node:test";

import { BROWSER, ENTRY_FIELDS, RESULT_FIELDS, SOLVE_BUTTON, STEP_DEADLINE, pageFixture, results, waitUntil }
  from "../harness/page.mjs";

async function waitForServiceWorker(page) {
  await waitUntil(() => page.js(async () => (await navigator.serviceWorker.getRegistration())?.active?.state
    === "activated"), STEP_DEADLINE, "active service worker", page);
}

describe("offline", () => {
  const fixture = pageFixture();

  // Only chromium installs a page as an application; firefox has no such offer.
  if (BROWSER === "chromium") {
    it("is offered for installation", async () => {
      const { page } = fixture;
      await waitForServiceWorker(page);
      const session = await page.tab.createCDPSession();
      // Chromium judges the icons once it has fetched them.
      await waitUntil(async () => (await session.send("Page.getInstallabilityErrors")).installabilityErrors.length === 0,
        STEP_DEADLINE, async () => `offer (${JSON.stringify(await session.send("Page.getInstallabilityErrors"))})`, page);
      const manifest = await session.send("Page.getAppManifest");
      assert.deepEqual(manifest.errors, []);
      assert.match(manifest.data, /"name": "Quadratische Gleichungen"/);
    });
  }

  // Last: it cuts the network for the rest of the group.
  it("solves after a reload with the network cut", async () => {
    const { page, server } = fixture;
    await waitForServiceWorker(page);
    await server.stop();
    await assert.rejects(fetch(server.url, { signal: AbortSignal.timeout(STEP_DEADLINE) }));
    await page.reload();
    await page.enter("1", "-1000000", "10000");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "1.000.000,00", x2: "0,01" }));
  });
});

// The outer edges of every visible control and caption, and how far the page
// and each of them scrolls sideways.
function layout() {
  const boxes = [...document.querySelectorAll("main > *:not(.outcome), main input")]
    .filter((e) => getComputedStyle(e).display !== "contents")
    .map((e) => {
      const r = e.getBoundingClientRect();
      return { id: e.id, left: r.left, right: r.right, clipped: e.tagName !== "INPUT" && e.scrollWidth > e.clientWidth };
    });
  return { viewportWidth: document.documentElement.clientWidth, pageWidth: document.documentElement.scrollWidth, boxes };
}

describe("narrow screen", () => {
  const fixture = pageFixture();

  it("reflows at 360 pixels without sideways scrolling", async (t) => {
    const { page } = fixture;
    await page.viewport(360, 740);
    t.after(() => page.viewport(1280, 800));
    await page.enter("1", "-1000000", "10000");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "1.000.000,00", x2: "0,01" }));
    const { viewportWidth, pageWidth, boxes } = await page.js(layout);
    assert.equal(viewportWidth, 360);
    assert.ok(pageWidth <= 360, "the page scrolls sideways");
    for (const box of boxes) {
      assert.ok(box.left >= 0 && box.right <= 360, `${box.id} reaches past the screen`);
      assert.ok(!box.clipped, `${box.id}'s text is cut`);
    }
    // Every result shows whole.
    for (const name of RESULT_FIELDS) {
      assert.ok(await page.js((s) => document.querySelector(s).scrollWidth <= document.querySelector(s).clientWidth,
        await page.control(name)), name);
    }
    // The visual order top to bottom: entries, then the results, then the button.
    const tops = [];
    for (const name of [ENTRY_FIELDS[0], "x1", "x2", "x1/2", "x", "Bemerkungen", SOLVE_BUTTON]) {
      tops.push(await page.js((s) => document.querySelector(s).getBoundingClientRect().y, await page.control(name)));
    }
    assert.deepEqual(tops, [...tops].sort((a, b) => a - b));
    await page.screenshot("page-360-solved.png");
    await page.enter(`1${"2".repeat(300)}x`, "0", "0");
    await page.pressSolve();
    await page.waitForDialog();
    const rect = await page.js(() => {
      const r = document.querySelector("dialog").getBoundingClientRect();
      return { left: r.left, right: r.right };
    });
    assert.ok(rect.left >= 0 && rect.right <= 360, JSON.stringify(rect));
    assert.ok(await page.js(() => document.documentElement.scrollWidth) <= 360);
    await page.screenshot("page-360-error-dialog.png");
  });
});

describe("accessibility", () => {
  const fixture = pageFixture();

  async function axeViolations(page) {
    await page.ensureAxe();
    return page.js(() => window.axe.run(document).then(
      (r) => r.violations.map((v) => [v.id, v.nodes.map((n) => n.target)]),
      (e) => [["axe failed", String(e)]]));
  }

  it("has no violation axe-core finds at start, after a solve and in the dialog", async () => {
    const { page } = fixture;
    assert.deepEqual(await axeViolations(page), [], "at start");
    await page.enter("1", "-3", "2");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "2,00", x2: "1,00" }));
    assert.deepEqual(await axeViolations(page), [], "after a solve");
    await page.enter("abc", "0", "0");
    await page.pressSolve();
    await page.waitForDialog();
    assert.deepEqual(await axeViolations(page), [], "with the error dialog open");
    await page.screenshot("page-1280-axe-dialog.png");
  });

  it("has a Content-Security-Policy that refuses nothing the page does", async () => {
    const { page } = fixture;
    page.consoleErrors.length = 0;
    await page.reload();
    const policy = await page.js(() => document.querySelector("meta[http-equiv=Content-Security-Policy]").content);
    assert.ok(policy.includes("script-src 'self' 'wasm-unsafe-eval';"), policy);
    assert.ok(!policy.includes("unsafe-inline"), policy);
    await page.enter("1", "2", "1");
    await page.pressSolve();
    await page.waitForResults(results({ x12: "-1,00" }));
    await page.enter("x", "0", "0");
    await page.pressSolve();
    await page.waitForDialog();
    assert.deepEqual(await page.policyViolations(), []);
    assert.deepEqual(await page.pageErrors(), []);
    assert.deepEqual(page.consoleErrors, []);
  });
});
