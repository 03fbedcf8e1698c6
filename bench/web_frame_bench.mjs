// Frame times of the game in headless Chromium at 1280 x 720 (WebGL 2 on SwiftShader, the
// software renderer), beside which bench/frame_bench gives the native window's; the page's
// download size (raw and gzip) and its time to the first menu frame.
//
//   bash scripts/web.sh && node bench/web_frame_bench.mjs [--seconds 10] [--port 8643]
//                                                        [--pictures DIR]
//
// It serves build-web/ itself on 127.0.0.1, drives Chromium over its debugging pipe (no
// network port), and for each scene opens the page fresh:
//   menu     the page without arguments, measured once the menu is up;
//   level 3  the page with ?args=--level 3, measured once the level's start panel is up.
// Per scene: the interval between the browser's animation frames (what a player sees: the
// game's step, drawing and the browser's compositing, at most the display's 60 a second)
// and the CPU time of the game's own frame callback (step and WebGL submission), each as
// median and 95th percentile in ms. Time to the first menu frame: from the navigation's
// start to the end of the first animation frame drawn in the menu scene.

import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { readFileSync, statSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { join, extname, dirname } from "node:path";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "build-web");
const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? Number(argv[i + 1]) : fallback;
};
const sampleSeconds = option("--seconds", 10);
const picturesAt = argv.indexOf("--pictures");
const pictures = picturesAt >= 0 ? argv[picturesAt + 1] : "";  // a PNG of each scene, at its end
const port = option("--port", 8643);
if (!(sampleSeconds > 0 && sampleSeconds <= 600) || !(port >= 1 && port <= 65535)) {
  console.error("web_frame_bench: --seconds 0..600, --port 1..65535");
  process.exit(2);
}
const files = ["skyhaul.html", "skyhaul.js", "skyhaul.wasm", "skyhaul.data"];
for (const f of files) {
  try {
    statSync(join(root, f));
  } catch {
    console.error(`web_frame_bench: ${join(root, f)} is missing; run bash scripts/web.sh first`);
    process.exit(2);
  }
}

// --- the page, served from this machine only -------------------------------------------
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png" };
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
  if (path.includes("..")) { res.writeHead(403).end(); return; }
  try {
    const body = readFileSync(join(root, path));
    res.writeHead(200, { "Content-Type": types[extname(path)] || "application/octet-stream" });
    res.end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(port, "127.0.0.1", ok));

// --- Chromium over the debugging pipe ----------------------------------------------------
const profile = mkdtempSync(join(tmpdir(), "skyhaul-bench-"));
const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-first-run", "--disable-quic", `--user-data-dir=${profile}`, "--remote-debugging-pipe",
  "--window-size=1280,720", "--autoplay-policy=no-user-gesture-required", "about:blank"];
if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
const browser = spawn("chromium", flags, { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
const toBrowser = browser.stdio[3], fromBrowser = browser.stdio[4];
let nextId = 1, pending = new Map(), listeners = [], buffered = "";
fromBrowser.on("data", (chunk) => {
  buffered += chunk.toString("utf8");
  let end;
  while ((end = buffered.indexOf("\0")) >= 0) {
    const message = JSON.parse(buffered.slice(0, end));
    buffered = buffered.slice(end + 1);
    if (message.id && pending.has(message.id)) {
      const { ok, fail } = pending.get(message.id);
      pending.delete(message.id);
      message.error ? fail(new Error(JSON.stringify(message.error))) : ok(message.result);
    } else {
      for (const l of listeners) l(message);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  return new Promise((ok, fail) => pending.set(id, { ok, fail }));
}
const timeout = (ms, what) => new Promise((_, fail) =>
  setTimeout(() => fail(new Error(`timed out after ${ms / 1000} s: ${what}`)), ms));

async function openPage(query) {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  await send("Emulation.setDeviceMetricsOverride",
             { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false }, sessionId);
  await send("Runtime.enable", {}, sessionId);
  // Before the page's own script: every animation frame's end and the game's callback time.
  await send("Page.addScriptToEvaluateOnNewDocument", { source: `
    window.__bench = { frames: [], work: [], scene: -1, firstMenuFrame: 0 };
    (function tick(now) {
      window.__bench.frames.push(now);
      requestAnimationFrame(tick);
    })(performance.now());
    window.Module = window.Module || {};
    Object.defineProperty(window, "Module", { configurable: true, set(m) {
      let start = 0;
      m.preMainLoop = () => { start = performance.now(); };
      m.postMainLoop = () => {
        const end = performance.now();
        window.__bench.work.push(end - start);
        if (window.__bench.scene === 1 && !window.__bench.firstMenuFrame)
          window.__bench.firstMenuFrame = end;
      };
      const print = m.print;
      m.print = (line) => {
        const s = /^Scene (\\d+) active/.exec(line);
        if (s) window.__bench.scene = Number(s[1]);
        print(line);
      };
      Object.defineProperty(window, "Module", { value: m, writable: true });
    }, get() { return undefined; } });` }, sessionId);
  await send("Page.enable", {}, sessionId);
  await send("Page.navigate", { url: `http://127.0.0.1:${port}/skyhaul.html${query}` }, sessionId);
  return { targetId, sessionId };
}

const evaluate = async (sessionId, expression) =>
  (await send("Runtime.evaluate", { expression, returnByValue: true }, sessionId)).result.value;

async function waitFor(sessionId, expression, seconds, what) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await evaluate(sessionId, expression)) return;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

const percentile = (values, p) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.min(v.length - 1, Math.floor(p * v.length))] : NaN;
};

async function measure(name, query, scene, settleSeconds) {
  const { targetId, sessionId } = await openPage(query);
  await waitFor(sessionId, `window.__bench && window.__bench.scene === ${scene}`, 120,
                `scene ${scene}`);
  const firstMenu = scene === 1
    ? await (async () => {
        await waitFor(sessionId, "window.__bench.firstMenuFrame > 0", 60, "a menu frame");
        return evaluate(sessionId, "window.__bench.firstMenuFrame");
      })()
    : NaN;
  await new Promise((ok) => setTimeout(ok, settleSeconds * 1000));
  await evaluate(sessionId, "window.__bench.frames = []; window.__bench.work = []; 0");
  await new Promise((ok) => setTimeout(ok, sampleSeconds * 1000));
  const { frames, work } = await evaluate(sessionId,
    "({ frames: window.__bench.frames, work: window.__bench.work })");
  if (pictures) {
    const { data } = await send("Page.captureScreenshot", { format: "png" }, sessionId);
    writeFileSync(join(pictures, `web_${name.replace(" ", "_")}.png`), Buffer.from(data, "base64"));
  }
  await send("Target.closeTarget", { targetId });
  const intervals = frames.slice(1).map((t, i) => t - frames[i]);
  return { name, frames: intervals.length,
           frameP50: percentile(intervals, 0.5), frameP95: percentile(intervals, 0.95),
           workP50: percentile(work, 0.5), workP95: percentile(work, 0.95), firstMenu };
}

let status = 0;
try {
  const results = await Promise.race([
    (async () => [await measure("menu", "", 1, 3), await measure("level 3", "?args=--level%203", 2, 5)])(),
    timeout(600000, "the whole benchmark"),
  ]);
  const ms = (x) => (Number.isFinite(x) ? x.toFixed(1) : "-");
  console.log("scene     frames  interval p50 / p95 (ms)  game callback p50 / p95 (ms)");
  for (const r of results)
    console.log(`${r.name.padEnd(9)} ${String(r.frames).padStart(6)}  ${ms(r.frameP50).padStart(8)} / ${ms(r.frameP95).padEnd(12)}  ${ms(r.workP50).padStart(8)} / ${ms(r.workP95)}`);
  console.log(`time to the first menu frame: ${ms(results[0].firstMenu)} ms (from the navigation's start, served from this machine)`);
  let raw = 0, gz = 0;
  for (const f of files) {
    const body = readFileSync(join(root, f));
    const packed = gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gz += packed;
    console.log(`${f.padEnd(13)} ${(body.length / 1024).toFixed(0).padStart(6)} KiB, gzip ${(packed / 1024).toFixed(0).padStart(6)} KiB`);
  }
  console.log(`download      ${(raw / 1024).toFixed(0).padStart(6)} KiB, gzip ${(gz / 1024).toFixed(0).padStart(6)} KiB`);
} catch (e) {
  console.error(`web_frame_bench: ${e.message}`);
  status = 1;
} finally {
  const ended = new Promise((ok) => browser.once("exit", ok));
  browser.kill();
  await Promise.race([ended, new Promise((ok) => setTimeout(ok, 5000))]);
  server.close();
  try {
    rmSync(profile, { recursive: true, force: true });
  } catch (e) {
    console.error(`web_frame_bench: could not remove ${profile}: ${e.message}`);
  }
}
process.exit(status);
