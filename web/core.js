// SPDX-License-Identifier: MIT
// The core compiled to WebAssembly, for the page: the result fields, the
// solve command and the outcome a screen reader hears, the error dialog's
// text and the separator choice, each exactly as the desktop program has them.
//
//   const core = await loadCore();
//   core.resultFields
//     -> [{id: "ex1", name: "x1"}, {id: "ex2", name: "x2"}, {id: "ex12", name: "x1/2"},
//         {id: "exlin", name: "x"}, {id: "ebemerkungen", name: "Bemerkungen"}]
//   core.solve("1", "-3", "2", {decimal: ",", thousands: "."})
//     -> {fields: ["2,00", "1,00", "-", "-", "-"],
//         outcome: "x1 = 2,00, x2 = 1,00", error: null}
//   core.solve("1.5", "0", "0", {decimal: ",", thousands: "."})
//     -> {fields: ["-", "-", "-", "-", "-"], outcome: "",
//         error: {kind: "EConvertError", message: "\"1.5\" is an invalid float"}}
//   core.errorDialogText("\"1.5\" is an invalid float")
//     -> "\"1.5\" is an invalid float.\n\nPress OK to ignore and risk data corruption.\n..."
//   core.chooseSeparators(",", "\u202f") -> {decimal: ",", thousands: " "}
//   core.readNumber("1,5", {decimal: ",", thousands: "."}) -> 1.5 (single precision)
//   core.readNumber("1.5", {decimal: ",", thousands: "."})
//     -> throws {kind: "EConvertError", message: "\"1.5\" is an invalid float"}
//   core.writeNumber(1e6, {decimal: ",", thousands: "."}) -> "1.000.000,00"
//
// `id` is the result field's element id, `name` its accessible name. A
// solve's `fields` are the fields' texts in the order of `resultFields`: by
// position rather than by id, a solve's result is built without a property
// store per field, a cost that showed in the binding's time. The separators
// are single ASCII characters, as chooseSeparators gives them.
import createPzelvoCore from "./pzelvo_core.js";

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-16le");
// The longest text, in code units, built from them without the decoder.
const SHORT_TEXT = 1024;

export async function loadCore() {
  const module = await createPzelvoCore();

  // Views of the module's memory, taken anew only when memory that grew has
  // replaced them: growing detaches the old memory, which leaves its views
  // empty.
  let bytes = module.HEAPU8;
  let units = new Uint16Array(bytes.buffer);
  let words = new Uint32Array(bytes.buffer);
  const currentViews = () => {
    if (bytes.length === 0) {
      bytes = module.HEAPU8;
      units = new Uint16Array(bytes.buffer);
      words = new Uint32Array(bytes.buffer);
    }
  };

  // The module's input room for `size` bytes, asked of the module only when
  // it needs to grow (which may move it).
  let inputAt = 0;
  let inputRoom = 0;
  const input = (size) => {
    if (size > inputRoom) {
      inputAt = module._pzelvo_input(size);
      inputRoom = size;
    }
    currentViews();
    return inputAt;
  };

  // Writes `text` as UTF-8 at `at` in the module's input and returns its
  // length in bytes; the input has room for three bytes per UTF-16 unit.
  // Typed numbers are ASCII, copied as they are; anything else goes through
  // the encoder.
  const writeText = (text, at) => {
    const length = text.length;
    for (let i = 0; i < length; ++i) {
      const unit = text.charCodeAt(i);
      if (unit >= 0x80) {
        return encoder.encodeInto(text, bytes.subarray(at, at + 3 * length)).written;
      }
      bytes[at + i] = unit;
    }
    return length;
  };

  // The texts of an output table: one string made from its UTF-16 code
  // units, then cut where each text ends. A solve's texts are short, and
  // for them a string made at once from a plain array of the units costs
  // least in both browsers (less than from the memory view itself, and much
  // less than a decoder call); longer texts go through the decoder, since a
  // call's arguments are limited in number.
  const texts = (table) => {
    currentViews();
    const at = table >>> 2;
    const start = words[at] >>> 1;
    const length = words[at + 1];
    const count = words[at + 2];
    let all;
    if (length <= SHORT_TEXT) {
      const codeUnits = new Array(length);
      for (let i = 0; i < length; ++i) codeUnits[i] = units[start + i];
      all = String.fromCharCode.apply(null, codeUnits);
    } else {
      all = decoder.decode(units.subarray(start, start + length));
    }
    const result = new Array(count);
    for (let i = 0, from = 0; i < count; ++i) {
      const end = words[at + 3 + i];
      result[i] = all.slice(from, end);
      from = end;
    }
    return result;
  };

  const fieldCount = module._pzelvo_result_field_count();
  const names = texts(module._pzelvo_result_fields());
  const resultFields = [];
  for (let i = 0; i < fieldCount; ++i) {
    resultFields.push({ id: names[2 * i], name: names[2 * i + 1] });
  }

  function solve(a, b, c, settings) {
    const at = input(3 * (a.length + b.length + c.length));
    const lengthA = writeText(a, at);
    const lengthB = writeText(b, at + lengthA);
    const lengthC = writeText(c, at + lengthA + lengthB);
    const table = module._pzelvo_solve(lengthA, lengthB, lengthC,
      settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
    const output = texts(table);
    const kind = output[fieldCount + 1];
    return {
      fields: output.slice(0, fieldCount),
      outcome: output[fieldCount],
      error: kind === "" ? null : { kind, message: output[fieldCount + 2] },
    };
  }

  function errorDialogText(message) {
    const table = module._pzelvo_error_dialog_text(writeText(message, input(3 * message.length)));
    return texts(table)[0];
  }

  // `decimalPart` and `groupPart` are what the browser's number format gives
  // for its decimal and group parts, or undefined where it gave none.
  function chooseSeparators(decimalPart, groupPart) {
    const length = (part) => (part === undefined ? -1 : part.length);
    const units = (decimalPart ?? "") + (groupPart ?? "");
    const at = input(2 * units.length);
    const view = new Uint16Array(bytes.buffer, at, units.length);
    for (let i = 0; i < units.length; ++i) view[i] = units.charCodeAt(i);
    const chosen = module._pzelvo_choose_separators(length(decimalPart), length(groupPart));
    return {
      decimal: String.fromCharCode(chosen & 0xff),
      thousands: String.fromCharCode((chosen >> 8) & 0xff),
    };
  }

  // Throws the error a solve would give, so that the page's one guard shows it.
  function readNumber(text, settings) {
    const table = module._pzelvo_read_number(writeText(text, input(3 * text.length)),
      settings.decimal.charCodeAt(0), settings.thousands.charCodeAt(0));
    const [kind, message] = texts(table);
    if (kind !== "") {
      throw { kind, message };
    }
    return module._pzelvo_number_read();
  }

  function writeNumber(value, settings) {
    const table = module._pzelvo_write_number(value, settings.decimal.charCodeAt(0),
      settings.thousands.charCodeAt(0));
    return texts(table)[0];
  }

  return { resultFields, solve, errorDialogText, chooseSeparators, readNumber, writeNumber };
}
