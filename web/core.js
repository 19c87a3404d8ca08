// SPDX-License-Identifier: MIT
// The core compiled to WebAssembly, for the page: the result fields, the
// solve command and the outcome a screen reader hears, the error dialog's
// text and the separator choice, each exactly as the desktop program has them,
// and for the picture a coefficient read and a number written as the solve does.
//
//   const core = await loadCore();
//   core.resultFields
//     -> [{id: "ex1", name: "x1"}, {id: "ex2", name: "x2"}, {id: "ex12", name: "x1/2"},
//         {id: "exlin", name: "x"}, {id: "ebemerkungen", name: "Bemerkungen"}]
//   core.solve("1", "-3", "2", {decimal: ",", thousands: "."})
//     -> {fields: {ex1: "2,00", ex2: "1,00", ex12: "-", exlin: "-", ebemerkungen: "-"},
//         outcome: "x1 = 2,00, x2 = 1,00", error: null}
//   core.solve("1.5", "0", "0", {decimal: ",", thousands: "."})
//     -> {fields: {ex1: "-", ...every field "-"}, outcome: "",
//         error: {kind: "EConvertError", message: "\"1.5\" is an invalid float"}}
//   core.errorDialogText("\"1.5\" is an invalid float")
//     -> "\"1.5\" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n..."
//   core.chooseSeparators(",", "\u202f") -> {decimal: ",", thousands: " "}
//   core.readNumber("1,5", {decimal: ",", thousands: "."}) -> 1.5 (single precision)
//   core.writeNumber(1e6, {decimal: ",", thousands: "."}) -> "1.000.000,00"
//
// `id` is the result field's element id, `name` its accessible name. The
// separators are single ASCII characters, as chooseSeparators gives them.
import createPzelvoCore from "./pzelvo_core.js";

export async function loadCore() {
  const module = await createPzelvoCore();
  const resultFields = module.resultFields();

  function solve(a, b, c, settings) {
    const solution = module.solve(a, b, c, settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
    const fields = {};
    resultFields.forEach(({ id }, i) => { fields[id] = solution.fields[i]; });
    const error = solution.errorKind === "" ? null : { kind: solution.errorKind, message: solution.errorMessage };
    return { fields, outcome: solution.outcome, error };
  }

  // `decimalPart` and `groupPart` are what the browser's number format gives
  // for its decimal and group parts, or undefined where it gave none.
  function chooseSeparators(decimalPart, groupPart) {
    const chosen = module.chooseSeparators(decimalPart !== undefined, decimalPart ?? "",
      groupPart !== undefined, groupPart ?? "");
    return { decimal: String.fromCharCode(chosen.decimal), thousands: String.fromCharCode(chosen.thousands) };
  }

  // For the picture of the equation: a coefficient the solve has accepted, as
  // the solve reads it (single precision), and a value written as the result
  // fields are. A text that is no number fails as a solve does, with the error
  // the dialog shows.
  function readNumber(text, settings) {
    const number = module.readNumber(text, settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
    if (number.errorKind !== "") {
      throw { kind: number.errorKind, message: number.errorMessage };
    }
    return number.value;
  }

  function writeNumber(value, settings) {
    return module.writeNumber(value, settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
  }

  return {
    resultFields, solve, errorDialogText: (message) => module.errorDialogText(message), chooseSeparators, readNumber,
    writeNumber,
  };
}
