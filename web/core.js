// SPDX-License-Identifier: MIT
// The core compiled to WebAssembly, for the page: the solve command and the
// separator choice, with exactly the desktop program's results.
//
//   const core = await loadCore();
//   core.solve("1", "-3", "2", {decimal: ",", thousands: "."})
//     -> {fields: {ex1: "2,00", ex2: "1,00", ex12: "-", exlin: "-", ebemerkungen: "-"},
//         error: null}
//   core.solve("1.5", "0", "0", {decimal: ",", thousands: "."})
//     -> {fields: {ex1: "-", ...every field "-"},
//         error: {kind: "EConvertError", message: "\"1.5\" is an invalid float"}}
//   core.chooseSeparators(",", "\u202f") -> {decimal: ",", thousands: " "}
//
//   core.readNumber("1,5", {decimal: ",", thousands: "."}) -> 1.5 (single precision)
//   core.writeNumber(1e6, {decimal: ",", thousands: "."}) -> "1.000.000,00"
//
// `message` is the error's own text, as the core raises it. The desktop's
// error dialog shows it with a full stop added where it does not end with
// one, its control characters (C0 and DEL) as the symbols of the U+2400
// block, and the quoted text, between the first and the last double quote,
// wrapped in U+2068 ... U+2069 where it holds right-to-left text or direction
// marks and shortened in its middle with "…" where it is too wide.
//
// The field names and their order are the window's: ex1, ex2, ex12, exlin,
// ebemerkungen. The separators are single ASCII characters, as
// chooseSeparators gives them.
import createPzelvoCore from "./pzelvo_core.js";

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// `moduleSettings` go to the module as it is created: a page passes none;
// node, whose fetch loads no file, passes {wasmBinary: <the .wasm's bytes>}.
export async function loadCore(moduleSettings = {}) {
  const module = await createPzelvoCore(moduleSettings);

  // The texts at (address, length) pairs of a table in the module's memory.
  // The views are taken anew on every call: memory that grows replaces them.
  const textsAt = (table, count) => {
    const words = new Uint32Array(module.HEAPU8.buffer, table, 2 * count);
    const texts = [];
    for (let i = 0; i < count; ++i) {
      texts.push(decoder.decode(module.HEAPU8.subarray(words[2 * i], words[2 * i] + words[2 * i + 1])));
    }
    return texts;
  };
  const fieldNames = textsAt(module._pzelvo_result_fields(), 5);

  function solve(a, b, c, settings) {
    const bytes = [a, b, c].map((text) => encoder.encode(text));
    const size = bytes.reduce((sum, text) => sum + text.length, 0);
    const input = module._pzelvo_input(size);
    let at = input;
    for (const text of bytes) {
      module.HEAPU8.set(text, at);
      at += text.length;
    }
    const table = module._pzelvo_solve(bytes[0].length, bytes[1].length, bytes[2].length,
      settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
    const texts = textsAt(table, fieldNames.length + 2);
    const fields = {};
    fieldNames.forEach((name, i) => { fields[name] = texts[i]; });
    const kind = texts[fieldNames.length];
    // After an error every field is "-", as the command left them.
    const error = kind === "" ? null : {kind, message: texts[fieldNames.length + 1]};
    return {fields, error};
  }

  // `decimalPart` and `groupPart` are what the browser's number format gives
  // for its decimal and group parts, or undefined where it gave none.
  function chooseSeparators(decimalPart, groupPart) {
    const length = (part) => (part === undefined ? -1 : part.length);
    const units = (decimalPart ?? "") + (groupPart ?? "");
    const input = module._pzelvo_input(2 * units.length);
    const view = new Uint16Array(module.HEAPU8.buffer, input, units.length);
    for (let i = 0; i < units.length; ++i) view[i] = units.charCodeAt(i);
    const chosen = module._pzelvo_choose_separators(length(decimalPart), length(groupPart));
    return {
      decimal: String.fromCharCode(chosen & 0xff),
      thousands: String.fromCharCode((chosen >> 8) & 0xff),
    };
  }

  // For the picture of the equation: a coefficient the solve has accepted, as
  // the solve reads it (single precision), and a value written as the result
  // fields are.
  function readNumber(text, settings) {
    const bytes = encoder.encode(text);
    module.HEAPU8.set(bytes, module._pzelvo_input(bytes.length));
    return module._pzelvo_read_number(bytes.length, settings.decimal.charCodeAt(0),
      settings.thousands.charCodeAt(0));
  }

  function writeNumber(value, settings) {
    const table = module._pzelvo_write_number(value, settings.decimal.charCodeAt(0),
      settings.thousands.charCodeAt(0));
    return textsAt(table, 1)[0];
  }

  return {solve, chooseSeparators, readNumber, writeNumber};
}
