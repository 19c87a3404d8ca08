// SPDX-License-Identifier: MIT
// What the picture of y = A x² + B x + C shows, as numbers and words, without
// the DOM: the curve, the roots marked at the values the result fields show
// and with their texts, the vertex, the part of the plane in view, the axes'
// ticks and the text a screen reader reads for it. The curve is drawn in
// doubles, for illustration; every number the picture writes is written by
// the core, through `write`, as the result fields are.

// The largest single-precision value: the core writes nothing beyond it.
const FLOAT_MAX = 3.4028234663852886e38;
// The view reaches this far past the marks, as a share of their distance.
const MARGIN = 0.25;
// Numbers are written with two decimals, so no tick step is smaller, and ten
// significant digits, so a view is never narrower than a millionth of where
// it lies.
const SMALLEST_STEP = 0.01;
const SMALLEST_HALF_WIDTH = 0.05;
const RELATIVE_HALF_WIDTH = 1e-6;
// A few labels per axis, not a ruler.
const MOST_TICKS = 7;

const writable = (value) => Math.abs(value) <= FLOAT_MAX;

// The number a result field's text stands for, read back with the separators
// it was written with: "1.000.000,00" -> 1000000.
export function valueOfText(text, settings) {
  return Number(text.split(settings.thousands).join("").replace(settings.decimal, "."));
}

function halfWidthAround(center, wanted) {
  return Math.max(wanted, SMALLEST_HALF_WIDTH, Math.abs(center) * RELATIVE_HALF_WIDTH);
}

// The marks' span, widened by the margin on each side, with the curve's
// values at its ends and the x-axis in the vertical span.
function viewAround(center, halfWidth, curve, heights) {
  const reach = halfWidth * (1 + MARGIN);
  const xMin = center - reach;
  const xMax = center + reach;
  const ys = [0, curve(xMin), curve(xMax), ...heights];
  let yMin = Math.min(...ys);
  let yMax = Math.max(...ys);
  const pad = yMax > yMin ? (yMax - yMin) * 0.1 : 1;
  yMin -= pad;
  yMax += pad;
  return { xMin, xMax, yMin, yMax };
}

function rootsOf(fields, settings) {
  const roots = [];
  for (const [field, name] of [["ex2", "x2"], ["ex1", "x1"], ["ex12", "x1/2"], ["exlin", "x"]]) {
    if (fields[field] !== "-") {
      roots.push({ field, name, text: fields[field], value: valueOfText(fields[field], settings) });
    }
  }
  return roots;
}

function parabola(a, b, c, roots, write) {
  const x = -b / (2 * a);
  const y = c - (b * b) / (4 * a);
  // The vertex form keeps the curve's digits far from the origin.
  const curve = (t) => a * (t - x) * (t - x) + y;
  const vertex = { x, y, text: `${write(x)} | ${write(y)}`, opensUpwards: a > 0 };
  const opening = a > 0 ? "nach oben" : "nach unten";
  const crossing =
    roots.length === 2 ? `schneidet die x-Achse bei ${roots[0].text} und ${roots[1].text}`
      : roots.length === 1 ? `berührt die x-Achse bei ${roots[0].text}`
        : "erreicht die x-Achse nicht";
  const scene = { kind: "parabola", curve, roots, vertex };
  if (roots.length === 2 && !writable(y)) {
    // The vertex lies deeper than any number the axis could be labelled with.
    return {
      ...scene, view: null, tooFarApart: true,
      description: `Parabel, ${opening} geöffnet, ${crossing}; die Nullstellen liegen zu weit auseinander, ` +
        "um sie mit dem Scheitel in einem Bild zu zeigen",
    };
  }
  let center = x;
  let wanted;
  if (roots.length === 2) {
    center = (roots[0].value + roots[1].value) / 2;
    wanted = (roots[1].value - roots[0].value) / 2;
  } else if (roots.length === 1) {
    center = roots[0].value;
    wanted = Math.max(1, Math.abs(center) / 2);
  } else {
    // Wide enough that the curve climbs as far again as the vertex lies from the axis.
    wanted = Math.sqrt(Math.abs(y / a));
  }
  const halfWidth = halfWidthAround(center, Math.max(wanted, Math.abs(x - center)));
  return {
    ...scene, view: viewAround(center, halfWidth, curve, [y]), tooFarApart: false,
    description: `Parabel, ${opening} geöffnet, Scheitel bei ${vertex.text}, ${crossing}`,
  };
}

function line(b, c, roots) {
  const root = roots[0];
  const curve = (t) => b * (t - root.value);
  const halfWidth = halfWidthAround(root.value, Math.max(1, Math.abs(root.value) / 2));
  return {
    kind: "line", curve, roots, vertex: null, tooFarApart: false,
    view: viewAround(root.value, halfWidth, curve, []),
    description: `Gerade, ${b > 0 ? "steigend" : "fallend"}, schneidet die x-Achse bei ${root.text}`,
  };
}

function horizontal(c, write) {
  const curve = () => c;
  const description = c === 0 ? "Waagerechte Gerade auf der x-Achse: jedes x ist eine Lösung"
    : `Waagerechte Gerade bei y = ${write(c)}, erreicht die x-Achse nicht`;
  return {
    kind: "horizontal", curve, roots: [], vertex: null, tooFarApart: false,
    view: viewAround(0, 4, curve, [c]), description,
  };
}

// The picture of the solved equation: a, b, c as the solve read them, the
// result fields' texts, the separators and the core's writing.
export function sceneOf({ a, b, c, fields, settings, write }) {
  const roots = rootsOf(fields, settings);
  if (a !== 0) return parabola(a, b, c, roots, write);
  if (b !== 0) return line(b, c, roots);
  return horizontal(c, write);
}

// Ticks for an axis from `min` to `max` drawn `length` pixels long: the
// fewest-digit step (1, 2 or 5 times a power of ten, at least 0.01) whose
// labels, written by the core, differ from each other and are at least
// `room(text)` pixels apart. Each tick lies at the single-precision value its
// label writes. Where no step leaves room for two labels, one.
export function chooseTicks(min, max, length, write, room) {
  const scale = length / (max - min);
  let fallback = [];
  for (let power = Math.floor(Math.log10(Math.max((max - min) / 10, SMALLEST_STEP))); ; ++power) {
    for (const digit of [1, 2, 5]) {
      const step = digit * 10 ** power;
      if (step < SMALLEST_STEP) continue;
      const ticks = [];
      for (let k = Math.ceil(min / step); k * step <= max; ++k) {
        const value = Math.fround(k * step);
        if (writable(value) && value >= min && value <= max) ticks.push({ value, text: write(value) });
      }
      const texts = new Set(ticks.map((t) => t.text));
      const apart = ticks.every((t, i) => i === 0 ||
        (t.value - ticks[i - 1].value) * scale >= (room(t.text) + room(ticks[i - 1].text)) / 2);
      if (ticks.length >= 2 && ticks.length <= MOST_TICKS && texts.size === ticks.length && apart) return ticks;
      if (ticks.length >= 1) {
        fallback = [ticks.reduce((best, t) => (Math.abs(t.value) < Math.abs(best.value) ? t : best))];
      }
      if (step > max - min) return fallback;
    }
  }
}
