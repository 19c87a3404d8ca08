#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs two numtext programs over the same vectors and demands byte-identical
output: the conversions must not depend on the system, its C library or the
machine the core is compiled for.

usage: numtext_vectors.py [--random N --seed S] REFERENCE CORPUS_DIR -- COMMAND...
REFERENCE is the native numtext, COMMAND the one under test (for example
wine numtext.exe, or node numtext.js). The vectors: the fuzz corpus, the edge
cases below, and seeded random texts and bit patterns, each under four pairs
of separators; --random adds N random binary32 values to format, N random
texts to parse and N random equations to solve, drawn from a generator seeded
with S, each under one of the four pairs.
"""
import argparse
import os
import random
import struct
import subprocess
import sys

SETTINGS = [(".", ","), (",", "."), (",", " "), (".", "'")]
EDGE_TEXTS = [
    "", " ", "0", "-0", "+0", ".", "-.", "5.", ".5", "E5", "1e", "1e+", "1e-400", "1e400",
    "inf", "-INF", "nAn", "Infinity", "1,5", "1.5", "1,5,3", "1.234,5", "- 1", "+-1", "1d5",
    "\t 12 \n", "1\u00a02", "0.1", "3.4028235e38", "3.4028236e38", "1.4e-45", "7e-46",
    "123456789012345678901234567890", "0.000000000000000000001", "9" * 300, "1e99999999",
    "2.5", "0,005", "-0,004999", "99999999999999999999e-20",
]
EDGE_BITS = [0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x00800000, 0x7F7FFFFF, 0xFF7FFFFF,
             0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x3F800000, 0x3C23D70A, 0xBB23D70A,
             0x3BA3D70A, 0x4B189680, 0x5A0E1BCA, 0x3F7FFFFF]


def hexed(text):
    data = text if isinstance(text, bytes) else text.encode("utf-8")
    return data.hex()


def random_text(rng):
    alphabet = "0123456789" * 3 + ".,eE+- '\tiInNaAf\u00a0"
    return "".join(rng.choice(alphabet) for _ in range(rng.randint(0, 30)))


def corpus(directory):
    for name in sorted(os.listdir(directory)):
        with open(os.path.join(directory, name), "rb") as entry:
            data = entry.read()
        if len(data) >= 2:
            yield data[2:]


def vectors(corpus_dir):
    rng = random.Random(20260509)
    texts = [hexed(t) for t in EDGE_TEXTS]
    texts += [hexed(t) for t in corpus(os.path.join(corpus_dir, "text_to_number"))]
    texts += [hexed(random_text(rng)) for _ in range(3000)]
    bits = [f"0x{b:08x}" for b in EDGE_BITS]
    for exponent in range(-45, 39):  # both neighbours of every power of ten
        near = struct.unpack("<I", struct.pack("<f", 10.0 ** exponent))[0]
        bits += [f"0x{b:08x}" for b in (near - 1, near, near + 1)]
    bits += [f"0x{rng.getrandbits(32):08x}" for _ in range(5000)]
    triples = []
    for entry in corpus(os.path.join(corpus_dir, "solve")):
        fields = entry.split(b"|")
        if len(fields) == 3:
            triples.append("\t".join(hexed(f) for f in fields))
    numbers = ["0", "1", "-1", "2", "-3", "0,5", "1e20", "1e-20", "3e38", "x", ""] + \
              [str(rng.uniform(-1e6, 1e6)) for _ in range(20)]
    for _ in range(3000):
        triples.append("\t".join(hexed(rng.choice(numbers)) for _ in range(3)))
    return {"parse": texts, "format": bits, "solve": triples}


def run(command, mode, settings, lines):
    stdin = ("\n".join(lines) + "\n").encode()
    done = subprocess.run(command + [mode, *settings], input=stdin, capture_output=True, check=True)
    return done.stdout


def random_numeral(rng):
    """A text shaped like a typed number, mostly valid under some separators."""
    def digits(most):
        return "".join(rng.choice("0123456789") for _ in range(rng.randint(0, most)))
    text = rng.choice(["", "", "-", "+", " ", "\t-"]) + digits(rng.choice([3, 8, 25]))
    if rng.random() < 0.7:
        text += rng.choice(".,,' ") + digits(rng.choice([2, 9, 25]))
    if rng.random() < 0.3:
        text += rng.choice("eE") + rng.choice(["", "-", "+"]) + digits(rng.choice([2, 3, 7]))
    return text + rng.choice(["", "", " ", "\n"])


def random_vectors(count, seed):
    rng = random.Random(seed)
    texts = [hexed(random_numeral(rng) if rng.random() < 0.8 else random_text(rng))
             for _ in range(count)]
    bits = [f"0x{rng.getrandbits(32):08x}" for _ in range(count)]
    triples = ["\t".join(hexed(random_numeral(rng)) for _ in range(3)) for _ in range(count)]
    return {"parse": texts, "format": bits, "solve": triples}


def main():
    split = sys.argv.index("--")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--random", type=int, default=0, metavar="N")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("reference")
    parser.add_argument("corpus_dir")
    options = parser.parse_args(sys.argv[1:split])
    reference, corpus_dir = options.reference, options.corpus_dir
    tested = sys.argv[split + 1:]
    fixed = vectors(corpus_dir)
    randoms = random_vectors(options.random, options.seed)
    if options.random:
        print(f"{options.random} random cases per mode, seed {options.seed}, "
              f"shared out among the {len(SETTINGS)} pairs of separators")
    total = 0
    for mode, fixed_lines in fixed.items():
        for index, settings in enumerate(SETTINGS):
            lines = fixed_lines + randoms[mode][index::len(SETTINGS)]
            expected = run([reference], mode, settings, lines)
            actual = run(tested, mode, settings, lines)
            if actual != expected:
                want_lines, got_lines = expected.split(b"\n"), actual.split(b"\n")
                line = next((i for i, p in enumerate(zip(want_lines, got_lines)) if p[0] != p[1]),
                            min(len(want_lines), len(got_lines)) - 1)
                want, got = want_lines[line], got_lines[line] if line < len(got_lines) else b""
                print(f"{mode} {settings}: line {line + 1} ({lines[line]}) differs:\n"
                      f"  reference {want!r}\n  tested    {got!r}")
                return 1
            total += len(lines)
            print(f"{mode} DS={settings[0]!r} TS={settings[1]!r}: {len(lines)} cases, "
                  f"{len(actual)} bytes identical")
    print(f"numtext: {total} cases identical")
    return 0


if __name__ == "__main__":
    sys.exit(main())
