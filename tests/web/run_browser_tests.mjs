// The game's page in a real headless Chromium, as a player and as the scenario scripts use it:
//   node tests/web/run_browser_tests.mjs [--build build-web] [--native build/skyhaul] [--only WORD]
// Serves the built page on 127.0.0.1, opens it in the system's chromium and checks the menu
// on the screen where the layout puts it, touches on Play and on the gas pedal, saved
// progress across reloads (also a reload in the middle of a purchase), a second tab on the
// same save, a storage the browser refuses; then runs every scenario script of
// tests/scenarios in the page and compares each run's log and exit code with the native
// program's (with the options of its "# args:" line). One line a check; exit 1 when any fails.
import { execFile } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { GamePage, launch, serve } from "./browser.mjs";
import { Layout, captionFree, inset, readCommentedJson } from "./layout.mjs";
import { changedShare, colourDistance, decodePng, meanColour } from "./png.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const options = { build: "build-web", native: "build/skyhaul", only: "" };
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, "");
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`usage: ${path.basename(process.argv[1])} [--build DIR] [--native PROGRAM] [--only WORD]`);
    process.exit(2);
  }
  options[name] = process.argv[i + 1];
}
const buildDir = path.resolve(root, options.build);
const nativeProgram = path.resolve(root, options.native);

const kViewport = { width: 1280, height: 720 };
const kSave = "skyhaul.prefs";
const menuLayout = new Layout(path.join(root, "assets/menu/menu_layout.json"), kViewport);
const levelLayout = new Layout(path.join(root, "assets/gameplay/gameplay_layout.json"), kViewport);
const truckPrices = readCommentedJson(path.join(root, "assets/menu/menu_scene.json")).TruckPrices;

function check(condition, what) {
  if (!condition) throw new Error(what);
}

/// A snapshot of the save holding `values` ({key: number} as ints), as the game writes one.
function saveWith(values) {
  const entries = {};
  for (const [key, v] of Object.entries(values)) entries[key] = { int: v };
  return JSON.stringify({ "skyhaul-prefs": 1, values: entries });
}

/// The save's values as {key: value}, or null when there is none.
function savedValues(text) {
  if (text === null) return null;
  const snapshot = JSON.parse(text);
  const out = {};
  for (const [key, entry] of Object.entries(snapshot.values)) out[key] = Object.values(entry)[0];
  return out;
}

/// An init script that puts `text` in the save before the page's own scripts run, once
/// (a later reload finds what the game wrote).
function seedSave(text) {
  return `if (sessionStorage.getItem("seeded") === null) {
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem(${JSON.stringify(kSave)}, ${JSON.stringify(text)});
  }`;
}

// ---- what the screen shows

/// Whether the elements show the panel's button look: each differs from the ring just
/// around it, and all look alike (one sprite).
function buttonsShown(image, layout, names) {
  const colours = names.map((n) => meanColour(image, captionFree(layout.box(n))));
  const around = names.map((n) => {
    const b = layout.box(n);
    const ring = [
      { x: b.x, y: b.y - 12, width: b.width, height: 6 },
      { x: b.x, y: b.y + b.height + 6, width: b.width, height: 6 },
    ];
    return ring.map((r) => meanColour(image, r));
  });
  const standOut = colours.every((c, i) => around[i].every((a) => colourDistance(c, a) > 40));
  const alike = colours.every((c) => colourDistance(c, colours[0]) < 30);
  return { shown: standOut && alike, colours, reference: colours[0] };
}

/// Takes screenshots until `test(image)` holds (the panels fade in on the page's clock).
async function untilScreen(game, test, what, attempts = 40) {
  let image;
  for (let i = 0; i < attempts; ++i) {
    image = decodePng(await game.screenshot());
    if (test(image)) return image;
    await game.frames(5);
  }
  throw new Error(`the screen never showed ${what}`);
}

const kMainButtons = ["mainPanel/play", "mainPanel/setting", "mainPanel/rateUs", "mainPanel/more",
                      "mainPanel/Ad1", "mainPanel/Ad2", "mainPanel/back"];
const kShowroomButtons = ["TruckSelectionPanel/left", "TruckSelectionPanel/right",
                          "TruckSelectionPanel/back"];
const kLevelButtons = ["LevelSelectionPanel/prevCellButton", "LevelSelectionPanel/nextCellButton",
                       "LevelSelectionPanel/back"];

async function openMenu(context, server, extra = {}) {
  const game = await GamePage.open(context, `${server.origin}/skyhaul.html`,
                                   { viewport: kViewport, ...extra });
  await game.waitForLine("Menu scene started");
  return game;
}

async function untilMenuShown(game) {
  return untilScreen(game, (img) => buttonsShown(img, menuLayout, kMainButtons).shown,
                     "the main panel's buttons where the layout puts them");
}

async function openShowroom(game) {
  await untilMenuShown(game);
  const play = menuLayout.centre("mainPanel/play");
  await game.tap(play.x, play.y);
  const image = await untilScreen(game, (img) => buttonsShown(img, menuLayout, kShowroomButtons).shown,
                                  "the showroom's arrows after a tap on Play");
  await game.frames(10);  // the panel's fade-in ends
  return image;
}

/// Pages the showroom to the next truck and waits until the stage shows another one.
async function nextTruck(game) {
  const left = menuLayout.box("TruckSelectionPanel/left");
  const right = menuLayout.box("TruckSelectionPanel/right");
  const stage = { x: left.x + left.width, y: left.y - left.height,
                  width: right.x - left.x - left.width, height: 3 * left.height };
  const before = decodePng(await game.screenshot());
  await tapElement(game, menuLayout, "TruckSelectionPanel/right");
  await untilScreen(game, (img) => changedShare(before, img, stage) > 0.1,
                    "another truck on the stage after a tap on >");
}

async function tapElement(game, layout, name) {
  const c = layout.centre(name);
  await game.tap(c.x, c.y);
}

// ---- the checks

const checks = [];
const test = (name, body) => checks.push({ name, body });

test("boot: the page reaches the menu and shows its panel where the layout puts it", async (t) => {
  const game = await openMenu(t.context, t.server);
  const image = await untilMenuShown(game);
  const main = buttonsShown(image, menuLayout, kMainButtons);
  // The showroom's arrows have no button on the menu: their places look like the scene.
  for (const name of ["TruckSelectionPanel/left", "TruckSelectionPanel/right"]) {
    const there = meanColour(image, captionFree(menuLayout.box(name)));
    check(colourDistance(there, main.reference) > 40, `${name} looks like a button on the menu`);
  }
});

test("touch: a tap on Play pages to the showroom", async (t) => {
  const game = await openMenu(t.context, t.server);
  const image = await openShowroom(game);
  const play = meanColour(image, inset(menuLayout.box("mainPanel/setting"), 0.2));
  const arrow = buttonsShown(image, menuLayout, kShowroomButtons).reference;
  check(colourDistance(play, arrow) > 40, "the main panel's settings button is still shown");
});

test("touch: on level 3 a finger held on the gas pedal moves the truck", async (t) => {
  const game = await GamePage.open(t.context, `${t.server.origin}/skyhaul.html?args=--level%203`,
                                   { viewport: kViewport });
  await game.waitForLine("Scene 2 active");
  await untilScreen(game, (img) => buttonsShown(img, levelLayout, ["StartPanel/StartOK"]).shown,
                    "the start panel's OK");
  await tapElement(game, levelLayout, "StartPanel/StartOK");
  // The scene above the controls: what the chase camera shows moves with the truck. The start
  // panel fades out over it on the page's wall clock, so the view is first waited still.
  const view = { x: 0, y: 100, width: kViewport.width, height: 300 };
  let still0 = decodePng(await game.screenshot());
  let still1 = still0;
  let idle = 1;
  for (let attempt = 0; attempt < 20 && idle > 0.03; ++attempt) {
    still0 = still1;
    await game.frames(30);
    still1 = decodePng(await game.screenshot());
    idle = changedShare(still0, still1, view);
  }
  const pedal = levelLayout.centre("VehicleUI/GasPedal");
  const lift = await game.touchDown(pedal.x, pedal.y);
  await game.frames(90);  // a truck from rest: a second and a half of throttle
  const driving = decodePng(await game.screenshot());
  await lift();
  const moved = changedShare(still1, driving, view);
  t.note(`scene changed ${(100 * idle).toFixed(1)} % without the pedal, ` +
         `${(100 * moved).toFixed(1)} % with it held`);
  check(moved > 0.15 && moved > 4 * idle, "the view did not move with the gas pedal held");
});

test("save: the coins and a truck bought survive a reload", async (t) => {
  const start = truckPrices[1] + 500;
  const game = await openMenu(t.context, t.server, { initScript: seedSave(saveWith({ coins: start })) });
  await openShowroom(game);
  await nextTruck(game);
  await tapElement(game, menuLayout, "TruckSelectionPanel/BuyButton");
  await game.waitForLine("Buy Button should be active");  // the press reached the menu
  await game.frames(5);
  const bought = savedValues(await game.storage(kSave));
  check(bought.coins === start - truckPrices[1] && bought.Truck1 === 1,
        `the purchase is not in the save: ${JSON.stringify(bought)}`);

  await game.reload();
  await game.waitForLine("Menu scene started");
  await openShowroom(game);
  await nextTruck(game);
  // Owned after the reload: the place of Buy holds Drive, which goes on to the levels.
  await tapElement(game, menuLayout, "TruckSelectionPanel/playButtonTruck");
  await untilScreen(game, (img) => buttonsShown(img, menuLayout, kLevelButtons).shown,
                    "the level carousel after Drive");
  check(game.count("Buy Button should be active") === 0, "truck 1 was for sale again after the reload");
  const after = savedValues(await game.storage(kSave));
  check(after.coins === start - truckPrices[1] && after.Truck1 === 1,
        `the reloaded game saved ${JSON.stringify(after)}`);
});

test("save: a reload in the middle of a purchase leaves it whole or absent", async (t) => {
  const start = truckPrices[1] + 100;
  const outcomes = [];
  // Reloads at several moments: as the finger lifts, and some frames after.
  for (const framesBefore of [0, 1, 2, 4, 8, 16]) {
    const context = await t.browser.createBrowserContext();
    const server = await serve(buildDir);
    try {
      const game = await openMenu(context, server, { initScript: seedSave(saveWith({ coins: start })) });
      await openShowroom(game);
      await nextTruck(game);
      const buy = menuLayout.centre("TruckSelectionPanel/BuyButton");
      const lift = await game.touchDown(buy.x, buy.y);
      await game.frames(2);
      await lift();
      if (framesBefore) await game.frames(framesBefore);
      await game.reload();
      const found = savedValues(await game.storage(kSave));
      const whole = found.coins === start - truckPrices[1] && found.Truck1 === 1;
      const absent = found.coins === start && found.Truck1 === undefined;
      check(whole || absent, `after ${framesBefore} frames the save holds ${JSON.stringify(found)}`);
      await game.waitForLine("Menu scene started");
      const reread = savedValues(await game.storage(kSave));
      check(reread.coins === found.coins && reread.Truck1 === found.Truck1,
            `the reloaded game changed the save to ${JSON.stringify(reread)}`);
      outcomes.push(`${framesBefore}: ${whole ? "bought" : "not bought"}`);
    } finally {
      await context.close();
      server.close();
    }
  }
  t.note(`reload after n frames -> ${outcomes.join(", ")}`);
  check(outcomes[outcomes.length - 1].endsWith(": bought"), "the latest reload never saw the purchase");
});

test("save: a second tab on the same save says so and does not write", async (t) => {
  const start = truckPrices[1] + 500;
  const first = await openMenu(t.context, t.server, { initScript: seedSave(saveWith({ coins: start })) });
  const before = await first.storage(kSave);
  const second = await openMenu(t.context, t.server);
  await second.waitForLine("This save is in use by another running game");
  await second.front();
  check(second.count("This save is in use") === 1, "the second tab says it more than once");
  await openShowroom(second);
  await nextTruck(second);
  await tapElement(second, menuLayout, "TruckSelectionPanel/BuyButton");
  await second.waitForLine("Buy Button should be active");
  await second.frames(5);
  check((await second.storage(kSave)) === before, "the second tab wrote the save");
  check(first.count("in use") === 0, "the first tab was told the save is in use");
  // The first tab still owns it: its purchase is saved.
  await first.front();
  await openShowroom(first);
  await nextTruck(first);
  await tapElement(first, menuLayout, "TruckSelectionPanel/BuyButton");
  await first.waitForLine("Buy Button should be active");
  await first.frames(5);
  const saved = savedValues(await first.storage(kSave));
  check(saved.coins === start - truckPrices[1], `the first tab's purchase: ${JSON.stringify(saved)}`);
});

test("save: a storage the browser refuses is said once and the game plays on", async (t) => {
  const refuse = `Object.defineProperty(window, "localStorage", {
    get() { throw new DOMException("storage is turned off", "SecurityError"); } });`;
  const game = await openMenu(t.context, t.server, { initScript: refuse });
  check(game.count("The browser refuses to keep saved progress (SecurityError: storage is turned off)") === 1,
        "no single line about the refused storage");
  await openShowroom(game);
});

test("save: an unreadable save is set aside and a fresh one starts", async (t) => {
  const broken = '{"skyhaul-prefs": 1, "values": {"coins": {"int": 12';
  const game = await openMenu(t.context, t.server, {
    initScript: `if (sessionStorage.getItem("seeded") === null) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem(${JSON.stringify(kSave)}, ${JSON.stringify(broken)}); }` });
  check(game.count(`it is kept under "${kSave}.unreadable.1"`) === 1, "no line naming where it is kept");
  check((await game.storage(`${kSave}.unreadable.1`)) === broken, "the unreadable save is not kept");
  // The fresh save is written once the page holds the save's lock.
  let fresh = null;
  for (let i = 0; i < 40 && !(fresh && fresh.Truck0 === 1); ++i) {
    const text = await game.storage(kSave);
    fresh = text === broken ? null : savedValues(text);
    if (!(fresh && fresh.Truck0 === 1)) await game.frames(5);
  }
  check(fresh && fresh.Truck0 === 1 && fresh.coins === undefined, `the fresh save: ${JSON.stringify(fresh)}`);
});

// ---- scenario scripts, in the page and natively

/// The options a script runs with, from its first line "# args: --level 5", as ctest reads them.
function scriptArgs(script) {
  const first = readFileSync(path.join(root, script), "utf8").split("\n")[0];
  return first.startsWith("# args:") ? first.slice(7).split(/\s+/).filter((w) => w) : [];
}

function runNative(script) {
  return new Promise((resolve) => {
    execFile("sh", ["-c", 'p=$0 s=$1; shift; "$p" --script "$s" --hash "$@" 2>&1', nativeProgram, script,
                    ...scriptArgs(script)],
             { cwd: root, maxBuffer: 64 << 20 }, (error, stdout) => {
      const code = error ? error.code : 0;
      resolve({ lines: [...stdout.replace(/\n$/, "").split("\n"), `exit ${code}`], code });
    });
  });
}

async function runInPage(t, script) {
  const args = encodeURIComponent([`--script`, script, `--hash`, ...scriptArgs(script)].join(" "));
  const game = await GamePage.open(t.context, `${t.server.origin}/skyhaul.html?args=${args}`,
                                   { viewport: kViewport });
  try {
    await game.waitForLine("exit ", { seconds: 300 });
    const end = game.lines.findIndex((l) => /^exit \d+$/.test(l));
    return { lines: game.lines.slice(0, end + 1), code: Number(game.lines[end].slice(5)) };
  } finally {
    await game.close();
  }
}

const scenarios = readdirSync(path.join(root, "tests/scenarios")).filter((f) => f.endsWith(".txt")).sort();
for (const file of scenarios) {
  test(`scenario ${file}: the same log and exit code as the native run`, async (t) => {
    const script = `tests/scenarios/${file}`;
    const [native, page] = await Promise.all([runNative(script), runInPage(t, script)]);
    check(page.code === native.code, `exit ${page.code} in the page, ${native.code} natively`);
    // Every example script passes natively (ctest checks it): a run that fails in both is
    // no comparison.
    check(page.code === 0, `the script fails in both: ${page.lines.slice(-3).join(" / ")}`);
    const isHash = (l) => l.startsWith("Run hash: ");
    const strip = (lines) => lines.filter((l) => !isHash(l));
    const a = strip(page.lines), b = strip(native.lines);
    const first = a.findIndex((l, i) => l !== b[i]);
    check(a.length === b.length && first < 0,
          `the logs differ at line ${first < 0 ? Math.min(a.length, b.length) + 1 : first + 1}: ` +
          `page "${a[first] ?? "(end)"}", native "${b[first] ?? "(end)"}"`);
    const hashes = [page.lines.find(isHash), native.lines.find(isHash)];
    if (hashes[0] !== hashes[1]) t.note(`run hash differs: page ${hashes[0]}, native ${hashes[1]}`);
  });
}

// ---- the run

const selected = checks.filter((c) => c.name.includes(options.only));
const { browser, close } = await launch();
let failed = 0;
const queue = [...selected];
const results = new Map();
// Scenario pages run headless on the simulated clock; a few at a time keep the machine usable.
async function worker() {
  for (let c = queue.shift(); c; c = queue.shift()) {
    // An origin of its own for each check: the browser keeps one lock table for an origin
    // across its contexts, so checks on one origin would hold each other's save.
    const server = await serve(buildDir);
    const context = await browser.createBrowserContext();
    const notes = [];
    const t = { browser, context, server, note: (n) => notes.push(n) };
    try {
      await c.body(t);
      results.set(c, { ok: true, notes });
    } catch (e) {
      results.set(c, { ok: false, notes, error: e.message });
    } finally {
      await context.close();
      server.close();
    }
    const r = results.get(c);
    console.log(`${r.ok ? "PASS" : "FAIL"} ${c.name}${r.notes.length ? ` (${r.notes.join("; ")})` : ""}`);
    if (!r.ok) {
      ++failed;
      console.log(`     ${r.error.split("\n").join("\n     ")}`);
    }
  }
}
try {
  await Promise.all(Array.from({ length: Number(process.env.SKYHAUL_WEB_JOBS || 2) }, worker));
} finally {
  await close();
}
console.log(`${selected.length - failed} of ${selected.length} browser checks passed`);
process.exit(failed ? 1 : 0);
