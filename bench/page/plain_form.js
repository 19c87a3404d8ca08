// SPDX-License-Identifier: MIT
// The baseline of bench/run-page: the page's form solved in JavaScript's doubles,
// one plain script and no WebAssembly. It is what the page's start costs are
// measured against, not a second implementation: its digits differ.

const byId = (id) => document.getElementById(id);
const read = (id) => Number(byId(id).value.replace(",", "."));
const write = (x) => x.toLocaleString("de-DE", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

byId("b_berechnen").addEventListener("click", () => {
  for (const id of ["ex1", "ex2", "ex12", "exlin", "ebemerkungen"]) {
    byId(id).value = "-";
  }
  const [a, b, c] = ["eA", "eB", "eC"].map(read);
  if (a === 0) {
    if (b !== 0) {
      byId("exlin").value = write(-c / b);
    } else {
      byId("ebemerkungen").value = c === 0 ? "unendlich viele Lösungen" : "keine reelle Lösung";
    }
    return;
  }
  const discriminant = b * b - 4 * a * c;
  if (discriminant > 0) {
    byId("ex1").value = write((-b + Math.sqrt(discriminant)) / (2 * a));
    byId("ex2").value = write((-b - Math.sqrt(discriminant)) / (2 * a));
  } else if (discriminant === 0) {
    byId("ex12").value = write(-b / (2 * a));
  } else {
    byId("ebemerkungen").value = "keine reelle Lösung";
  }
});
