// Reads the 8-bit RGB and RGBA PNG files the browser's screenshots and the game's own
// --screenshot write, into {width, height, rgba}: enough for pixel checks, no library.
import { inflateSync } from "node:zlib";

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function decodePng(bytes) {
  const buf = Buffer.from(bytes);
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG file");
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < buf.length;) {
    const length = buf.readUInt32BE(at);
    const type = buf.toString("latin1", at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6))
        throw new Error(`PNG kind not read here (depth ${depth}, colour ${colour}, interlace ${interlace})`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = new Uint8Array(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = new Uint8Array(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      out[i] = (line[i] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      rgba[o] = out[x * channels];
      rgba[o + 1] = out[x * channels + 1];
      rgba[o + 2] = out[x * channels + 2];
      rgba[o + 3] = channels === 4 ? out[x * channels + 3] : 255;
    }
    previous = out;
  }
  return { width, height, rgba };
}

/// The mean colour [r, g, b] of the pixels in the box (pixel coordinates from the top left).
export function meanColour(image, box) {
  const x0 = Math.max(0, Math.round(box.x)), y0 = Math.max(0, Math.round(box.y));
  const x1 = Math.min(image.width, Math.round(box.x + box.width));
  const y1 = Math.min(image.height, Math.round(box.y + box.height));
  const sum = [0, 0, 0];
  let n = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const o = (y * image.width + x) * 4;
      sum[0] += image.rgba[o];
      sum[1] += image.rgba[o + 1];
      sum[2] += image.rgba[o + 2];
      ++n;
    }
  return n ? sum.map((s) => s / n) : [0, 0, 0];
}

export function colourDistance(a, b) {
  return Math.max(...a.map((v, i) => Math.abs(v - b[i])));
}

/// The share of pixels in the box whose colour moved by more than `threshold` between images.
export function changedShare(a, b, box, threshold = 24) {
  let changed = 0, n = 0;
  for (let y = Math.round(box.y); y < Math.round(box.y + box.height); ++y)
    for (let x = Math.round(box.x); x < Math.round(box.x + box.width); ++x) {
      const o = (y * a.width + x) * 4;
      const d = Math.max(Math.abs(a.rgba[o] - b.rgba[o]), Math.abs(a.rgba[o + 1] - b.rgba[o + 1]),
                         Math.abs(a.rgba[o + 2] - b.rgba[o + 2]));
      if (d > threshold) ++changed;
      ++n;
    }
  return n ? changed / n : 0;
}
