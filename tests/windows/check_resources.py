#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the resources back from the built pzelvo.exe and checks them: the GUI
subsystem, the icon group MAINICON with every size, the manifest as written,
and the version resource with the project's version.

usage: check_resources.py EXE MANIFEST VERSION OBJDUMP
Prints what it found, one line per fact; exits 1 on the first mismatch.
"""
import re
import struct
import subprocess
import sys

ICON_SIZES = [16, 32, 48, 64, 128, 256]
RT_ICON_GROUP, RT_VERSION, RT_MANIFEST = 14, 16, 24


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def resource(exe, kind, name=None):
    command = ["wrestool", "--extract", "--raw", f"--type={kind}"]
    if name:
        command.append(f"--name={name}")
    data = subprocess.run(command + [exe], check=True, capture_output=True).stdout
    if not data:
        fail(f"no resource of type {kind}" + (f" named {name}" if name else ""))
    return data


def check_subsystem(exe, objdump):
    headers = subprocess.run([objdump, "-p", exe], check=True, capture_output=True, text=True)
    match = re.search(r"^Subsystem\s+\S+\s+\((.*)\)", headers.stdout, re.M)
    subsystem = match.group(1) if match else "none"
    print(f"subsystem: {subsystem}")
    if subsystem != "Windows GUI":
        fail("pzelvo.exe is not a GUI program")


def check_icon(exe):
    # GRPICONDIR, then one 14-byte GRPICONDIRENTRY per image; 0 stands for 256.
    group = resource(exe, RT_ICON_GROUP, "MAINICON")
    _, kind, count = struct.unpack_from("<HHH", group)
    sizes = []
    for i in range(count):
        width, height = struct.unpack_from("<BB", group, 6 + 14 * i)
        sizes.append((width or 256, height or 256))
    print("MAINICON: " + " ".join(f"{w}x{h}" for w, h in sizes))
    if kind != 1 or sorted(sizes) != [(s, s) for s in ICON_SIZES]:
        fail(f"MAINICON holds {sizes}, expected the sizes {ICON_SIZES}")


def check_manifest(exe, manifest_path):
    embedded = resource(exe, RT_MANIFEST)
    with open(manifest_path, "rb") as source:
        written = source.read()
    text = embedded.decode("utf-8")
    found = {
        "common controls 6": 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' in text,
        "asInvoker": 'level="asInvoker"' in text,
        "supportedOS entries": len(re.findall(r"<supportedOS ", text)),
        "dpiAware": re.search(r"<dpiAware[^>]*>([^<]*)<", text).group(1),
    }
    print("manifest: " + ", ".join(f"{k}={v}" for k, v in found.items()))
    if embedded.rstrip(b"\0") != written:
        fail("the embedded manifest differs from resources/windows/pzelvo.manifest")


def check_version(exe, version):
    data = resource(exe, RT_VERSION)
    signature = data.find(struct.pack("<I", 0xFEEF04BD))
    if signature < 0:
        fail("the version resource has no VS_FIXEDFILEINFO")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, signature + 8)
    numbers = f"{file_ms >> 16}.{file_ms & 0xFFFF}.{file_ls >> 16}.{file_ls & 0xFFFF}"
    text = data.decode("utf-16-le", errors="replace")
    strings = dict(re.findall(r"(FileVersion|ProductVersion|ProductName|FileDescription)"
                              r"\x00+([^\x00]+)", text))
    print(f"version: fixed {numbers}, " + ", ".join(f"{k}={v}" for k, v in sorted(strings.items())))
    if (numbers != f"{version}.0" or (file_ms, file_ls) != (product_ms, product_ls)
            or strings.get("FileVersion") != version or strings.get("ProductVersion") != version):
        fail(f"the version resource does not say {version}")


def main():
    exe, manifest, version, objdump = sys.argv[1:5]
    check_subsystem(exe, objdump)
    check_icon(exe)
    check_manifest(exe, manifest)
    check_version(exe, version)
    print("resources: all present")


if __name__ == "__main__":
    main()
