// The game's page in a real headless Chromium: a server for the built page on 127.0.0.1, the
// browser (the system's chromium, or SKYHAUL_CHROMIUM), and a page whose console lines the
// tests wait for.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".mjs": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

/// Serves the files under `root` (and nothing outside it) on 127.0.0.1, on a free port.
export async function serve(root) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    if (url.pathname === "/blank.html") {
      res.writeHead(200, { "Content-Type": "text/html" }).end("<!doctype html><title>blank</title>");
      return;
    }
    if (url.pathname === "/favicon.ico") {
      res.writeHead(204).end();  // the page has none; no 404 line in its console
      return;
    }
    const file = path.resolve(base, "." + decodeURIComponent(url.pathname));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      const body = await readFile(file);
      res.writeHead(200, {
        "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-store",
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { origin: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

export function findChromium() {
  if (process.env.SKYHAUL_CHROMIUM) return process.env.SKYHAUL_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one; try the next name
    }
  }
  throw new Error("no chromium on PATH (set SKYHAUL_CHROMIUM to the browser's path)");
}

export async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), "skyhaul-chromium-"));
  const args = [
    "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--no-first-run", "--disable-quic", `--user-data-dir=${profile}`,
    // A page in a tab the browser thinks hidden would get no animation frames.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows", "--autoplay-policy=no-user-gesture-required",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, protocolTimeout: 600000,
    defaultViewport: null,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// One tab of the game: its console lines, and waits on them.
export class GamePage {
  static async open(context, url, { viewport, initScript } = {}) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    const game = new GamePage(page);
    if (initScript) await page.evaluateOnNewDocument(initScript);
    await game.goto(url);
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on("console", (m) => this.take(m.text()));
    page.on("pageerror", (e) => this.take(`page error: ${e.message}`));
  }

  take(text) {
    for (const line of text.split("\n")) {
      this.lines.push(line);
      this.waiters = this.waiters.filter((w) => !w.check());
    }
  }

  async goto(url) {
    this.lines = [];
    await this.page.goto(url, { waitUntil: "load" });
  }

  async reload() {
    this.lines = [];
    await this.page.reload({ waitUntil: "load" });
  }

  count(fragment) {
    return this.lines.filter((l) => l.includes(fragment)).length;
  }

  /// Resolves once a console line contains `fragment` (`times` of them); fails after
  /// `seconds` with the lines seen, so a page that never gets there says where it stood.
  waitForLine(fragment, { times = 1, seconds = 120 } = {}) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          if (this.count(fragment) < times) return false;
          clearTimeout(waiter.timer);
          resolve();
          return true;
        },
      };
      if (waiter.check()) return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no line "${fragment}" within ${seconds} s; the page said:\n  ` +
                         this.lines.slice(-25).join("\n  ")));
      }, seconds * 1000);
      this.waiters.push(waiter);
    });
  }

  /// Lets the page draw `n` animation frames (a tab behind another gets none: bring it to
  /// the front first). Fails after `seconds` rather than wait for ever.
  frames(n, seconds = 120) {
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${n} animation frames took over ${seconds} s`)),
                         seconds * 1000);
    });
    const drawn = this.page.evaluate((count) => new Promise((done) => {
      const step = (left) => (left <= 0 ? done() : requestAnimationFrame(() => step(left - 1)));
      step(count);
    }), n);
    return Promise.race([drawn, late]).finally(() => clearTimeout(timer));
  }

  front() {
    return this.page.bringToFront();
  }

  async screenshot() {
    return this.page.screenshot({ type: "png" });
  }

  /// A finger on the page at CSS pixel (x, y): touchStart now, the returned lift touchEnd.
  async touchDown(x, y, id = 1) {
    const cdp = await this.cdp();
    const point = { x, y, id, radiusX: 4, radiusY: 4, force: 1 };
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    return async () => cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async tap(x, y) {
    const lift = await this.touchDown(x, y);
    await this.frames(2);
    await lift();
  }

  async cdp() {
    if (!this.session) this.session = await this.page.createCDPSession();
    return this.session;
  }

  storage(name) {
    return this.page.evaluate((key) => window.localStorage.getItem(key), name);
  }

  close() {
    return this.page.close();
  }
}
