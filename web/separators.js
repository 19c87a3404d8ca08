// SPDX-License-Identifier: MIT
// The decimal and group separators of the browser's preferred languages, as
// the browser writes numbers for them with Latin digits. The core chooses the
// one-byte separators from these, by the same rule as for the desktop's
// locale, and falls back to its defaults where there are none.

// Large enough that every locale groups it, with a fraction for the decimal.
const SAMPLE = 1234567.5;

// The browser's languages that Intl can write numbers for: a malformed tag,
// which would make Intl throw, and one it has no data for are left out.
function knownLanguages() {
  return navigator.languages.filter((tag) => {
    try {
      return Intl.NumberFormat.supportedLocalesOf(tag).length > 0;
    } catch {
      return false;
    }
  });
}

// [decimal, group] as the browser writes them, each undefined where there is
// none, both where no language is known.
export function browserSeparatorParts() {
  const languages = knownLanguages();
  if (languages.length === 0) {
    return [undefined, undefined];
  }
  const parts = new Intl.NumberFormat(languages, { numberingSystem: "latn" }).formatToParts(SAMPLE);
  const part = (type) => parts.find((p) => p.type === type)?.value;
  return [part("decimal"), part("group")];
}
