// SPDX-License-Identifier: MIT
// Until the core is ready the page says so and "Berechnen" starts no solve;
// a core that cannot load ends in a German alert that says the page cannot
// compute and what to try, never in an engine's English words; a service
// worker that cannot register leaves the page computing.

import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";

import { Page, SiteServer, launchBrowser, results, waitUntil, START_DEADLINE } from "../harness/page.mjs";

const LOADING = "Der Rechenkern wird geladen …";
const NOT_LOADED = "Diese Seite kann nicht rechnen: Ihr Rechenkern ließ sich nicht laden. "
  + "Bitte laden Sie die Seite neu; hilft das nicht, versuchen Sie es später noch einmal.";
const NO_WEBASSEMBLY = "Diese Seite kann nicht rechnen: Ihr Browser führt kein WebAssembly aus, oder es ist "
  + "abgeschaltet. Bitte schalten Sie WebAssembly ein oder öffnen Sie die Seite in einem anderen Browser.";
// What the engine says, which must not reach the page's text.
const ENGINE_WORDS = /undefined|Aborted|WebAssembly is|RuntimeError|CompileError|TypeError|Error:/;

const START_RESULTS = results({ x1: "0", x2: "0", x12: "0", x: "0" });

// What the page shows about its core, and whether a press may start a solve.
function coreState() {
  const text = (id) => document.getElementById(id).textContent;
  return {
    loading: text("core-loading"), failed: text("core-failed"),
    failedRole: document.getElementById("core-failed").getAttribute("role"),
    buttonDisabled: document.getElementById("b_berechnen").getAttribute("aria-disabled"),
    visibleText: document.body.innerText,
  };
}

describe("loading the core", () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(() => browser?.close());

  // Each case on a server of its own: another origin, so no case finds what
  // the service worker kept for another.
  async function openOn(server, { beforeScripts } = {}) {
    const page = await Page.open(browser, null);
    if (beforeScripts) await page.tab.evaluateOnNewDocument(beforeScripts);
    await page.goto(server.url, { ready: false });
    return page;
  }

  it("says so while the core loads, and a press waits for it", async (t) => {
    const server = await new SiteServer().start();
    t.after(() => server.stop());
    let release;
    server.replies["/pzelvo_core.wasm"] = { after: new Promise((resolve) => { release = resolve; }) };
    const page = await openOn(server);
    t.after(() => page.tab.close());
    const state = await page.js(coreState);
    assert.equal(state.loading, LOADING);
    assert.ok(state.visibleText.includes(LOADING), "the loading text shows");
    assert.equal(state.buttonDisabled, "true");
    await page.enter("1", "-3", "2");
    await page.tab.click("#b_berechnen");
    assert.deepEqual(await page.texts(Object.keys(START_RESULTS)), START_RESULTS, "a press before the core solved");
    release();
    await waitUntil(async () => (await page.js(coreState)).buttonDisabled === null, START_DEADLINE, "ready core", page);
    const ready = await page.js(coreState);
    assert.equal(ready.loading, "");
    assert.equal(ready.failed, "");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "2,00", x2: "1,00" }));
  });

  // What the server or the browser does to the core, and the alert's text.
  const FAILURES = [
    ["the .wasm missing", { "/pzelvo_core.wasm": { status: 404, body: "not found" } }, null, NOT_LOADED],
    ["the .wasm broken", { "/pzelvo_core.wasm": { body: Buffer.from("\0asm half an upload") } }, null, NOT_LOADED],
    ["the core's script failing", { "/core.js": { body: "throw new Error('half an upload');" } }, null,
      NOT_LOADED],
    ["the core's script missing", { "/core.js": { status: 404, body: "not found" } }, null, NOT_LOADED],
    // As where the browser's settings switch WebAssembly off.
    ["WebAssembly unavailable", {}, "delete globalThis.WebAssembly;", NO_WEBASSEMBLY],
  ];

  it("says in an alert that it cannot compute, and what to try", async (t) => {
    for (const [name, replies, beforeScripts, expected] of FAILURES) {
      await t.test(name, async (tt) => {
        const server = await new SiteServer().start();
        tt.after(() => server.stop());
        Object.assign(server.replies, replies);
        const page = await openOn(server, { beforeScripts });
        tt.after(() => page.tab.close());
        await waitUntil(async () => (await page.js(coreState)).failed !== "", START_DEADLINE,
          async () => `alert (page: ${JSON.stringify(await page.js(coreState))})`, page);
        const state = await page.js(coreState);
        assert.equal(state.failed, expected);
        assert.equal(state.failedRole, "alert");
        assert.equal(state.loading, "");
        assert.equal(state.buttonDisabled, "true");
        assert.doesNotMatch(state.visibleText, ENGINE_WORDS);
        await page.screenshot(`page-core-failed-${name.replace(/\W+/g, "-")}.png`);
        // A press does nothing: no dialog, no changed field.
        await page.enter("1", "-3", "2");
        await page.tab.click("#b_berechnen");
        assert.equal(await page.dialogOpen(), false);
        assert.deepEqual(await page.texts(Object.keys(START_RESULTS)), START_RESULTS);
        assert.deepEqual(await page.pageErrors(), []);
      });
    }
  });

  it("computes where its service worker cannot register", async (t) => {
    const server = await new SiteServer().start();
    t.after(() => server.stop());
    server.replies["/sw.js"] = { status: 404, body: "not found" };
    const page = await openOn(server);
    t.after(() => page.tab.close());
    await page.waitUntilReady();
    await page.pressSolve();
    await page.waitForResults(results({ remark: "unendlich viele Lösungen" }));
    await waitUntil(() => server.requests.some(([p]) => p === "/sw.js"), START_DEADLINE, "request for sw.js", page);
    assert.deepEqual(await page.pageErrors(), []);
    assert.equal(await page.js(() => navigator.serviceWorker.controller), null);
  });
});
