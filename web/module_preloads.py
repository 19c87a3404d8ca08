# SPDX-License-Identifier: MIT
"""Names, in the page's head, every module its script imports and the core's
.wasm, so that the browser fetches them all at once with the page instead of
one import after the other (the page's script, the core's script it
imports when it runs, the .wasm: three trips before the first solve).

Usage: module_preloads.py SITE_DIR ENTRY INPUT OUTPUT

Follows ENTRY's imports in SITE_DIR ("./name.js", static and dynamic) and the
.wasm a module locates beside itself (new URL("name.wasm", import.meta.url)),
and writes INPUT to OUTPUT with its line @MODULE_PRELOADS@ replaced by one
link per file, in the order the imports are met. ENTRY itself is the page's
script tag and is not named again.
"""

import os
import re
import sys

IMPORT = re.compile(r"""(?:\bfrom|\bimport)\s*\(?\s*["'](\./[^"']+\.js)["']""")
WASM = re.compile(r"""new URL\(\s*["']([^"'/]+\.wasm)["']\s*,\s*import\.meta\.url\s*\)""")


def imported(site_dir, entry):
    """The modules reachable from entry, and the .wasm files they locate."""
    modules, wasm = [], []
    pending = [entry]
    while pending:
        module = pending.pop(0)
        with open(os.path.join(site_dir, module), encoding="utf-8") as file:
            text = file.read()
        for name in IMPORT.findall(text):
            name = name[2:]
            if name != entry and name not in modules:
                modules.append(name)
                pending.append(name)
        wasm.extend(name for name in WASM.findall(text) if name not in wasm)
    return modules, wasm


def main(site_dir, entry, input_path, output_path):
    modules, wasm = imported(site_dir, entry)
    links = [f'<link rel="modulepreload" href="{name}">' for name in modules]
    # The core's loader fetches its .wasm with credentials "same-origin", as
    # a preload marked crossorigin does; only then does it take the preload.
    links += [f'<link rel="preload" href="{name}" as="fetch" type="application/wasm" crossorigin>'
              for name in wasm]
    with open(input_path, encoding="utf-8") as file:
        text = file.read()
    if "@MODULE_PRELOADS@\n" not in text:
        sys.exit(f"{input_path}: no line @MODULE_PRELOADS@")
    text = text.replace("@MODULE_PRELOADS@\n", "".join(f"{link}\n" for link in links))
    with open(output_path, "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main(*sys.argv[1:])
