// SPDX-License-Identifier: MIT
// The page's shell around the core: the solve command behind "Berechnen", the
// separators of the browser's languages, the error dialog and what a screen
// reader hears. Every rule of reading, solving and writing is the core's.

import { loadCore } from "./core.js";
import { ErrorDialog } from "./error_dialog.js";
import { EquationPicture } from "./graph.js";
import { OutcomeAnnouncer } from "./outcome.js";
import { ResultFit } from "./result_fit.js";
import { browserSeparatorParts } from "./separators.js";

const byId = (id) => document.getElementById(id);

const core = loadCore();
const entries = ["eA", "eB", "eC"].map(byId);
const resultFields = core.then((solver) => solver.resultFields.map(({ id }) => byId(id)));
const errorDialog = new ErrorDialog(byId("error-dialog"), core);
const announcer = new OutcomeAnnouncer(document.querySelectorAll(".outcome"));
const picture = new EquationPicture(byId("picture"));
const resultFit = resultFields.then((fields) => new ResultFit(byId("fzelvo"), fields));

// The separators in force: loaded at start and again when the browser's
// languages change; a press uses the latest.
let numberSettings;

function loadNumberSettings() {
  numberSettings = core.then((solver) => solver.chooseSeparators(...browserSeparatorParts()));
  return numberSettings;
}

// The command leaves "-" in every result field where it fails, as the
// desktop's does, and the dialog then shows why.
async function b_berechnenClick() {
  const [solver, settings, fields, fit] = await Promise.all([core, numberSettings, resultFields, resultFit]);
  for (const field of fields) {
    field.value = "-";
  }
  announcer.clear();
  picture.clear();
  const texts = entries.map((entry) => entry.value);
  const solution = solver.solve(...texts, settings);
  for (const field of fields) {
    field.value = solution.fields[field.id];
  }
  fit.fit();
  if (solution.error !== null) {
    throw solution.error;
  }
  picture.show({ solver, settings, texts, fields: solution.fields });
  announcer.announce(solution.outcome);
}

// What escapes the command, a failed solve or a core that could not load,
// goes to the one error dialog.
function guarded(command) {
  return () => command().catch((error) => errorDialog.show(error.message));
}

byId("b_berechnen").addEventListener("click", guarded(b_berechnenClick));
window.addEventListener("languagechange", guarded(loadNumberSettings));
guarded(loadNumberSettings)();
byId("eA").focus();
byId("eA").select();

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js");
}
