// Serves a built page folder on loopback, opens it in the system's headless Chromium with a phone-sized
// viewport, waits until the page says it is ready, prints what it reports as JSON and saves a screenshot.
//   node web/shot.mjs DIR OUT.png [--ready JS] [--report JS] [--timeout MS] [--disable-gpu]
// Exits 1 when the page does not get ready in time, throws, or logs an error to the console.
import path from "node:path";
import {launch, PHONE} from "./browser.mjs";
import {serve, stop} from "./serve.mjs";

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

const o = options(process.argv.slice(2));
const root = path.resolve(o.rest[0]);
const server = await serve(root);
const browser = await launch({disableGpu: o.disableGpu});
const problems = [];
let status = 0;
try {
  const page = await browser.newPage();
  page.on("console", (m) => {
    if (m.type() === "error") problems.push("console: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page: " + e.message));
  await page.setViewport(PHONE);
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
  await stop(server);
}
for (const p of problems) {
  console.error(p);
  status = 1;
}
process.exit(status);
