// SPDX-License-Identifier: MIT
// Every result shows whole. On a wide screen a field too narrow for its text
// grows to the right, and the window's arrangement stays while the grown
// fields cover nothing; where they would, the form flows in one column, as on
// a narrow screen. In one column a text longer than its field wraps, and the
// field grows downwards. The texts stay in their fields, selectable and
// copyable.

const WIDE = window.matchMedia("(min-width: 600px)");

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The outer sizes a field needs for its whole text. Its scroll width counts
// the padding before the text, not the padding after it.
function neededWidth(field) {
  const style = getComputedStyle(field);
  return field.scrollWidth + parseFloat(style.paddingRight) + parseFloat(style.borderLeftWidth) +
    parseFloat(style.borderRightWidth);
}

function neededHeight(field) {
  const style = getComputedStyle(field);
  return field.scrollHeight + parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
}

function coversAnother(form, fields) {
  const box = form.getBoundingClientRect();
  const controls = [...form.querySelectorAll("h1, p, label, input, textarea, button")];
  return fields.some((field) => {
    const rect = field.getBoundingClientRect();
    return rect.right > box.right || controls.some((c) => c !== field && overlap(rect, c.getBoundingClientRect()));
  });
}

export class ResultFit {
  constructor(form, fields) {
    this.form = form;
    this.fields = fields;
    let width = form.clientWidth;
    new ResizeObserver(() => {
      if (form.clientWidth !== width) {
        width = form.clientWidth;
        this.fit();
      }
    }).observe(document.documentElement);
    WIDE.addEventListener("change", () => this.fit());
    // A result field holds one line, as the window's do: Enter adds no line break.
    for (const field of fields) {
      field.addEventListener("beforeinput", (event) => {
        if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") event.preventDefault();
      });
    }
  }

  fit() {
    this.form.classList.remove("flowing");
    for (const field of this.fields) {
      field.style.width = "";
      field.style.height = "";
    }
    if (WIDE.matches) {
      for (const field of this.fields) {
        if (field.scrollWidth > field.clientWidth) field.style.width = `${neededWidth(field)}px`;
      }
      if (!coversAnother(this.form, this.fields)) return;
      this.form.classList.add("flowing");
      for (const field of this.fields) field.style.width = "";
    }
    for (const field of this.fields) {
      if (field.scrollHeight > field.clientHeight) field.style.height = `${neededHeight(field)}px`;
    }
  }
}
