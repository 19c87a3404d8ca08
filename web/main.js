// SPDX-License-Identifier: MIT
// The page's shell around the core: the solve command behind "Berechnen", the
// separators of the browser's languages, the error dialog and what a screen
// reader hears. Every rule of reading, solving and writing is the core's.

import { ErrorDialog } from "./error_dialog.js";
import { loadCoreForPage } from "./loading.js";
import { OutcomeAnnouncer, RESULT_FIELDS } from "./outcome.js";
import { browserSeparatorParts } from "./separators.js";

const byId = (id) => document.getElementById(id);

const entries = ["eA", "eB", "eC"].map(byId);
const resultFields = RESULT_FIELDS.map(({ id }) => byId(id));
const errorDialog = new ErrorDialog(byId("error-dialog"));
const announcer = new OutcomeAnnouncer(document.querySelectorAll(".outcome"));

// The core once it has loaded; until then (and for good where it cannot
// load) a press starts no solve.
let solver = null;
// The separators in force: chosen when the core is ready and again when the
// browser's languages change; a press uses the latest.
let numberSettings = null;

function chooseNumberSettings() {
  numberSettings = solver.chooseSeparators(...browserSeparatorParts());
}

// The command leaves "-" in every result field where it fails, as the
// desktop's does, and the dialog then shows why.
function b_berechnenClick() {
  if (solver === null) {
    return;
  }
  for (const field of resultFields) {
    field.value = "-";
  }
  announcer.clear();
  const solution = solver.solve(...entries.map((entry) => entry.value), numberSettings);
  resultFields.forEach((field, i) => {
    field.value = solution.fields[RESULT_FIELDS[i].id];
  });
  if (solution.error !== null) {
    throw solution.error;
  }
  announcer.announce(solution.fields);
}

// What escapes the command goes to the one error dialog.
byId("b_berechnen").addEventListener("click", () => {
  try {
    b_berechnenClick();
  } catch (error) {
    errorDialog.show(error.message);
  }
});
byId("eA").focus();
byId("eA").select();

loadCoreForPage({ status: byId("core-loading"), alert: byId("core-failed"), button: byId("b_berechnen") })
  .then((core) => {
    if (core === null) {
      return;
    }
    solver = core;
    chooseNumberSettings();
    window.addEventListener("languagechange", chooseNumberSettings);
  });

// Without its worker the page still computes; it only does not open offline.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch((error) => {
    console.warn("The page will not open offline: its service worker was not registered.", error);
  });
}
