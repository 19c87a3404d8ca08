// SPDX-License-Identifier: MIT
// The one error dialog: the text the core composes for the error's message,
// with "OK" and "Abort". OK (or Escape) returns to the page as the command
// left it. A page cannot end its own process; Abort ends this run of the page
// the nearest way it can: it loads the page anew, with every field at its
// start text.

export class ErrorDialog {
  constructor(dialog) {
    this.dialog = dialog;
    this.message = dialog.querySelector("#error-message");
    dialog.querySelector("#error-ok").addEventListener("click", () => dialog.close());
    dialog.querySelector("#error-abort").addEventListener("click", () => location.reload());
  }

  // Text only: what was typed and is quoted in the message is never markup.
  show(text) {
    this.message.textContent = text;
    this.dialog.showModal();
  }
}
