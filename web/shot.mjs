// Serves a built page folder on loopback, opens it in the system's headless Chromium with a phone-sized
// viewport, waits until the page says it is ready, prints what it reports as JSON and saves a screenshot.
//   node web/shot.mjs DIR OUT.png [--ready JS] [--report JS] [--timeout MS] [--disable-gpu]
// Exits 1 when the page does not get ready in time, throws, or logs an error to the console.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import puppeteer from "puppeteer-core";

const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".json": "application/json", ".png": "image/png", ".css": "text/css", ".csv": "text/csv"};

function options(argv) {
  const o = {ready: "window.bare && window.bare.frames >= 60", report: "window.bare", timeout: 30000, disableGpu: false, rest: []};
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === "--ready") o.ready = argv[++i];
    else if (a === "--report") o.report = argv[++i];
    else if (a === "--timeout") o.timeout = Number(argv[++i]);
    else if (a === "--disable-gpu") o.disableGpu = true;
    else o.rest.push(a);
  }
  if (o.rest.length !== 2 || !(o.timeout > 0)) {
    console.error("usage: node web/shot.mjs DIR OUT.png [--ready JS] [--report JS] [--timeout MS] [--disable-gpu]");
    process.exit(2);
  }
  return o;
}

// The browser a user has: PELMORA_CHROMIUM, else chromium on the PATH.
function findChromium() {
  if (process.env.PELMORA_CHROMIUM) return process.env.PELMORA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on the PATH (install Debian's chromium, or set PELMORA_CHROMIUM)");
}

function serve(root) {
  const server = http.createServer((req, res) => {
    let target = "";
    try {
      const url = new URL(req.url, "http://127.0.0.1");
      target = path.join(root, decodeURIComponent(url.pathname));
      if (url.pathname.endsWith("/")) target = path.join(target, "index.html");
    } catch {
      // a malformed address: answered as missing
    }
    if (!target.startsWith(root + path.sep) || !fs.existsSync(target) || !fs.statSync(target).isFile()) {
      res.writeHead(404).end("not found");
      return;
    }
    res.writeHead(200, {"Content-Type": TYPES[path.extname(target)] || "application/octet-stream", "Cache-Control": "no-store"});
    fs.createReadStream(target).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const o = options(process.argv.slice(2));
const root = path.resolve(o.rest[0]);
const server = await serve(root);
const args = ["--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"];
if (o.disableGpu) args.push("--disable-gpu");
if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium will not start as root otherwise
const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});
const problems = [];
let status = 0;
try {
  const page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page: " + e.message));
  await page.setViewport({width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
  const started = Date.now();
  await page.goto(`http://127.0.0.1:${server.address().port}/`, {waitUntil: "load"});
  await page.waitForFunction(o.ready, {timeout: o.timeout, polling: 50});
  const report = await page.evaluate((expr) => JSON.stringify((0, eval)(expr)), o.report);
  const webgl = await page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    return gl ? (info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "webgl") : "none";
  });
  await page.screenshot({path: o.rest[1]});
  console.log(JSON.stringify({report: JSON.parse(report ?? "null"), webgl, wallMs: Date.now() - started}));
} catch (e) {
  problems.push(String(e.message || e));
} finally {
  await browser.close();
  server.close();
}
for (const p of problems) {
  console.error(p);
  status = 1;
}
process.exit(status);
