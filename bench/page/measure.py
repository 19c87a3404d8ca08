# SPDX-License-Identifier: MIT
"""Measures the page against named baselines, in one run:

1. what a first visit transfers: every file the browser and the service
   worker fetch until the page has solved once and the worker holds its files,
   each counted at its gzip-compressed size (gzip's default level 6);
2. the time from navigation to the first solve in headless chromium, a first
   visit with a fresh profile, against a plain HTML form with the same fields
   whose script solves in JavaScript's doubles (one run each);
3. a solve in the page (the core on WebAssembly, through core.js) against the
   program's native Solve, over the same fixed-seed equations.

Usage (bench/run-page builds both): measure.py SITE_DIR SOLVE_TIMER
"""

import gzip
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "harness"))
from page_under_test import START_DEADLINE, Browser, Page, SiteServer, wait_until  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
KILOBYTE = 1000
TRANSFER_AIM = 100 * KILOBYTE

# A press of Berechnen as soon as the button is there, and the moment its
# answer shows, against the navigation's start.
FIRST_SOLVE = """
document.addEventListener("DOMContentLoaded", () => {
  const answered = () => document.getElementById("ebemerkungen").value === "unendlich viele Lösungen";
  document.getElementById("b_berechnen").click();
  const check = () => { if (answered()) window.firstSolve = performance.now(); else setTimeout(check, 0); };
  check();
});
"""

# Times the core's solve over the equations as solve_timer times the native
# one: rounds of at least 200 ms, the median of five, nanoseconds per solve.
PAGE_SOLVES = """
const [equations, done] = [arguments[0], arguments[arguments.length - 1]];
import(new URL("core.js", location.href).href).then(async ({ loadCore }) => {
  const core = await loadCore();
  const settings = { decimal: ",", thousands: "." };
  const solveAll = (repeats) => {
    let written = 0;
    for (let r = 0; r < repeats; ++r) {
      for (const [a, b, c] of equations) {
        const solution = core.solve(a, b, c, settings);
        if (solution.error !== null) throw new Error(`${a}; ${b}; ${c}: ${solution.error.message}`);
        for (const text of Object.values(solution.fields)) written += text.length;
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
    perSolve.push(elapsed * 1e6 / (repeats * equations.length));
  }
  perSolve.sort((x, y) => x - y);
  done(perSolve[2]);
}).catch((error) => done(String(error)));
"""


def typed_number(rng):
    """A coefficient as a German user types it."""
    kind = rng.random()
    sign = "-" if rng.random() < 0.35 else ""
    if kind < 0.5:
        return sign + str(rng.randint(1, 50))
    if kind < 0.8:
        return f"{sign}{rng.randint(0, 99)},{rng.randint(1, 99):02d}"
    if kind < 0.9:
        return sign + str(rng.choice((1000, 2500, 10000, 1000000)))
    return f"{sign}{rng.randint(1, 9)}e{rng.randint(-3, 3)}"


def equations(count=1000, seed=22):
    rng = random.Random(seed)
    return [["0" if rng.random() < 0.05 else typed_number(rng), typed_number(rng), typed_number(rng)]
            for _ in range(count)]


def kind_of(path):
    extension = os.path.splitext(path)[1]
    return {".html": "HTML", ".css": "CSS", ".js": "JS", ".wasm": "wasm"}.get(extension, "other")


def first_visit(directory, has_worker):
    """Opens the folder's index.html once in a fresh browser and waits for its
    first solve and, where it has one, for its service worker to hold its
    files; returns the milliseconds from navigation to the solve and the
    requests answered."""
    server = SiteServer(directory)
    browser = Browser()
    try:
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FIRST_SOLVE})
        page = Page(browser.driver)
        browser.driver.get(server.url)
        milliseconds = wait_until(browser.driver, lambda d: page.js("return window.firstSolve"), START_DEADLINE,
                                  "the first solve")
        if has_worker:
            wait_until(browser.driver, lambda d: page.js("return navigator.serviceWorker.controller !== null"),
                       START_DEADLINE, "the service worker to hold the page's files")
        return milliseconds, list(server.requests)
    finally:
        browser.quit()
        server.stop()


def transferred(directory, requests):
    """Bytes by kind of file, each file answered in full counted gzip-compressed."""
    totals = {}
    for path, status in requests:
        if status != 200:
            continue
        name = path.split("?")[0].lstrip("/") or "index.html"
        with open(os.path.join(directory, name), "rb") as file:
            size = len(gzip.compress(file.read(), compresslevel=6, mtime=0))
        totals[kind_of(name)] = totals.get(kind_of(name), 0) + size
    return totals


def page_solve_nanoseconds(site, cases):
    server = SiteServer(site)
    browser = Browser()
    try:
        browser.driver.set_script_timeout(300)
        Page(browser.driver).open(server.url)
        result = browser.driver.execute_async_script(PAGE_SOLVES, cases)
        if isinstance(result, str):
            raise RuntimeError(f"the page's solve benchmark failed: {result}")
        return result
    finally:
        browser.quit()
        server.stop()


def native_solve_nanoseconds(solve_timer, cases):
    lines = "".join("\t".join(case) + "\n" for case in cases)
    return float(subprocess.run([solve_timer], input=lines, capture_output=True, text=True, check=True).stdout)


def main(site, solve_timer):
    plain = tempfile.mkdtemp(prefix="pzelvo-plain-form-")
    try:
        # The build writes the plain form from the window's form, as it writes the page's.
        shutil.copy(os.path.join(site, "..", "plain_form", "index.html"), plain)
        shutil.copy(os.path.join(HERE, "plain_form.js"), plain)
        shutil.copy(os.path.join(site, "style.css"), plain)
        page_ms, page_requests = first_visit(site, has_worker=True)
        plain_ms, _ = first_visit(plain, has_worker=False)
    finally:
        shutil.rmtree(plain, ignore_errors=True)

    totals = transferred(site, page_requests)
    counted = sum(totals.get(kind, 0) for kind in ("HTML", "CSS", "JS", "wasm"))
    print("First visit, gzip-compressed (bytes):")
    for kind in ("HTML", "CSS", "JS", "wasm", "other"):
        print(f"  {kind:6} {totals.get(kind, 0):7}")
    print(f"  HTML, CSS, JS and wasm: {counted} bytes ({counted / KILOBYTE:.1f} kB; aim: under "
          f"{TRANSFER_AIM / KILOBYTE:.0f} kB)")
    print(f"  requests answered in full: {sum(1 for _, s in page_requests if s == 200)}, "
          f"unchanged (304): {sum(1 for _, s in page_requests if s == 304)}")
    print(f"Navigation to the first solve: page {page_ms:.0f} ms, plain form {plain_ms:.0f} ms, "
          f"ratio {page_ms / plain_ms:.2f}")

    cases = equations()
    page_ns = page_solve_nanoseconds(site, cases)
    native_ns = native_solve_nanoseconds(solve_timer, cases)
    print(f"Solve over {len(cases)} typed equations: page {page_ns:.0f} ns, native {native_ns:.0f} ns, "
          f"ratio {page_ns / native_ns:.2f}")
    return 0 if counted < TRANSFER_AIM else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
