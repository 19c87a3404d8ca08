// SPDX-License-Identifier: MIT
// The picture below the form: y = A x² + B x + C of the last solved equation
// as an SVG, built node by node (no markup from text), redrawn when its width
// changes. A screen reader reads it as one image with a text alternative; it
// takes no focus and announces nothing.

import { chooseTicks, sceneOf } from "./graph_view.js";

const SVG = "http://www.w3.org/2000/svg";
const FONT_SIZE = 12;
// An upper bound of a digit's width in the labels' font, in pixels.
const CHARACTER_WIDTH = 0.6 * FONT_SIZE;
const PADDING = { left: 6, right: 6, top: 8, bottom: 8 + 2 * FONT_SIZE };
const SAMPLES = 240;
// Past this many pixels outside the plot a point of the curve is cut, which
// the clip hides anyway; it keeps the coordinates in a range SVG draws.
const BEYOND = 1000;

const textWidth = (text) => text.length * CHARACTER_WIDTH;
const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

function node(name, attributes, parent) {
  const element = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  parent?.append(element);
  return element;
}

// A text no wider than `room` pixels: one longer than that, such as a value
// near the end of the single-precision range on a phone, is set narrower.
function text(parent, content, attributes, room) {
  const element = node("text", attributes, parent);
  element.textContent = content;
  if (textWidth(content) > room) {
    element.setAttribute("textLength", String(room));
    element.setAttribute("lengthAdjust", "spacingAndGlyphs");
  }
  return element;
}

// A label centred on x, kept whole inside the picture: moved in from an edge
// it would cross.
function label(parent, content, x, y, { anchorWithin, className }) {
  const [low, high] = anchorWithin;
  const half = Math.min(textWidth(content), high - low) / 2;
  const middle = clamp(x, low + half, high - half);
  return text(parent, content, { x: middle, y, "text-anchor": "middle", class: className }, high - low);
}

export class EquationPicture {
  constructor(figure) {
    this.figure = figure;
    this.scene = null;
    this.width = 0;
    new ResizeObserver(() => {
      if (this.scene !== null && this.figure.clientWidth !== this.width) this.draw();
    }).observe(figure);
  }

  // After an error or before a solve: no picture.
  clear() {
    this.scene = null;
    this.figure.hidden = true;
    this.figure.replaceChildren();
  }

  // `solver` is the core; `texts` the three coefficients' texts it accepted;
  // `fields` the result fields' texts by their ids.
  show({ solver, settings, texts, fields }) {
    const [a, b, c] = texts.map((text) => solver.readNumber(text, settings));
    const write = (value) => solver.writeNumber(value, settings);
    this.write = write;
    this.scene = sceneOf({ a, b, c, fields, settings, write });
    this.figure.hidden = false;
    this.draw();
  }

  draw() {
    this.width = this.figure.clientWidth;
    const width = Math.max(this.width, 200);
    const height = clamp(Math.round(width * 0.6), 260, 380);
    const svg = node("svg", {
      width, height, viewBox: `0 0 ${width} ${height}`, role: "img", "aria-label": this.scene.description,
    });
    const plot = {
      left: PADDING.left, right: width - PADDING.right, top: PADDING.top, bottom: height - PADDING.bottom,
    };
    node("rect", { x: plot.left, y: plot.top, width: plot.right - plot.left, height: plot.bottom - plot.top,
      class: "plot-area" }, svg);
    if (this.scene.tooFarApart) {
      this.drawMessage(svg, plot);
    } else {
      this.drawScene(svg, plot);
    }
    this.figure.replaceChildren(svg);
  }

  drawMessage(svg, plot) {
    const message = node("text", { x: (plot.left + plot.right) / 2, y: (plot.top + plot.bottom) / 2,
      "text-anchor": "middle", class: "message" }, svg);
    ["Die Nullstellen liegen zu weit auseinander,", "um sie mit dem Scheitel", "in einem Bild zu zeigen."]
      .forEach((line, i) => {
        node("tspan", { x: (plot.left + plot.right) / 2, dy: i === 0 ? "-1.2em" : "1.2em" }, message)
          .textContent = line;
      });
  }

  drawScene(svg, plot) {
    const { view, curve, roots, vertex } = this.scene;
    const toX = (x) => plot.left + ((x - view.xMin) / (view.xMax - view.xMin)) * (plot.right - plot.left);
    const toY = (y) => plot.bottom - ((y - view.yMin) / (view.yMax - view.yMin)) * (plot.bottom - plot.top);
    const within = [plot.left, plot.right];

    const grid = node("g", { class: "grid" }, svg);
    const xTicks = chooseTicks(view.xMin, view.xMax, plot.right - plot.left, this.write,
      (text) => textWidth(text) + FONT_SIZE);
    for (const tick of xTicks) {
      node("line", { x1: toX(tick.value), x2: toX(tick.value), y1: plot.top, y2: plot.bottom }, grid);
      label(svg, tick.text, toX(tick.value), plot.bottom + 1.5 * FONT_SIZE,
        { anchorWithin: within, className: "tick x-tick" });
    }
    const yTicks = chooseTicks(view.yMin, view.yMax, plot.bottom - plot.top, this.write, () => 2 * FONT_SIZE);
    for (const tick of yTicks) {
      node("line", { x1: plot.left, x2: plot.right, y1: toY(tick.value), y2: toY(tick.value) }, grid);
      // The x-axis says where y is 0, and the roots' labels sit there; a
      // label above its line must stay inside the picture.
      const y = toY(tick.value) - 3;
      if (tick.value === 0 || y - FONT_SIZE < plot.top) continue;
      text(svg, tick.text, { x: plot.left + 3, y, class: "tick y-tick" }, plot.right - plot.left - 6);
    }

    node("line", { x1: plot.left, x2: plot.right, y1: toY(0), y2: toY(0), class: "axis" }, svg);
    if (view.xMin <= 0 && view.xMax >= 0) {
      node("line", { x1: toX(0), x2: toX(0), y1: plot.top, y2: plot.bottom, class: "axis" }, svg);
    }

    const clipId = "picture-plot";
    const clip = node("clipPath", { id: clipId }, svg);
    node("rect", { x: plot.left, y: plot.top, width: plot.right - plot.left, height: plot.bottom - plot.top }, clip);
    const points = [];
    for (let i = 0; i <= SAMPLES; ++i) {
      const x = view.xMin + ((view.xMax - view.xMin) * i) / SAMPLES;
      points.push(`${toX(x).toFixed(2)},${clamp(toY(curve(x)), plot.top - BEYOND, plot.bottom + BEYOND).toFixed(2)}`);
    }
    node("polyline", { points: points.join(" "), class: "curve", "clip-path": `url(#${clipId})` }, svg);

    // The vertex's label outside the parabola: below its lowest point, above
    // its highest.
    const side = vertex !== null && !vertex.opensUpwards ? -1 : 1;
    if (vertex !== null) {
      node("circle", { cx: toX(vertex.x), cy: toY(vertex.y), r: 4, class: "vertex" }, svg);
      const y = clamp(toY(vertex.y) + side * 1.6 * FONT_SIZE, plot.top + FONT_SIZE, plot.bottom - 4);
      const content = `S(${vertex.text})`;
      if (textWidth(content) <= plot.right - plot.left) {
        label(svg, content, toX(vertex.x), y, { anchorWithin: within, className: "vertex-label" });
      } else {
        // Too long for one line: x above y, inside the parabola, where it has room.
        const first = toY(vertex.y) + (side > 0 ? -2.4 * FONT_SIZE : 1.8 * FONT_SIZE);
        const bar = content.indexOf(" | ");
        [content.slice(0, bar + 2), content.slice(bar + 3)].forEach((line, i) => label(svg, line, toX(vertex.x),
          first + i * 1.2 * FONT_SIZE, { anchorWithin: within, className: "vertex-label" }));
      }
    }
    // The first root's label on the other side of the x-axis than the
    // vertex's, the second's on the vertex's side, so that no two long texts
    // cover each other.
    roots.forEach((root, i) => {
      const x = toX(root.value);
      node("circle", { cx: x, cy: toY(0), r: 5, class: "root", "data-field": root.field }, svg);
      const away = i === 0 ? -side : side;
      const y = toY(0) + (away < 0 ? -0.8 * FONT_SIZE : 1.7 * FONT_SIZE);
      label(svg, root.text, x, clamp(y, plot.top + FONT_SIZE, plot.bottom - 4),
        { anchorWithin: within, className: "root-label" }).setAttribute("data-field", root.field);
    });
  }
}
