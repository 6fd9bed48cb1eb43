// Plays the built game page once in the system's headless Chromium (a 540x960 phone with touch) and
// measures it: page load to the first game frame, a tap that throws a knife (read from the scene
// dump), each frame's milliseconds in the game over a few seconds, screenshots along the way.
//   node web/game/play.mjs DIR OUTDIR [--query ?language=ja] [--fail-first FILE] [--browser-language ja-JP]
// --fail-first answers the first request for that file (a sheet) with a 503, as a failing server.
// Prints one JSON line; exits 1 when the game does not open, the knife does not go, or the console
// shows an error.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {createRequire} from "node:module";

const require = createRequire(path.resolve("web/package.json"));
const puppeteer = require("puppeteer-core");
const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".csv": "text/csv"};

const [dir, out, ...rest] = process.argv.slice(2);
const flag = (name) => (rest.indexOf(name) >= 0 ? rest[rest.indexOf(name) + 1] : "");
const query = flag("--query");
const failFirst = flag("--fail-first");
const browserLanguage = flag("--browser-language");
const failed = [];
const root = path.resolve(dir);
fs.mkdirSync(out, {recursive: true});
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  let file = path.join(root, decodeURIComponent(url.pathname));
  if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
  if (failFirst && path.basename(file) === failFirst && !failed.length) {
    failed.push(req.url);
    res.writeHead(503).end("try again");
    return;
  }
  if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end("not found");
    return;
  }
  res.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store"});
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const args = ["--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({executablePath: process.env.PELMORA_CHROMIUM || "/usr/bin/chromium", headless: true, args});
const problems = [];
const result = {};
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const p95 = (a) => a.slice().sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(a.length * 0.95))];
try {
  const page = await browser.newPage();
  page.on("console", (m) => {
    // A failed resource is judged by its answer below (the favicon, a failure asked for).
    if (m.type() === "error" && !m.text().startsWith("Failed to load resource")) problems.push("console: " + m.text());
    if (process.env.PELMORA_PLAY_LOG) console.error("[page] " + m.text());
  });
  page.on("response", (r) => {
    if (r.status() >= 400 && !r.url().endsWith("/favicon.ico") && r.status() !== 503) problems.push(`answer ${r.status()} for ${r.url()}`);
  });
  page.on("pageerror", (e) => problems.push("page: " + e.message));
  if (browserLanguage)
    await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "language", {get: () => l}), browserLanguage);
  await page.evaluateOnNewDocument(() => {
    // The page's shell passes the game's pulses on to the phone: what reaches navigator.vibrate counts.
    window.pelmoraVibrations = [];
    Navigator.prototype.vibrate = (pattern) => window.pelmoraVibrations.push(pattern) > 0;
  });
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  await page.goto(`http://127.0.0.1:${server.address().port}/${query}`, {waitUntil: "load"});
  await page.waitForFunction("typeof Module !== 'undefined' && Module.pelmoraGameReadyAt", {timeout: 60000, polling: 20});
  Object.assign(result, await page.evaluate(() => ({readyMs: Module.pelmoraGameReadyAt, mainMs: Module.pelmoraMainAt,
    startedMs: Module.pelmoraStartedAt})));
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({path: path.join(out, "game.png")});
  const thrown = async () => page.evaluate(() => {
    const e = JSON.parse(Module.pelmoraDumpScene()).find((o) => o.path === "GameRoot/HUD/KnifeCounter/Thrown");
    return e ? e.text : null;
  });
  result.thrownBefore = await thrown();
  result.title = await page.evaluate(() => {
    const e = JSON.parse(Module.pelmoraDumpScene()).find((o) => o.text && /Level|レベル/.test(o.text));
    return e ? e.text : null;
  });
  result.audioBeforeTap = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
  result.firstThrowAtStart = JSON.parse(await page.evaluate(() => Module.pelmoraPrefsDump())).FirstThrowDone ?? null;
  // The first visit's popup is closed by its cross; then a tap on the game throws.
  const canvas = await page.evaluate(() => {
    const r = document.querySelector("canvas").getBoundingClientRect();
    return {x: r.left, y: r.top, w: r.width, h: r.height};
  });
  // A point of the 540x960 game, letterboxed in the canvas.
  const scale = Math.min(canvas.w / 540, canvas.h / 960);
  const at = (gx, gy) => page.touchscreen.tap(canvas.x + (canvas.w - 540 * scale) / 2 + gx * scale,
    canvas.y + (canvas.h - 960 * scale) / 2 + gy * scale);
  result.canvas = canvas;
  await at(462, 208);
  await new Promise((r) => setTimeout(r, 800));
  await page.screenshot({path: path.join(out, "closed.png")});
  await at(270, 600);
  await new Promise((r) => setTimeout(r, 1200));
  result.thrownAfter = await thrown();
  Object.assign(result, await page.evaluate(() => ({vibrations: window.pelmoraVibrations.slice(),
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"})));
  await page.screenshot({path: path.join(out, "thrown.png")});
  if (result.thrownAfter === result.thrownBefore) problems.push("the tap threw no knife");
  await page.evaluate(() => { Module.pelmoraFrameTimes = []; });
  await new Promise((r) => setTimeout(r, 4000));
  const times = await page.evaluate(() => Module.pelmoraFrameTimes);
  result.frames = times.length;
  result.frameMedianMs = median(times);
  result.frameP95Ms = p95(times);
  result.framesRun = await page.evaluate(() => Module.pelmoraFrames());
  // The same frames with the shop open (its button is the HUD's third round one).
  await at(50, 259);
  await new Promise((r) => setTimeout(r, 1000));
  result.shopOpen = await page.evaluate(() => JSON.parse(Module.pelmoraDumpScene())
    .filter((o) => o.active && /Shop/i.test(o.path) && !/ShopButton/.test(o.path)).length);
  await page.screenshot({path: path.join(out, "shop.png")});
  await page.evaluate(() => { Module.pelmoraFrameTimes = []; });
  await new Promise((r) => setTimeout(r, 4000));
  const shopTimes = await page.evaluate(() => Module.pelmoraFrameTimes);
  Object.assign(result, {shopFrames: shopTimes.length, shopFrameMedianMs: median(shopTimes), shopFrameP95Ms: p95(shopTimes)});
  // Progress survives a reload: the first throw's mark is in the store the reloaded page opens.
  const firstThrow = async () => JSON.parse(await page.evaluate(() => Module.pelmoraPrefsDump())).FirstThrowDone;
  result.firstThrowBefore = await firstThrow();
  await page.reload({waitUntil: "load"});
  await page.waitForFunction("typeof Module !== 'undefined' && Module.pelmoraGameReadyAt", {timeout: 60000, polling: 20});
  result.firstThrowAfterReload = await firstThrow();
  if (result.firstThrowAfterReload !== result.firstThrowBefore) problems.push("the reload lost the store");
} catch (e) {
  problems.push(String(e.message || e));
} finally {
  await browser.close();
  server.close();
}
if (failFirst) {
  result.failedFirst = failed;
  if (!failed.length) problems.push("the page never asked for " + failFirst);
}
console.log(JSON.stringify(result));
for (const p of problems) console.error(p);
process.exit(problems.length ? 1 : 0);
