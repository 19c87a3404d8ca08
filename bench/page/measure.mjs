// SPDX-License-Identifier: MIT
// Measures the page against named baselines, in one run, in headless
// chromium and in headless firefox-esr (one run each):
//
// 1. what a first visit transfers: every file the browser and the service
//    worker fetch until the page has solved once and the worker holds its
//    files, each counted at its gzip-compressed size (gzip's level 6);
// 2. navigation to the first solve, a first visit with a fresh profile:
//    the page against a plain HTML form with the same fields whose script
//    solves in JavaScript's doubles (no WebAssembly). Both sides include the
//    fetch of every file from a server on 127.0.0.1, parsing, and the press
//    until the answer is in the field; the page's side also the core's
//    download, compile and instantiation (target: within 2 times);
// 3. the binding's solve: core.js's solve in the page (texts into the
//    module, the core's Solve and the outcome, texts back to JavaScript)
//    against the native Solve timed by solve_timer (the same texts read,
//    solved and written by the core, and the outcome composed, in C++), over
//    the same fixed-seed typed equations (target: within 3 times). Beside it
//    the floor of that ratio: the same timer's C++ built for WebAssembly and
//    run under node (V8, chromium's engine; no page, no JavaScript between the
//    solves), what the core's own work costs in WebAssembly;
// 4. a press to its painted results: in the page from the click on
//    "Berechnen" to the first frame after the fields hold the answer (the
//    handler, the solve, the fields' fitting, the picture, style, layout and
//    paint), against the same in the desktop window (the click, the handler,
//    the solve, the fields' update and their paint flushed to the X server;
//    bench/press_to_paint_probe.cpp), the median of PRESSES presses each.
//    The browser paints a frame as soon as it has one, as the window on the
//    X server does, rather than at the screen's refresh (target: within 2
//    times). Beside it the floor of that ratio: the same presses in the same
//    browser on least_page.html, whose press only writes x1's text.
//
// Usage (bench/run-page builds the timers and runs the desktop's presses):
//   node measure.mjs SITE_DIR SOLVE_TIMER SOLVE_TIMER_JS PRESSES DESKTOP_PRESS_MILLISECONDS
// where SOLVE_TIMER_JS is the solve timer built for WebAssembly under node.
// Exits with 1 when the first visit transfers 100 kB or more, or a ratio
// misses its target.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

import { Page, SiteServer, START_DEADLINE, launchBrowser, waitUntil } from "../../tests/harness/page.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const KILOBYTE = 1000;
const TRANSFER_AIM = 100 * KILOBYTE;
const FIRST_SOLVE_TARGET = 2;
const SOLVE_TARGET = 3;
const PRESS_TARGET = 2;

// A press of Berechnen as soon as the button is there and the core ready
// (the plain form is ready at once), and the moment its answer shows,
// against the navigation's start.
const FIRST_SOLVE = `
document.addEventListener("DOMContentLoaded", () => {
  const button = document.getElementById("b_berechnen");
  const answered = () => document.getElementById("ebemerkungen").value === "unendlich viele Lösungen";
  const check = () => {
    if (answered()) {
      window.firstSolve = performance.now();
    } else {
      if (!button.hasAttribute("aria-disabled")) button.click();
      setTimeout(check, 0);
    }
  };
  check();
});`;

// Times the core's solve over the equations as solve_timer times the native
// one: rounds of at least 200 ms, the median of five, nanoseconds per solve.
async function pageSolves(equations) {
  const { loadCore } = await import(new URL("core.js", location.href).href);
  const core = await loadCore();
  const settings = { decimal: ",", thousands: "." };
  const solveAll = (repeats) => {
    let written = 0;
    for (let r = 0; r < repeats; ++r) {
      for (const [a, b, c] of equations) {
        const solution = core.solve(a, b, c, settings);
        if (solution.error !== null) throw new Error(`${a}; ${b}; ${c}: ${solution.error.message}`);
        for (const text of solution.fields) written += text.length;
      }
    }
    return written;
  };
  let repeats = 1;
  for (let start = performance.now(); ; start = performance.now(), repeats *= 2) {
    solveAll(repeats);
    if (performance.now() - start >= 200) break;
  }
  const expected = solveAll(1) * repeats;
  const perSolve = [];
  for (let round = 0; round < 5; ++round) {
    const start = performance.now();
    const written = solveAll(repeats);
    const elapsed = performance.now() - start;
    if (written !== expected) throw new Error(`a round wrote ${written} characters, not ${expected}`);
    perSolve.push((elapsed * 1e6) / (repeats * equations.length));
  }
  return perSolve.sort((x, y) => x - y)[2];
}

// Presses Berechnen `count` times, alternating two equations so that every
// press changes the fields, and gives the median milliseconds from the click
// to the frame after the one that shows the answer: a requestAnimationFrame
// callback runs before a frame is painted, a message posted from it runs
// after that frame.
async function pressesToPaint(count) {
  const byId = (id) => document.getElementById(id);
  const nextPaint = () => new Promise((resolve) => requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  }));
  const times = [];
  for (let i = 0; i < count; ++i) {
    const [a, b, c, x1] = i % 2 === 0 ? ["1", "-1000000", "10000", "1.000.000,00"] : ["1", "-3", "2", "2,00"];
    byId("eA").value = a;
    byId("eB").value = b;
    byId("eC").value = c;
    await nextPaint();
    const start = performance.now();
    byId("b_berechnen").click();
    await nextPaint();
    times.push(performance.now() - start);
    if (byId("ex1").value !== x1) throw new Error(`x1 shows ${byId("ex1").value}, not ${x1}`);
  }
  return times.sort((p, q) => p - q)[Math.floor(count / 2)];
}

// Typed equations as a German user types them, the same for the same seed
// (a small linear congruential generator).
function equations(count = 1000, seed = 22) {
  let state = seed;
  const random = () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return state / 2147483648;
  };
  const integer = (low, high) => low + Math.floor(random() * (high - low + 1));
  const typed = () => {
    const kind = random();
    const sign = random() < 0.35 ? "-" : "";
    if (kind < 0.5) return sign + integer(1, 50);
    if (kind < 0.8) return `${sign}${integer(0, 99)},${String(integer(1, 99)).padStart(2, "0")}`;
    if (kind < 0.9) return sign + [1000, 2500, 10000, 1000000][integer(0, 3)];
    return `${sign}${integer(1, 9)}e${integer(-3, 3)}`;
  };
  return Array.from({ length: count }, () => [random() < 0.05 ? "0" : typed(), typed(), typed()]);
}

const kindOf = (file) => ({ ".html": "HTML", ".css": "CSS", ".js": "JS", ".wasm": "wasm" })[path.extname(file)]
  ?? "other";

// Opens the folder's index.html once in a fresh browser and waits for its
// first solve and, where it has one, for its service worker to be active;
// gives the milliseconds from navigation to the solve and the requests.
async function firstVisit(browserName, directory, hasWorker) {
  const server = await new SiteServer(directory).start();
  const browser = await launchBrowser({ browserName });
  try {
    const page = await Page.open(browser, null);
    await page.tab.evaluateOnNewDocument(FIRST_SOLVE);
    await page.tab.goto(server.url);
    const milliseconds = await waitUntil(() => page.js(() => window.firstSolve), START_DEADLINE, "first solve");
    if (hasWorker) {
      await waitUntil(() => page.js(async () => (await navigator.serviceWorker.getRegistration())?.active?.state
        === "activated"), START_DEADLINE, "service worker holding the page's files");
    }
    return { milliseconds, requests: [...server.requests] };
  } finally {
    await browser.close();
    await server.stop();
  }
}

function transferred(directory, requests) {
  const totals = {};
  for (const [urlPath, status] of requests) {
    if (status !== 200) continue;
    const name = urlPath.replace(/^\//, "") || "index.html";
    const size = zlib.gzipSync(fs.readFileSync(path.join(directory, name)), { level: 6 }).length;
    totals[kindOf(name)] = (totals[kindOf(name)] ?? 0) + size;
  }
  return totals;
}

async function inThePage(browserName, site, work, ...args) {
  const server = await new SiteServer(site).start();
  const browser = await launchBrowser({ browserName, unpaced: true });
  try {
    const page = await Page.open(browser, server.url);
    page.tab.setDefaultTimeout(300_000);
    return await page.js(work, ...args);
  } finally {
    await browser.close();
    await server.stop();
  }
}

// Nanoseconds per solve of the equations as the solve timer `command` gives them.
function timedSolveNanoseconds(command, args, cases) {
  const input = cases.map((c) => `${c.join("\t")}\n`).join("");
  return Number(execFileSync(command, args, { input, encoding: "utf8" }));
}

async function main([site, solveTimer, solveTimerJs, presses, desktopPress]) {
  const pressCount = Number(presses);
  const desktopMs = Number(desktopPress);
  const plain = fs.mkdtempSync(path.join(os.tmpdir(), "pzelvo-plain-form-"));
  // The plain form is written from the window's form file beside the site.
  fs.copyFileSync(path.join(site, "..", "plain_form", "index.html"), path.join(plain, "index.html"));
  fs.copyFileSync(path.join(HERE, "plain_form.js"), path.join(plain, "plain_form.js"));
  fs.copyFileSync(path.join(site, "style.css"), path.join(plain, "style.css"));
  const least = fs.mkdtempSync(path.join(os.tmpdir(), "pzelvo-least-page-"));
  fs.copyFileSync(path.join(HERE, "least_page.html"), path.join(least, "index.html"));
  const cases = equations();
  const nativeNs = timedSolveNanoseconds(solveTimer, [], cases);
  const wasmNs = timedSolveNanoseconds(process.execPath, [solveTimerJs], cases);
  let withinTargets = true;
  try {
    for (const browserName of ["chromium", "firefox"]) {
      const visit = await firstVisit(browserName, site, true);
      const plainVisit = await firstVisit(browserName, plain, false);
      const pageNs = await inThePage(browserName, site, pageSolves, cases);
      const pressMs = await inThePage(browserName, site, pressesToPaint, pressCount);
      const leastPressMs = await inThePage(browserName, least, pressesToPaint, pressCount);

      const totals = transferred(site, visit.requests);
      const counted = ["HTML", "CSS", "JS", "wasm"].reduce((sum, kind) => sum + (totals[kind] ?? 0), 0);
      const firstRatio = visit.milliseconds / plainVisit.milliseconds;
      const solveRatio = pageNs / nativeNs;
      const pressRatio = pressMs / desktopMs;
      withinTargets &&= counted < TRANSFER_AIM && firstRatio <= FIRST_SOLVE_TARGET && solveRatio <= SOLVE_TARGET
        && pressRatio <= PRESS_TARGET;
      console.log(`${browserName}:`);
      console.log(`  first visit, gzip-compressed: ${["HTML", "CSS", "JS", "wasm", "other"]
        .map((kind) => `${kind} ${totals[kind] ?? 0}`).join(", ")} bytes; HTML, CSS, JS and wasm ${counted} bytes `
        + `(${(counted / KILOBYTE).toFixed(1)} kB; aim: under ${TRANSFER_AIM / KILOBYTE} kB)`);
      console.log(`  navigation to the first solve: page ${visit.milliseconds.toFixed(0)} ms, plain form `
        + `${plainVisit.milliseconds.toFixed(0)} ms, ratio ${firstRatio.toFixed(2)} (target ${FIRST_SOLVE_TARGET})`);
      console.log(`  solve over ${cases.length} typed equations: binding ${pageNs.toFixed(0)} ns, native `
        + `${nativeNs.toFixed(0)} ns, ratio ${solveRatio.toFixed(2)} (target ${SOLVE_TARGET}); the core's own `
        + `solve in WebAssembly (node's V8, no page, no glue) ${wasmNs.toFixed(0)} ns, `
        + `${(wasmNs / nativeNs).toFixed(2)} times native`);
      console.log(`  press to painted results (median of ${pressCount}): page ${pressMs.toFixed(2)} ms, desktop `
        + `${desktopMs.toFixed(2)} ms, ratio ${pressRatio.toFixed(2)} (target ${PRESS_TARGET}); a page whose `
        + `press only writes one field ${leastPressMs.toFixed(2)} ms, ${(leastPressMs / desktopMs).toFixed(2)} `
        + `times the desktop`);
    }
  } finally {
    fs.rmSync(plain, { recursive: true, force: true });
    fs.rmSync(least, { recursive: true, force: true });
  }
  return withinTargets ? 0 : 1;
}

process.exitCode = await main(process.argv.slice(2));
