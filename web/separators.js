// SPDX-License-Identifier: MIT
// The decimal and group separators of the browser's preferred languages, as
// the browser writes numbers for them. The core chooses the one-byte
// separators from these, by the same rule as for the desktop's locale.

// Large enough that every locale groups it, with a fraction for the decimal.
const SAMPLE = 1234567.5;

export function browserSeparatorParts() {
  const parts = new Intl.NumberFormat(navigator.languages).formatToParts(SAMPLE);
  const part = (type) => parts.find((p) => p.type === type)?.value;
  return [part("decimal"), part("group")];
}
