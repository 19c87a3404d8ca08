// SPDX-License-Identifier: MIT
// Loads the core for the page and says where it stands: while it loads, a
// status says so and "Berechnen" is marked unavailable; when it cannot load,
// an alert says in German that the page cannot compute and what to try. The
// engine's own words ("Aborted(...)", "WebAssembly is not defined") stay in
// the browser's console, where a developer looks.

const NO_WEBASSEMBLY_TEXT =
  "Diese Seite kann nicht rechnen: Ihr Browser führt kein WebAssembly aus, oder es ist abgeschaltet. " +
  "Bitte schalten Sie WebAssembly ein oder öffnen Sie die Seite in einem anderen Browser.";
const NOT_LOADED_TEXT =
  "Diese Seite kann nicht rechnen: Ihr Rechenkern ließ sich nicht laden. " +
  "Bitte laden Sie die Seite neu; hilft das nicht, versuchen Sie es später noch einmal.";

// `status` holds the loading text from the start (the page's markup gives
// it, so that it shows before any script runs), `alert` is empty, `button`
// carries aria-disabled="true" until the core is ready. Resolves to the core,
// or to null when it could not load.
export async function loadCoreForPage({ status, alert, button }) {
  try {
    if (typeof WebAssembly !== "object") {
      throw new Error("WebAssembly is not available");
    }
    // Imported here rather than at the top of the page's script: a missing or
    // failing module then ends in the alert, not in a page that never starts.
    const { loadCore } = await import("./core.js");
    const core = await loadCore();
    button.removeAttribute("aria-disabled");
    status.textContent = "";
    return core;
  } catch (error) {
    console.error("The core did not load:", error);
    status.textContent = "";
    alert.textContent = typeof WebAssembly === "object" ? NOT_LOADED_TEXT : NO_WEBASSEMBLY_TEXT;
    return null;
  }
}
