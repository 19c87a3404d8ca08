// SPDX-License-Identifier: MIT
// The built page as a user meets it: served on 127.0.0.1 by a server the test
// starts and stops, in Debian's chromium or firefox-esr, headless, driven by
// puppeteer-core (firefox through WebDriver BiDi). The same test module runs
// in both; PZELVO_BROWSER names the one (chromium or firefox).
//
// PZELVO_SITE_DIR names the built site, PZELVO_WEB_OUTPUT_DIR where
// screenshots go. tests/web/README.md says how a test module gets a page.

import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, beforeEach } from "node:test";
import puppeteer from "puppeteer-core";

import { fixedLines } from "../texts/user_texts.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));

export const BROWSER = process.env.PZELVO_BROWSER ?? "chromium";
export const SITE_DIR = process.env.PZELVO_SITE_DIR ?? "";
export const OUTPUT_DIR = path.join(process.env.PZELVO_WEB_OUTPUT_DIR ?? os.tmpdir(), BROWSER);
export const AXE_SCRIPT = path.join(HERE, "node_modules", "axe-core", "axe.min.js");

export const TITLE = "Quadratische Gleichungen";
export const DIALOG_CAPTION = "pzelvo";
export const ENTRY_FIELDS = ["Koeffizient A", "Koeffizient B", "Koeffizient C"];
export const RESULT_FIELDS = ["x1", "x2", "x1/2", "x", "Bemerkungen"];
export const SOLVE_BUTTON = "Berechnen";
export const FIXED_LINES = fixedLines();

export const GERMAN = "de-DE";
export const ENGLISH = "en-US";
export const SWISS = "de-CH";

export const START_DEADLINE = 60_000; // a browser's start and the core's first compile on a loaded machine
export const STEP_DEADLINE = 10_000; // one press, one dialog, one reload

// Every control's id by its accessible name.
export const FIELD_IDS = {
  "Koeffizient A": "eA", "Koeffizient B": "eB", "Koeffizient C": "eC", x1: "ex1", x2: "ex2", "x1/2": "ex12",
  x: "exlin", Bemerkungen: "ebemerkungen", [SOLVE_BUTTON]: "b_berechnen",
};

export function results({ x1 = "-", x2 = "-", x12 = "-", x = "-", remark = "-" } = {}) {
  return Object.fromEntries(RESULT_FIELDS.map((name, i) => [name, [x1, x2, x12, x, remark][i]]));
}

// -- the server ----------------------------------------------------------------

const CONTENT_TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".png": "image/png", ".json": "application/json",
};

// A folder over HTTP on 127.0.0.1, on a port of its own. `directory` may be
// changed while it serves (a new deploy); `redirects` maps a path to the path
// the server sends a 301 to; `replies` maps a path to what the server answers
// instead of the file: { status, body, after } (defaults 200, the file, at
// once; `after` is a promise the answer waits for). `requests` lists each
// request answered, as [path, status]; stop() cuts the network for the page.
export class SiteServer {
  constructor(directory = SITE_DIR) {
    this.directory = directory;
    this.redirects = {};
    this.replies = {};
    this.requests = [];
    this.server = http.createServer((request, response) => this.answer(request, response));
  }

  async start() {
    await new Promise((resolve) => this.server.listen(0, "127.0.0.1", resolve));
    this.url = `http://127.0.0.1:${this.server.address().port}/`;
    return this;
  }

  async answer(request, response) {
    const urlPath = decodeURIComponent(new URL(request.url, "http://host").pathname);
    const { status = 200, body, after } = this.replies[urlPath] ?? {};
    await after;
    const reply = (status, headers, body) => {
      this.requests.push([urlPath, status]);
      response.writeHead(status, headers);
      response.end(body);
    };
    if (urlPath in this.redirects) {
      return reply(301, { Location: this.redirects[urlPath] }, "");
    }
    let file = path.join(this.directory, path.normalize(urlPath));
    if (urlPath.endsWith("/")) file = path.join(file, "index.html");
    if (!file.startsWith(this.directory) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      return reply(404, { "Content-Type": "text/plain" }, "not found");
    }
    const type = CONTENT_TYPES[path.extname(file)] ?? "application/octet-stream";
    const content = body ?? fs.readFileSync(file);
    // As a static host does: a browser that holds these bytes hears 304.
    const tag = `"${crypto.createHash("sha256").update(content).digest("hex").slice(0, 32)}"`;
    if (status === 200 && request.headers["if-none-match"] === tag) {
      return reply(304, { ETag: tag }, "");
    }
    return reply(status, { "Content-Type": type, "Cache-Control": "no-cache", ETag: tag }, content);
  }

  async stop() {
    if (!this.server.listening) return;
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

// -- the browser ---------------------------------------------------------------

// Root needs --no-sandbox; the rest keeps chromium from reaching past the
// test's own server and from work of its own in the background.
const CHROMIUM_SWITCHES = ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync"];

// Firefox's own reaching out, switched off for the same reasons.
const FIREFOX_PREFERENCES = {
  "app.update.enabled": false, "browser.shell.checkDefaultBrowser": false, "datareporting.policy.dataSubmissionEnabled": false,
  "toolkit.telemetry.enabled": false, "network.captive-portal-service.enabled": false,
  "browser.safebrowsing.update.enabled": false, "extensions.update.enabled": false,
};

// One headless browser (chromium or firefox) with a fresh profile (and, for
// firefox, a fresh HOME, which it wants writable as root), its languages set
// at start. `language` is the browser's list of preferred languages, as a
// comma-separated text. An `unpaced` browser paints each frame as soon as it
// has one rather than at the screen's refresh, as a window on this harness's
// X server does: a benchmark's frames then time the work, not the wait.
export async function launchBrowser({ language = GERMAN, browserName = BROWSER, unpaced = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `pzelvo-${browserName}-`));
  const common = { headless: true, userDataDir: profile, protocolTimeout: START_DEADLINE * 2,
    timeout: START_DEADLINE * 2, defaultViewport: null };
  const options = browserName === "firefox"
    ? { ...common, browser: "firefox", protocol: "webDriverBiDi", executablePath: "/usr/bin/firefox-esr",
        env: { ...process.env, HOME: profile },
        extraPrefsFirefox: { ...FIREFOX_PREFERENCES, "intl.accept_languages": language,
          ...(unpaced ? { "layout.frame_rate": 0 } : {}) } }
    : { ...common, browser: "chrome", executablePath: "/usr/bin/chromium",
        args: [...CHROMIUM_SWITCHES, `--lang=${language.split(",")[0]}`, `--accept-lang=${language}`,
          ...(unpaced ? ["--disable-gpu-vsync", "--disable-frame-rate-limit"] : [])] };
  let browser;
  try {
    browser = await puppeteer.launch(options);
  } catch (error) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// -- waiting -------------------------------------------------------------------

// Waits until `condition` (maybe async) gives a true value and returns it, or
// fails naming `what` (a text, or a function that gives one then).
export async function waitUntil(condition, deadline, what, page) {
  const end = Date.now() + deadline;
  for (;;) {
    let value;
    try {
      value = await condition();
    } catch (error) {
      // A page that is navigating has no document to ask for a moment.
      if (!/context|Execution|navigat|detached|target/i.test(String(error?.message))) throw error;
    }
    if (value) return value;
    if (Date.now() > end) {
      let shot = "";
      if (page) shot = ` (screenshot: ${await page.screenshot("timed-out.png").catch(() => "none")})`;
      const description = typeof what === "function" ? await what() : what;
      throw new Error(`no ${description} within ${deadline / 1000} s${shot}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// -- the page ------------------------------------------------------------------

// Records, from before the page's first script, every script or resource
// that the Content-Security-Policy refused, and every error the page did not
// handle.
const RECORD_PROBLEMS = `
window.policyViolations = [];
window.pageErrors = [];
document.addEventListener("securitypolicyviolation",
  (e) => window.policyViolations.push(e.violatedDirective + " " + e.blockedURI));
window.addEventListener("error", (e) => window.pageErrors.push(String(e.message)));
window.addEventListener("unhandledrejection", (e) => window.pageErrors.push(String(e.reason)));
`;

// The page in a browser tab: its controls by accessible name, and waits.
export class Page {
  static async open(browser, url, { ready = true } = {}) {
    // A tab of its own: firefox's first tab never gets the focus, and
    // without it no field selects its text on Tab and no key acts on a button.
    const tab = await browser.newPage();
    const page = new Page(tab);
    await tab.evaluateOnNewDocument(RECORD_PROBLEMS);
    tab.setDefaultTimeout(START_DEADLINE);
    await page.viewport(1280, 800);
    tab.on("console", (message) => { if (message.type() === "error") page.consoleErrors.push(message.text()); });
    tab.on("pageerror", (error) => page.consoleErrors.push(String(error.message ?? error)));
    if (url) await page.goto(url, { ready });
    return page;
  }

  constructor(tab) {
    this.tab = tab;
    this.consoleErrors = [];
  }

  async goto(url, { ready = true } = {}) {
    await this.tab.goto(url, { waitUntil: "load", timeout: START_DEADLINE });
    if (ready) await this.waitUntilReady();
  }

  async reload() {
    await this.tab.reload({ waitUntil: "load", timeout: START_DEADLINE });
    await this.waitUntilReady();
  }

  // The page is ready when its title is there, the focus is in A and the
  // core has loaded.
  async waitUntilReady() {
    await waitUntil(async () => (await this.tab.title()) === TITLE && (await this.focused()) === "Koeffizient A"
      && await this.js(() => !document.getElementById("b_berechnen").hasAttribute("aria-disabled")),
    START_DEADLINE, "page ready with the focus in Koeffizient A", this);
  }

  js(script, ...args) {
    return this.tab.evaluate(script, ...args);
  }

  // Names and roles as assistive technology computes them, the same way in
  // both browsers: by axe-core's rules, loaded into the page on demand.
  async ensureAxe() {
    if (!await this.js(() => typeof window.axe !== "undefined")) {
      await this.js(fs.readFileSync(AXE_SCRIPT, "utf8"));
    }
  }

  async accessibleName(selector) {
    await this.ensureAxe();
    return this.js((s) => {
      const element = typeof s === "string" ? document.querySelector(s) : document.activeElement;
      if (element === null) return null;
      window.axe.setup(document);
      try {
        return window.axe.commons.text.accessibleText(element);
      } finally {
        window.axe.teardown();
      }
    }, selector ?? null);
  }

  async role(selector) {
    await this.ensureAxe();
    return this.js((s) => {
      window.axe.setup(document);
      try {
        return window.axe.commons.aria.getRole(document.querySelector(s));
      } finally {
        window.axe.teardown();
      }
    }, selector);
  }

  // The control's CSS selector, after checking its accessible name.
  async control(name) {
    const selector = `#${FIELD_IDS[name]}`;
    const found = await this.accessibleName(selector);
    if (found !== name) throw new Error(`the control ${selector} is named ${JSON.stringify(found)}, not ${name}`);
    return selector;
  }

  focused() {
    return this.accessibleName();
  }

  async texts(names) {
    const ids = names.map((name) => FIELD_IDS[name]);
    const values = await this.js((list) => list.map((id) => document.getElementById(id).value), ids);
    return Object.fromEntries(names.map((name, i) => [name, values[i]]));
  }

  // Sets the entries' texts as a screen reader sets a field's text; the
  // keyboard test types.
  async enter(a, b, c) {
    await this.js((texts) => ["eA", "eB", "eC"].forEach((id, i) => { document.getElementById(id).value = texts[i]; }),
      [a, b, c]);
  }

  // Puts a marker into every result field, so a wait sees the next press.
  async overwriteResults(text) {
    const ids = RESULT_FIELDS.map((name) => FIELD_IDS[name]);
    await this.js((list, marker) => list.forEach((id) => { document.getElementById(id).value = marker; }), ids, text);
  }

  async pressSolve() {
    await this.tab.click(await this.control(SOLVE_BUTTON));
  }

  async waitForResults(expected) {
    const names = Object.keys(expected);
    await waitUntil(async () => JSON.stringify(await this.texts(names)) === JSON.stringify(expected), STEP_DEADLINE,
      async () => `results ${JSON.stringify(expected)} (last seen ${JSON.stringify(await this.texts(names))})`, this);
  }

  // Every text a polite live region was given since recordAnnouncements, in
  // order, as [text, the region's number].
  announcements() {
    return this.js(() => window.announced);
  }

  async recordAnnouncements() {
    await this.js(() => {
      window.announcementObserver?.disconnect();
      window.announced = [];
      const regions = [...document.querySelectorAll("[role=status], [aria-live=polite]")];
      const observer = window.announcementObserver = new MutationObserver((mutations) => {
        for (const m of mutations) {
          const region = regions.find((r) => r.contains(m.target));
          // As a voice speaks it: no blank at either end, the no-break space included.
          const spoken = region.textContent.trim();
          if (spoken !== "") window.announced.push([spoken, regions.indexOf(region)]);
        }
      });
      for (const region of regions) observer.observe(region, { childList: true, characterData: true, subtree: true });
    });
  }

  // Waits until the texts announced are `expected`; returns them with their regions.
  async waitForAnnouncements(expected) {
    const texts = async () => JSON.stringify((await this.announcements()).map(([text]) => text));
    await waitUntil(async () => await texts() === JSON.stringify(expected), STEP_DEADLINE,
      async () => `announcements ${JSON.stringify(expected)} (heard ${await texts()})`, this);
    return this.announcements();
  }

  // -- the error dialog --------------------------------------------------------

  dialogOpen() {
    return this.js(() => document.querySelector("dialog").open);
  }

  async waitForDialog() {
    await waitUntil(() => this.dialogOpen(), STEP_DEADLINE, "error dialog", this);
  }

  async waitForDialogToClose() {
    await waitUntil(async () => !await this.dialogOpen(), STEP_DEADLINE, "closing of the error dialog", this);
  }

  async messageLines() {
    return (await this.js(() => document.querySelector("dialog p").innerText)).split("\n");
  }

  // -- keys and pictures ------------------------------------------------------

  // A key, with modifiers held; a character key gives its character even
  // with Alt held, as a keyboard does (access keys need it).
  async press(key, ...modifiers) {
    for (const modifier of modifiers) await this.tab.keyboard.down(modifier);
    await this.tab.keyboard.press(key, key.length === 1 ? { text: key } : {});
    for (const modifier of modifiers.reverse()) await this.tab.keyboard.up(modifier);
  }

  async type(text) {
    await this.tab.keyboard.type(text);
  }

  policyViolations() {
    return this.js(() => window.policyViolations);
  }

  pageErrors() {
    return this.js(() => window.pageErrors);
  }

  // Shows the page as on a screen of width × height CSS pixels.
  async viewport(width, height) {
    await this.tab.setViewport({ width, height });
  }

  async screenshot(name) {
    fs.mkdirSync(OUTPUT_DIR, { recursive: true });
    const file = path.join(OUTPUT_DIR, name);
    await this.tab.screenshot({ path: file });
    return file;
  }
}

// The usual fixture: one server and one browser for a group of tests, and
// the page opened anew before each. Call inside describe(); the returned
// object's `page`, `server` and `browser` are set by the time a test runs.
export function pageFixture({ language = GERMAN } = {}) {
  const fixture = {};
  before(async () => {
    if (!fs.existsSync(path.join(SITE_DIR, "index.html"))) {
      throw new Error(`no built site in PZELVO_SITE_DIR (${JSON.stringify(SITE_DIR)})`);
    }
    fixture.server = await new SiteServer().start();
    fixture.browser = await launchBrowser({ language });
    fixture.page = await Page.open(fixture.browser, null);
  });
  beforeEach(async () => {
    await fixture.page.goto(fixture.server.url);
  });
  after(async () => {
    await fixture.browser?.close();
    await fixture.server?.stop();
  });
  return fixture;
}
