// The page in a real browser: serves the built folder on loopback and drives the system's headless
// Chromium in a phone-sized touch viewport through each thing a player meets, one reported check each.
//   node web/test/browser_test.mjs [DIR] [--shots OUT_DIR] [--shell-only]
// DIR defaults to build-web/. Until the game is built there (the bare program stands in), the checks
// that need the game fail as "not run"; --shell-only runs the page's own checks alone.
// The game's hooks it reads (on Module): pelmoraDumpScene() -> the --dump-scene JSON, and
// pelmoraLocate(path) -> {x, y, w, h}, the object's rectangle in the page's CSS pixels, or null.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {launch, PHONE} from "../browser.mjs";
import {serve, stop} from "../serve.mjs";
import {Lab} from "./pixels.mjs";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const argv = process.argv.slice(2);
let site = path.resolve(HERE, "../../build-web"), shots = path.join(os.tmpdir(), "pelmora-browser-test"), shellOnly = false;
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === "--shots") shots = path.resolve(argv[++i]);
  else if (argv[i] === "--shell-only") shellOnly = true;
  else if (!argv[i].startsWith("--")) site = path.resolve(argv[i]);
  else { console.error("usage: node web/test/browser_test.mjs [DIR] [--shots OUT_DIR] [--shell-only]"); process.exit(2); }
}
for (const f of ["index.html", "sw.js", "site-files.txt"])
  if (!fs.existsSync(path.join(site, f))) {
    console.error(`browser test: no ${f} in ${site}: build the page first (scripts/web.sh --build-only)`);
    process.exit(2);
  }
fs.mkdirSync(shots, {recursive: true});
const LEVEL_SHEET = "/PelmoraData/LevelsTorvane.csv";
const OPEN_TIMEOUT = 45000;

// ---- reporting ----
const results = [];
class NotRun extends Error {}
async function check(name, fn) {
  const started = Date.now();
  try {
    const detail = await fn();
    results.push({name, status: "ok"});
    console.log(`ok      ${name}${detail ? ": " + detail : ""} (${Date.now() - started} ms)`);
  } catch (e) {
    const status = e instanceof NotRun ? "not run" : "FAIL";
    results.push({name, status});
    console.log(`${status.padEnd(7)} ${name}: ${e.message || e}`);
  }
}
function expect(cond, message) {
  if (!cond) throw new Error(message);
}

// ---- the server: one port for the whole run, so every visit is the same origin ----
let port = 0, server = null;
const requests = [];
async function startServer(root = site, failOnce = []) {
  if (server?.listening) await stop(server);
  server = await serve(root, {port, failOnce, log: requests});
  port = server.address().port;
}
const origin = () => `http://127.0.0.1:${port}/`;

// ---- the browser ----
const browser = await launch();
const consoleErrors = [];  // {scenario, text}, those the scenario did not expect
const lab = await Lab.open(browser);

// A fresh profile (storage, service workers, locks of its own).
const freshContext = () => browser.createBrowserContext();

async function openPage(context, scenario, {allow = [], noServiceWorker = false, noWebAssembly = false, noWebGl = false, noLocks = false} = {}) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const note = (text) => {
    if (!allow.some((re) => re.test(text))) consoleErrors.push({scenario, text});
  };
  page.on("console", (m) => {
    if (m.type() === "error") note(m.text() + (m.location()?.url ? ` (${m.location().url})` : ""));
  });
  page.on("pageerror", (e) => note("uncaught: " + e.message));
  page.loaded = [];
  page.on("request", (r) => page.loaded.push(new URL(r.url()).pathname));
  // The vibrations the page asks of the phone.
  await page.evaluateOnNewDocument(() => {
    window.pelmoraTestVibrations = [];
    Navigator.prototype.vibrate = function (pattern) { window.pelmoraTestVibrations.push(pattern); return true; };
  });
  // What a browser without these features looks like to the page.
  if (noLocks) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, "locks", {get: () => undefined}));
  if (noServiceWorker) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, "serviceWorker", {get: () => undefined}));
  if (noWebAssembly) await page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  if (noWebGl)
    await page.evaluateOnNewDocument(() => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : get.call(this, type, ...rest);
      };
    });
  return page;
}

// The scene as --dump-scene writes it, with each object's visibility (itself and every parent active).
async function scene(page) {
  const raw = await page.evaluate(() => window.Module && typeof Module.pelmoraDumpScene === "function" ? Module.pelmoraDumpScene() : null);
  if (raw === null) return null;
  const objects = typeof raw === "string" ? JSON.parse(raw) : raw;
  const active = new Map(objects.map((o) => [o.path, o.active]));
  const visible = (p) => {
    for (let cut = p.indexOf("/"); cut >= 0; cut = p.indexOf("/", cut + 1)) if (!active.get(p.slice(0, cut))) return false;
    return active.get(p) === true;
  };
  return {objects, visible, text: (p) => objects.find((o) => o.path === p)?.text};
}
const gameOpen = (s) => s && s.visible("GameRoot") && !s.visible("Loading");

// Waits for the page to start and the game to open (the stand-in: to draw 30 frames). Returns what
// it saw on the way: the page's loading texts and whether the game's loading screen showed.
async function waitOpen(page) {
  const start = Date.now();
  let sawGameLoading = false;
  for (;;) {
    const state = await page.evaluate(() => ({
      phase: window.pelmoraPage?.phase, statuses: window.pelmoraPage?.statuses, notice: document.getElementById("notice-text")?.textContent,
      standIn: !!window.bare, frames: window.bare?.frames || 0, hooks: !!(window.Module && Module.pelmoraDumpScene),
      ms: performance.now(),
    }));
    if (state.phase === "refused" || state.phase === "unsupported" || state.phase === "stopped")
      throw new Error(`the page shows "${state.notice}" instead of the game`);
    if (state.phase === "running" && state.hooks) {
      const s = await scene(page);
      if (s && s.visible("Loading")) sawGameLoading = true;
      if (gameOpen(s)) {
        const readyAt = await page.evaluate(() => Module.pelmoraGameReadyAt);  // the game's own mark, where it has one
        return {...state, ms: readyAt ?? state.ms, game: true, sawGameLoading};
      }
    } else if (state.phase === "running" && state.standIn && state.frames >= 30) {
      return {...state, game: false};
    }
    if (Date.now() - start > OPEN_TIMEOUT) throw new Error(`not open after ${OPEN_TIMEOUT} ms (page phase ${state.phase}, loading texts ${JSON.stringify(state.statuses)})`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function needGame(opened) {
  if (!opened?.game) throw new NotRun(`${site} holds the stand-in page, not the game (no Module.pelmoraDumpScene)`);
}
function needLocate(page) {
  return page.evaluate(() => typeof Module.pelmoraLocate === "function").then((ok) => {
    if (!ok) throw new Error("the game has no Module.pelmoraLocate(path) to find its buttons on the page");
  });
}
async function tapObject(page, p) {
  const r = await page.evaluate((q) => Module.pelmoraLocate(q), p);
  if (!r) throw new Error(`${p} is not on the screen`);
  await page.touchscreen.tap(Math.round(r.x + r.w / 2), Math.round(r.y + r.h / 2));
}
// First launch of a day opens pages over the game: their close buttons take them away (a tap where
// the game can say where they are, else Escape, the phone's Back, which closes the page in front).
async function closePopups(page) {
  const canTap = await page.evaluate(() => typeof Module.pelmoraLocate === "function");
  for (let round = 0; round < 5; ++round) {
    const s = await scene(page);
    const close = s.objects.find((o) => /Popup\/Panel\/CloseButton$/.test(o.path) && s.visible(o.path));
    if (!close) return;
    if (canTap) await tapObject(page, close.path);
    else await page.keyboard.press("Escape");
    await sleep(800);
  }
}
async function canvasPoint(page, fx, fy) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return {x: b.x, y: b.y, w: b.width, h: b.height};
  });
  return {x: Math.round(r.x + r.w * fx), y: Math.round(r.y + r.h * fy)};
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function waitFor(what, fn, timeout = 10000) {
  const start = Date.now();
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() - start > timeout) throw new Error(`${what}: not within ${timeout} ms`);
    await sleep(100);
  }
}
async function screenshot(page, name, clip) {
  const png = await page.screenshot(clip ? {clip} : {});
  fs.writeFileSync(path.join(shots, name + ".png"), png);
  return png;
}
// The service worker's cache: its names, and how many files the newest one holds.
const cacheState = (page) => page.evaluate(async () => {
  const names = (await caches.keys()).filter((k) => k.startsWith("pelmora-"));
  const counts = [];
  for (const n of names) counts.push((await (await caches.open(n)).keys()).length);
  return {names, counts, controlled: !!navigator.serviceWorker?.controller};
});
const siteFiles = fs.readFileSync(path.join(site, "site-files.txt"), "utf8").split("\n").filter(Boolean);

// ============================== the checks ==============================
await startServer();
console.log(`browser test: ${site} on ${origin()}, screenshots in ${shots}`);

// ---- a browser the game cannot run in says so, and loads nothing of the game ----
for (const [feature, option, said] of [["WebAssembly", "noWebAssembly", /WebAssembly/], ["WebGL", "noWebGl", /WebGL/]]) {
  await check(`without ${feature} the page says so and loads nothing`, async () => {
    const context = await freshContext();
    try {
      const page = await openPage(context, `no ${feature}`, {[option]: true});
      await page.goto(origin(), {waitUntil: "load"});
      await sleep(300);
      const state = await page.evaluate(() => ({phase: pelmoraPage.phase, text: document.getElementById("notice-text").textContent,
        shown: !document.getElementById("notice").hidden}));
      expect(state.phase === "unsupported" && state.shown, `phase ${state.phase}, notice shown ${state.shown}`);
      expect(said.test(state.text), `the message "${state.text}" does not name ${feature}`);
      expect(!page.loaded.some((p) => /pelmora\.(js|wasm|data)$/.test(p)), `it loaded ${page.loaded.join(", ")}`);
      await screenshot(page, `no-${feature}`);
      return `"${state.text}"`;
    } finally {
      await context.close();
    }
  });
}

await check("without Web Locks the page starts anyway", async () => {
  const context = await freshContext();
  try {
    const page = await openPage(context, "no Web Locks", {noLocks: true, noServiceWorker: true});
    await page.goto(origin(), {waitUntil: "load"});
    const state = await waitOpen(page);
    return `${state.game ? "game" : "stand-in"} open`;
  } finally {
    await context.close();
  }
});

// ---- the main visit: loading, the game, a throw, the frame, a second tab, offline, a new build ----
const main = await freshContext();
let page = await openPage(main, "first visit");
let opened = null;
await check("the loading screen shows, then the game opens", async () => {
  await page.goto(origin(), {waitUntil: "domcontentloaded"});
  const early = await page.evaluate(() => ({shown: !document.getElementById("loading").hidden, text: document.getElementById("loading-text").textContent}));
  await screenshot(page, "loading");
  opened = await waitOpen(page);
  const shownLater = await page.evaluate(() => !document.getElementById("loading").hidden);
  const statuses = opened.statuses;
  expect(early.shown, "no loading indicator while the page loads");
  expect(statuses.some((s) => /\(\d+\/\d+\)|Loading/.test(s)) && statuses[statuses.length - 1] === "", `loading texts ${JSON.stringify(statuses)}`);
  expect(!shownLater, "the loading indicator stays over the running game");
  if (opened.game) expect(opened.sawGameLoading, "the game's own loading screen never showed");
  const shown = statuses.length > 6 ? [...statuses.slice(0, 3), "...", ...statuses.slice(-3)] : statuses;
  return `${opened.game ? "game" : "stand-in"} open ${Math.round(opened.ms)} ms after navigation; loading texts ${JSON.stringify(shown)}`;
});

await check("a screenshot is a finished frame", async () => {
  if (!opened) throw new Error("the page did not open");
  await sleep(500);
  const stats = await lab.frameStats(await screenshot(page, "first-frame"));
  // the game paints a scene; the stand-in one square on a plain ground
  const [colours, share] = opened.game ? [64, 0.9] : [2, 0.995];
  expect(stats.colours >= colours && stats.topShare < share, `${stats.colours} colours, the commonest ${Math.round(stats.topShare * 100)}%`);
  return `${stats.colours} colours, the commonest ${Math.round(stats.topShare * 100)}% of the frame`;
});

await check("the portrait canvas is letterboxed in a landscape window", async () => {
  const boxes = [];
  try {
    for (const size of [{width: 1280, height: 720}, {width: 540, height: 1200}]) {
      await page.setViewport({...PHONE, ...size});  // the same kind of device: another kind reloads the page
      await sleep(200);
      const r = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
      const fits = Math.abs(r.width / r.height - 9 / 16) < 0.01 && (Math.abs(r.width - size.width) < 1 || Math.abs(r.height - size.height) < 1);
      const centred = Math.abs(r.x + r.width / 2 - size.width / 2) < 1 && Math.abs(r.y + r.height / 2 - size.height / 2) < 1;
      expect(fits && centred, `in ${size.width}x${size.height} the canvas is ${r.width}x${r.height} at ${r.x},${r.y}`);
      boxes.push(`${size.width}x${size.height}: ${Math.round(r.width)}x${Math.round(r.height)}`);
    }
  } finally {
    await page.setViewport(PHONE);
  }
  return boxes.join(", ");
});

if (!shellOnly) await check("a tap throws a knife that sticks", async () => {
  needGame(opened);
  await closePopups(page);
  const stuck = (s) => s.objects.filter((o) => o.path === "GameRoot/TargetRoot/Target/Knife" && s.visible(o.path)).length;
  const before = await scene(page);
  const point = await canvasPoint(page, 0.5, 0.7);
  // the knife in hand comes back a moment after a page closes: a few taps, each given time to land
  for (let tap = 0; tap < 6; ++tap) {
    await page.touchscreen.tap(point.x, point.y);
    await sleep(700);
    const s = await scene(page);
    if (stuck(s) > stuck(before)) {
      const thrown = Number(s.text("GameRoot/HUD/KnifeCounter/Thrown"));
      expect(thrown >= 1, `a knife sticks but the counter says ${s.text("GameRoot/HUD/KnifeCounter/Thrown")}`);
      expect(!s.objects.some((o) => /ContinuePopup$/.test(o.path) && s.visible(o.path)), "the throw ended the attempt");
      await screenshot(page, "knife-stuck");
      const buzz = await page.evaluate(() => window.pelmoraTestVibrations);
      expect(buzz.length >= 1 && buzz.every((ms) => ms > 0 && ms <= 60), `the hit asked the phone for the vibrations ${JSON.stringify(buzz)}`);
      return `${stuck(s)} knife in the target after ${tap + 1} tap(s); counter ${thrown}; vibrations ${JSON.stringify(buzz)} ms`;
    }
  }
  throw new Error("six taps and no knife sticks in the target");
});

await check("a second tab refuses while the game is open", async () => {
  const second = await openPage(main, "second tab");
  try {
    await second.goto(origin(), {waitUntil: "load"});
    const state = await waitFor("the second tab's answer", () => second.evaluate(() => pelmoraPage.phase !== "loading" &&
      {phase: pelmoraPage.phase, text: document.getElementById("notice-text").textContent}), 8000);
    expect(state.phase === "refused", `the second tab is ${state.phase}`);
    expect(/already open in another tab/.test(state.text), `it says "${state.text}"`);
    expect(!second.loaded.some((p) => /pelmora\.(js|wasm|data)$/.test(p)), `it loaded ${second.loaded.join(", ")}`);
    await screenshot(second, "second-tab");
    const firstStill = await page.evaluate(() => pelmoraPage.phase);
    expect(firstStill === "running", `the first tab is ${firstStill}`);
    return `"${state.text}"`;
  } finally {
    await second.close();
  }
});

await check("after one visit the game opens with the server stopped (service worker)", async () => {
  if (!opened) throw new Error("the page did not open");
  let last = null;
  const cached = await waitFor("the service worker's cache", async () => {
    const c = await cacheState(page);
    last = c;
    return c.names.length === 1 && c.counts[0] === siteFiles.length - 1 && c;  // all but sw.js itself
  }, 20000).catch((e) => { throw new Error(`${e.message}; caches ${JSON.stringify(last)}, ${siteFiles.length - 1} files to keep`); });
  await stop(server);
  try {
    const gone = await fetch(origin()).then(() => false, () => true);
    expect(gone, "the server still answers");
    await page.close();
    page = await openPage(main, "offline");
    await page.goto(origin(), {waitUntil: "load"});
    const again = await waitOpen(page);
    const c = await cacheState(page);
    expect(c.controlled, "the page is not served by the worker");
    return `cache ${cached.names[0]} (${cached.counts[0]} files); offline: ${again.game ? "game" : "stand-in"} open in ${Math.round(again.ms)} ms`;
  } finally {
    await startServer();
  }
});

await check("a new build replaces the cached one", async () => {
  // the same files under a new version, as a rebuild would make them
  const next = fs.mkdtempSync(path.join(os.tmpdir(), "pelmora-next-"));
  for (const f of siteFiles) {
    fs.mkdirSync(path.dirname(path.join(next, f)), {recursive: true});
    fs.copyFileSync(path.join(site, f), path.join(next, f));
  }
  const sw = fs.readFileSync(path.join(next, "sw.js"), "utf8");
  const oldVersion = /const VERSION = "([^"]*)"/.exec(sw)[1];
  fs.writeFileSync(path.join(next, "sw.js"), sw.replace(oldVersion, "next-build"));
  fs.appendFileSync(path.join(next, "index.html"), "<!-- next build -->\n");
  try {
    await startServer(next);
    await page.reload({waitUntil: "load"});  // still the old build, from the cache; the new worker installs
    let seen = null;  // the last state, for the failure's message
    const c = await waitFor("the new build's cache alone", async () => {
      const s = (seen = await cacheState(page));
      return s.names.length === 1 && s.names[0] === "pelmora-next-build" && s.counts[0] === siteFiles.length - 1 && s;
    }, 40000).catch((e) => {  // the new worker fetches every file anew: slow on a busy machine
      throw new Error(`${e.message}; last seen ${JSON.stringify(seen)}`);
    });
    await page.close();
    page = await openPage(main, "next build");
    await page.goto(origin(), {waitUntil: "load"});
    const html = await page.content();
    expect(html.includes("<!-- next build -->"), "the reload still shows the old build's page");
    await waitOpen(page);
    return `pelmora-${oldVersion} replaced by ${c.names[0]}`;
  } finally {
    fs.rmSync(next, {recursive: true, force: true});
    await startServer();
  }
});

await check("closing the game's tab lets another one start", async () => {
  await page.close();
  page = await openPage(main, "after closing");
  await page.goto(origin(), {waitUntil: "load"});
  await waitOpen(page);
});
await main.close();

// ---- a level sheet that fails once is retried ----
if (!shellOnly) await check("a level sheet served with a failure first is retried and the game opens", async () => {
  needGame(opened);
  requests.length = 0;
  await startServer(site, [LEVEL_SHEET]);
  const context = await freshContext();
  try {
    // no worker here, so the failure reaches the game and not the worker's first fill
    const p = await openPage(context, "sheet retry", {noServiceWorker: true, allow: [/status of 500/]});
    await p.goto(origin(), {waitUntil: "load"});
    await waitOpen(p);
    const asked = requests.filter((r) => r.path === LEVEL_SHEET).map((r) => r.status);
    expect(asked[0] === 500 && asked.includes(200), `the level sheet was answered ${JSON.stringify(asked)}`);
    const s = await scene(p);
    expect(/\d/.test(s.text("GameRoot/HUD/Level") || ""), `the level reads "${s.text("GameRoot/HUD/Level")}"`);
    return `answers ${asked.join(", ")}; "${s.text("GameRoot/HUD/Level")}"`;
  } finally {
    await context.close();
    await startServer();
  }
});

// ---- progress survives a reload ----
if (!shellOnly) await check("progress survives a reload", async () => {
  needGame(opened);
  const context = await freshContext();
  try {
    let p = await openPage(context, "progress");
    await p.goto(origin() + "?testing=1", {waitUntil: "load"});
    await waitOpen(p);
    await closePopups(p);
    const cash = async () => Number(((await scene(p)).text("GameRoot/HUD/Cash/Value") || "").replace(/[^\d.]/g, ""));
    // the store itself, where the game shows it (the text of --prefs-dump)
    const prefs = async () => p.evaluate(() => typeof Module.pelmoraPrefsDump === "function" ? JSON.parse(Module.pelmoraPrefsDump()) : null);
    const start = await cash();
    const storeBefore = await prefs();
    await p.keyboard.press("x");  // the tester's key: a grant of Cash
    const granted = await waitFor("the Cash grant", async () => {
      const a = await cash();
      await sleep(500);
      return a > start && a === await cash() && a;
    });
    const storeGranted = await prefs();
    await sleep(1500);  // the store is written to the browser's storage within a second
    await p.reload({waitUntil: "load"});
    await waitOpen(p);
    await sleep(500);
    const after = await cash();
    expect(after === granted, `Cash ${granted} before the reload, ${after} after`);
    let keys = "";
    if (storeBefore && storeGranted) {
      const storeAfter = await prefs();
      const changed = Object.keys(storeGranted).filter((k) => JSON.stringify(storeGranted[k]) !== JSON.stringify(storeBefore[k]));
      expect(changed.length > 0, "the grant changed nothing in the store");
      const lost = changed.filter((k) => JSON.stringify(storeAfter[k]) !== JSON.stringify(storeGranted[k]));
      expect(!lost.length, `after the reload the store lost ${lost.map((k) => `${k} (${JSON.stringify(storeGranted[k])} -> ${JSON.stringify(storeAfter[k])})`).join(", ")}`);
      keys = `; the store keeps ${changed.join(", ")}`;
    }
    return `Cash ${start} -> ${granted}, ${after} after the reload${keys}`;
  } finally {
    await context.close();
  }
});

// ---- Japanese, with every glyph ----
if (!shellOnly) await check("?language=ja shows Japanese texts and ¥ with no missing glyph", async () => {
  needGame(opened);
  const self = await lab.selfCheck("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  expect(self.hollow === 1 && self.tofu !== 0 && self.filled === 0 && self.square === 0 && self.line === 0 && self.japanese === 0,
    `the box finder is off: ${JSON.stringify(self)}`);
  const context = await freshContext();
  try {
    const p = await openPage(context, "japanese");
    await p.goto(origin() + "?language=ja", {waitUntil: "load"});
    await waitOpen(p);
    await sleep(2500);  // the first launch's page comes up over the game
    const s = await scene(p);
    const texts = s.objects.filter((o) => o.text && s.visible(o.path));
    const japanese = texts.filter((o) => /[\u3040-\u30ff\u4e00-\u9fff]/.test(o.text));
    const yen = texts.filter((o) => o.text.includes("¥"));
    expect(japanese.length >= 3, `Japanese texts on the screen: ${JSON.stringify(japanese.map((o) => o.text))}`);
    expect(yen.length >= 1, `no ¥ on the screen among ${JSON.stringify(texts.map((o) => o.text))}`);
    await screenshot(p, "japanese");
    await needLocate(p).catch((e) => {
      throw new Error(`${japanese.length} Japanese texts and ${yen.length} with ¥ on the screen, but no region to look at: ${e.message}`);
    });
    let looked = 0;
    for (const o of [...japanese, ...yen]) {
      const r = await p.evaluate((q) => Module.pelmoraLocate(q), o.path);
      if (!r || r.w < 4 || r.h < 4) continue;
      const clip = {x: Math.max(0, r.x), y: Math.max(0, r.y), width: Math.min(r.w, PHONE.width - Math.max(0, r.x)),
        height: Math.min(r.h, PHONE.height - Math.max(0, r.y))};
      if (clip.width < 4 || clip.height < 4) continue;
      const found = await lab.glyphBoxes(await p.screenshot({clip}));
      expect(found.inkShare > 0.005, `"${o.text}" (${o.path}) is not drawn in its rectangle`);
      if (found.boxes.length) {
        await screenshot(p, "missing-glyph", clip);
        throw new Error(`"${o.text}" (${o.path}) shows ${found.boxes.length} box glyph(s)`);
      }
      ++looked;
    }
    expect(looked >= 3, `only ${looked} of the texts have a rectangle on the screen to look at`);
    return `${japanese.length} Japanese texts, ${yen.length} with ¥; ${looked} regions without a box glyph`;
  } finally {
    await context.close();
  }
});

await check("the console shows no error", async () => {
  expect(consoleErrors.length === 0, consoleErrors.map((e) => `[${e.scenario}] ${e.text}`).join("; "));
});

await browser.close();
await stop(server);
const failed = results.filter((r) => r.status !== "ok");
console.log(`browser test: ${results.length - failed.length} of ${results.length} checks passed`);
process.exit(failed.length ? 1 : 0);
