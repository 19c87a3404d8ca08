// SPDX-License-Identifier: MIT
// A new build reaches the page whole: one build is deployed and visited, a
// second is deployed, and every later visit, online and offline, runs the
// files of one build only, the second once its worker has taken over. A
// file that is not the build's fails the new worker's install, the previous
// build serves on, and the install succeeds once the file is right. A host
// that redirects /index.html to / does not break the page offline.

import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, it } from "node:test";

import { Page, SITE_DIR, STEP_DEADLINE, SiteServer, launchBrowser, results, waitUntil } from "../harness/page.mjs";

const sha256 = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");

// The built site copied to a folder and stamped as build `number`: each
// script records its name and number when it runs, the style sheet sets a
// property, the page a comment and the .wasm a custom section; the service
// worker's list of hashes and its version follow.
function stampedBuild(number, root) {
  const dir = path.join(root, `build-${number}`);
  fs.cpSync(SITE_DIR, dir, { recursive: true });
  const append = (file, text) => fs.appendFileSync(path.join(dir, file), text);
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith(".js") && f !== "sw.js")) {
    append(file, `\n;(globalThis.pzelvoBuilds ??= []).push("${file}@${number}");\n`);
  }
  append("style.css", `\n:root { --pzelvo-build: "${number}"; }\n`);
  append("index.html", `<!-- build ${number} -->\n`);
  const name = Buffer.from("pzelvo-build");
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(String(number))]);
  append("pzelvo_core.wasm", Buffer.concat([Buffer.from([0, payload.length]), payload]));
  rehash(dir);
  return dir;
}

// Writes the worker's hashes anew from the files in `dir`, and a new version.
function rehash(dir) {
  const worker = path.join(dir, "sw.js");
  let text = fs.readFileSync(worker, "utf8");
  text = text.replace(/^ {2}"([^"]+)": "[0-9a-f]{64}"/gm,
    (_, file) => `  "${file}": "${sha256(fs.readFileSync(path.join(dir, file)))}"`);
  text = text.replace(/(const CACHE = `pzelvo \$\{self\.registration\.scope\} )[^`]*`/,
    (_, start) => `${start}${sha256(text).slice(0, 16)}\``);
  fs.writeFileSync(worker, text);
}

// Records, from before the page's first script, the build stamped into every
// WebAssembly module the page compiles.
const RECORD_WASM_BUILDS = `
for (const name of ["instantiate", "instantiateStreaming"]) {
  const original = WebAssembly[name];
  WebAssembly[name] = async (...args) => {
    const result = await original.apply(WebAssembly, args);
    const module = result.module ?? (result instanceof WebAssembly.Module ? result : null);
    for (const section of module ? WebAssembly.Module.customSections(module, "pzelvo-build") : []) {
      (globalThis.pzelvoBuilds ??= []).push("pzelvo_core.wasm@" + new TextDecoder().decode(section));
    }
    return result;
  };
}`;

// The builds of every file the page runs: its scripts, its style sheet, its
// markup and its .wasm, once the core has loaded.
async function buildsRun(page) {
  await page.waitUntilReady();
  return page.js(() => {
    const html = new XMLSerializer().serializeToString(document);
    const css = getComputedStyle(document.documentElement).getPropertyValue("--pzelvo-build").trim();
    return [...(globalThis.pzelvoBuilds ?? []), `style.css@${css.replaceAll('"', "")}`,
      `index.html@${/<!-- build (\d) -->/.exec(html)?.[1]}`].sort();
  });
}

const RUN_FILES = ["core.js", "index.html", "main.js", "pzelvo_core.wasm", "style.css"];
const whole = (number) => RUN_FILES.map((file) => `${file}@${number}`).sort();

describe("updates", () => {
  let root;
  let browser;
  let server;
  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), "pzelvo-builds-"));
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.stop();
    fs.rmSync(root, { recursive: true, force: true });
  });

  async function visit() {
    const page = await Page.open(browser, null);
    await page.tab.evaluateOnNewDocument(RECORD_WASM_BUILDS);
    await page.goto(server.url, { ready: false });
    return page;
  }

  // How the install of the build the server now holds ends: "installed"
  // (its worker waits) or "redundant" (it failed). Follows an install that
  // a visit has started, or asks for one as a later visit does.
  function installOfUpdate(page) {
    return page.js(async (deadline) => {
      const registration = await navigator.serviceWorker.getRegistration();
      const ending = (worker) => new Promise((resolve) => {
        const check = () => {
          if (worker.state === "installed" || worker.state === "redundant") resolve(worker.state);
        };
        worker.addEventListener("statechange", check);
        check();
      });
      if (registration.waiting) return "installed";
      if (registration.installing) return ending(registration.installing);
      const ended = new Promise((resolve) => {
        setTimeout(() => resolve("no new worker"), deadline);
        registration.addEventListener("updatefound", () => ending(registration.installing).then(resolve),
          { once: true });
      });
      await registration.update().catch(() => {});
      return ended;
    }, STEP_DEADLINE);
  }

  // Ends every visit; the browser's first, blank tab stays, or firefox would end.
  async function closeEveryTab() {
    for (const tab of (await browser.pages()).slice(1)) await tab.close();
  }

  it("runs one build whole at every visit, the second once deployed, online and offline", async () => {
    const first = stampedBuild(1, root);
    const second = stampedBuild(2, root);
    server = await new SiteServer(first).start();

    let page = await visit();
    assert.deepEqual(await buildsRun(page), whole(1));
    await waitUntil(() => page.js(async () => (await navigator.serviceWorker.getRegistration())?.active?.state
      === "activated"), STEP_DEADLINE, "active service worker", page);
    await closeEveryTab();

    // The second build, with one file that is not its own: its worker fails
    // to install and the first build serves on, whole.
    server.directory = second;
    server.replies["/core.js"] = { body: fs.readFileSync(path.join(first, "core.js")) };
    page = await visit();
    assert.deepEqual(await buildsRun(page), whole(1));
    assert.equal(await installOfUpdate(page), "redundant");
    await closeEveryTab();
    page = await visit();
    assert.deepEqual(await buildsRun(page), whole(1));

    // The file right: the install succeeds; the worker waits while a page
    // runs the first build, then takes over.
    delete server.replies["/core.js"];
    // (An install this visit started may still fetch the wrong file and fail.)
    await waitUntil(async () => await installOfUpdate(page) === "installed", STEP_DEADLINE * 3,
      "install of the second build", page);
    assert.deepEqual(await buildsRun(page), whole(1));
    await closeEveryTab();
    page = await visit();
    assert.deepEqual(await buildsRun(page), whole(2));
    await page.pressSolve();
    await page.waitForResults(results({ remark: "unendlich viele Lösungen" }));
    // Another address in the page's folder is the server's to answer.
    await page.goto(new URL("x/y", server.url).href, { ready: false });
    assert.ok(server.requests.some(([file, status]) => file === "/x/y" && status === 404));

    // Offline: the second build, whole, from the worker's cache.
    await server.stop();
    await closeEveryTab();
    page = await visit();
    assert.deepEqual(await buildsRun(page), whole(2));
    await page.enter("1", "-3", "2");
    await page.pressSolve();
    await page.waitForResults(results({ x1: "2,00", x2: "1,00" }));
  });

  it("opens offline where the host redirects /index.html to /", async () => {
    // A test before that failed may have left its server listening, which
    // would keep node running after the last test.
    await server?.stop();
    server = await new SiteServer(stampedBuild(3, root)).start();
    server.redirects["/index.html"] = "/";
    let page = await visit();
    await waitUntil(() => page.js(async () => (await navigator.serviceWorker.getRegistration())?.active?.state
      === "activated"), STEP_DEADLINE, "active service worker", page);
    assert.ok(server.requests.some(([file, status]) => file === "/index.html" && status === 301));
    await server.stop();
    for (const address of ["", "index.html"]) {
      await closeEveryTab();
      page = await visit();
      if (address) await page.goto(new URL(address, server.url).href, { ready: false });
      assert.deepEqual(await buildsRun(page), whole(3));
    }
  });
});
