// SPDX-License-Identifier: MIT
// The one error dialog: the text the core composes for the error's message,
// with "OK" and "Abort". OK (or Escape) returns to the page as the command
// left it, the focus back where it was. A page cannot end its own process;
// Abort ends this run of the page the nearest way it can: it loads the page
// anew, with every field at its start text.
//
// The dialog is modal by hand: while it is open everything else in the page
// is inert (no focus, no click, nothing a screen reader can reach) and a
// press outside it changes nothing. A browser reports every alert it shows as
// added twice, and a screen reader reads each added alert in full before it
// reads the move to OK; the page keeps the alert's arrival quiet inside a
// region whose live updates are off, and the browser's own modal dialog would
// leave that region for the top layer.

export class ErrorDialog {
  constructor(dialog) {
    this.dialog = dialog;
    this.message = dialog.querySelector("#error-message");
    this.focusBefore = null;
    dialog.querySelector("#error-ok").addEventListener("click", () => this.close());
    dialog.querySelector("#error-abort").addEventListener("click", () => location.reload());
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.preventDefault();
        this.close();
      }
    });
    // A press on the page behind would otherwise take the focus from the dialog.
    document.addEventListener("mousedown", (event) => {
      if (dialog.open && !dialog.contains(event.target)) {
        event.preventDefault();
      }
    });
  }

  // Text only: what was typed and is quoted in the message is never markup.
  show(text) {
    this.message.textContent = text;
    this.focusBefore = document.activeElement;
    this.dialog.show();
    this.setPageInert(true);
  }

  // The page first, so that the focus can go back to where it was.
  close() {
    this.setPageInert(false);
    this.dialog.close();
    this.focusBefore.focus();
  }

  setPageInert(inert) {
    for (const element of document.body.children) {
      if (element !== this.dialog) {
        element.inert = inert;
      }
    }
  }
}
