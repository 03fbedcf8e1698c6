// Where the game's layout files put an element on the page: the 1920 x 1080 reference screen
// (rectangles from its lower-left corner) scaled to fit the viewport, bars where the shapes
// differ, as the game fits it.
import { readFileSync } from "node:fs";

/// The layout file's JSON without its // comments (none sit inside a string there).
export function readCommentedJson(path) {
  const text = readFileSync(path, "utf8");
  let out = "", inString = false;
  for (let i = 0; i < text.length; ++i) {
    const c = text[i];
    if (inString) {
      out += c;
      if (c === "\\") out += text[++i];
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
      out += c;
    } else if (c === "/" && text[i + 1] === "/") {
      while (i < text.length && text[i] !== "\n") ++i;
      out += "\n";
    } else {
      out += c;
    }
  }
  return JSON.parse(out);
}

export class Layout {
  constructor(path, viewport) {
    const file = readCommentedJson(path);
    this.path = path;
    this.elements = file.elements;
    [this.refWidth, this.refHeight] = file.screen;
    this.viewport = viewport;
    this.scale = Math.min(viewport.width / this.refWidth, viewport.height / this.refHeight);
    this.left = (viewport.width - this.refWidth * this.scale) / 2;
    this.top = (viewport.height - this.refHeight * this.scale) / 2;
  }

  /// The element's box in CSS pixels from the page's top left: {x, y, width, height}.
  box(name) {
    const e = this.elements[name];
    if (!e || !e.rect) throw new Error(`${this.path}: no element "${name}" with a rect`);
    if (e.anchor) throw new Error(`${this.path}: "${name}" is anchored; not placed by these tests`);
    const [x, y, w, h] = e.rect;
    return {
      x: this.left + x * this.scale,
      y: this.top + (this.refHeight - y - h) * this.scale,
      width: w * this.scale,
      height: h * this.scale,
    };
  }

  centre(name) {
    const b = this.box(name);
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
  }
}

/// The box shrunk by `share` of its size on every side.
/// A band across the top of `box` (from 8 % to 22 % of its height, the middle 60 % of its
/// width): the face of a button above its caption, the same on every button whatever it says.
export function captionFree(box) {
  return {
    x: box.x + box.width * 0.2,
    y: box.y + box.height * 0.08,
    width: box.width * 0.6,
    height: box.height * 0.14,
  };
}

export function inset(box, share) {
  return {
    x: box.x + box.width * share,
    y: box.y + box.height * share,
    width: box.width * (1 - 2 * share),
    height: box.height * (1 - 2 * share),
  };
}
