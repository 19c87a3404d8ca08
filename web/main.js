// SPDX-License-Identifier: MIT
// The page's shell around the core: the solve command behind "Berechnen", the
// separators of the browser's languages, the error dialog, what a screen
// reader hears and the picture of the solved equation. Every rule of reading,
// solving and writing is the core's.

import { ErrorDialog } from "./error_dialog.js";
import { EquationPicture } from "./graph.js";
import { loadCoreForPage } from "./loading.js";
import { OutcomeAnnouncer } from "./outcome.js";
import { ResultFit } from "./result_fit.js";
import { browserSeparatorParts } from "./separators.js";

const byId = (id) => document.getElementById(id);

const entries = ["eA", "eB", "eC"].map(byId);
const errorDialog = new ErrorDialog(byId("error-dialog"));
const announcer = new OutcomeAnnouncer(document.querySelectorAll(".outcome"));
const picture = new EquationPicture(byId("picture"));

// The core once it has loaded, with the result fields it names; until then
// (and for good where it cannot load) a press starts no solve.
let solver = null;
let resultFields = [];
let resultFit = null;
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
  picture.clear();
  const texts = entries.map((entry) => entry.value);
  const solution = solver.solve(...texts, numberSettings);
  resultFields.forEach((field, i) => {
    field.value = solution.fields[i];
  });
  resultFit.fit();
  if (solution.error !== null) {
    throw solution.error;
  }
  const shown = Object.fromEntries(resultFields.map((field, i) => [field.id, solution.fields[i]]));
  picture.show({ solver, settings: numberSettings, texts, fields: shown });
  announcer.announce(solution.outcome);
}

// What escapes the command goes to the one error dialog, in the words the
// core gives it.
byId("b_berechnen").addEventListener("click", () => {
  try {
    b_berechnenClick();
  } catch (error) {
    errorDialog.show(solver.errorDialogText(error.message));
  }
});
byId("eA").focus();
byId("eA").select();

// Without its worker the page still computes; it only does not open offline.
// It is registered once the core has loaded (or failed to), so that the
// worker's fetch of every file does not hold up the page's first solve.
function keepForOffline() {
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch((error) => {
      console.warn("The page will not open offline: its service worker was not registered.", error);
    });
  }
}

loadCoreForPage({ status: byId("core-loading"), alert: byId("core-failed"), button: byId("b_berechnen") })
  .then((core) => {
    if (core === null) {
      return;
    }
    solver = core;
    resultFields = core.resultFields.map(({ id }) => byId(id));
    resultFit = new ResultFit(byId("fzelvo"), resultFields);
    chooseNumberSettings();
    window.addEventListener("languagechange", chooseNumberSettings);
  })
  .finally(keepForOffline);
