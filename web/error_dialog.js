// SPDX-License-Identifier: MIT
// The one error dialog: the error's message with a full stop, an empty line
// and the two fixed lines, with "OK" and "Abort". OK (or Escape) returns to
// the page as the command left it. A page cannot end its own process; Abort
// ends this run of the page the nearest way it can: it loads the page anew,
// with every field at its start text.

const FIXED_LINES = "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";

const SYMBOL_FOR_NUL = 0x2400;
const SYMBOL_FOR_DELETE = "\u2421";

function messageWithFullStop(message) {
  return message !== "" && !message.endsWith(".") ? `${message}.` : message;
}

// Control characters as their visible symbols, so that a quoted tab or line
// break neither hides in the message nor adds a line to it.
function withVisibleControls(text) {
  return text.replace(/[\x00-\x1f\x7f]/g, (c) =>
    c === "\x7f" ? SYMBOL_FOR_DELETE : String.fromCharCode(SYMBOL_FOR_NUL + c.charCodeAt(0)));
}

export class ErrorDialog {
  constructor(dialog) {
    this.dialog = dialog;
    this.message = dialog.querySelector("#error-message");
    dialog.querySelector("#error-ok").addEventListener("click", () => dialog.close());
    dialog.querySelector("#error-abort").addEventListener("click", () => location.reload());
  }

  show(message) {
    this.message.replaceChildren(...withQuotedTextIsolated(withVisibleControls(messageWithFullStop(message))));
    this.message.append(FIXED_LINES);
    this.dialog.showModal();
  }
}

// The text the user typed, quoted in the message, is set apart by <bdi>, so
// that right-to-left text in it leaves the English sentence reading left to
// right. Nodes of text only: what was typed is never markup.
function withQuotedTextIsolated(message) {
  const open = message.indexOf('"');
  const close = message.lastIndexOf('"');
  if (open < 0 || close <= open) {
    return [message];
  }
  const quoted = document.createElement("bdi");
  quoted.textContent = message.slice(open + 1, close);
  return [message.slice(0, open + 1), quoted, message.slice(close)];
}
