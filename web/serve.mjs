// A small static server for a built page folder, on loopback only. As a program:
//   node web/serve.mjs DIR [--port N]        (default 8080; 0 picks a free port)
// As a module, serve(root, options) gives the test a server it can make fail and stop.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";

export const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml", ".ico": "image/x-icon",
  ".css": "text/css; charset=utf-8", ".csv": "text/csv; charset=utf-8", ".txt": "text/plain; charset=utf-8",
  ".ttf": "font/ttf", ".otf": "font/otf", ".woff2": "font/woff2",
};

// The file a request names inside root, or "" when it names none (missing, a folder without
// index.html, an address that climbs out of root, directly or through a link).
function resolve(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return "";  // a malformed address
  }
  if (pathname.includes("\0")) return "";
  let target = path.join(root, pathname);
  if (pathname.endsWith("/")) target = path.join(target, "index.html");
  try {
    target = fs.realpathSync(target);
    if (!target.startsWith(root + path.sep) || !fs.statSync(target).isFile()) return "";
  } catch {
    return "";
  }
  return target;
}

// The files a built page folder lists in site-files.txt (what a static host gets), as addresses.
export function siteFiles(root) {
  const list = path.join(root, "site-files.txt");
  if (!fs.existsSync(list)) return null;
  return fs.readFileSync(list, "utf8").split("\n").filter(Boolean).map((f) => "/" + f);
}

// options: port (0 = any free one), failOnce (paths answered 500 the first time they are asked),
// log (each request as {method, path, status}). Where the folder lists its files (a build folder
// holds the build's own files too), only those are served, as the host would have them.
export function serve(root, {port = 0, failOnce = [], log = null} = {}) {
  root = fs.realpathSync(path.resolve(root));
  const failing = new Set(failOnce);
  const listed = siteFiles(root);
  const only = listed && new Set([...listed, "/"]);
  const server = http.createServer((req, res) => {
    const pathname = (() => {
      try { return new URL(req.url, "http://127.0.0.1").pathname; } catch { return req.url; }
    })();
    const answer = (status, headers, body) => {
      if (log) log.push({method: req.method, path: pathname, status});
      res.writeHead(status, headers);
      if (req.method === "HEAD") res.end();
      else if (typeof body === "function") body().pipe(res);
      else res.end(body);
    };
    if (req.method !== "GET" && req.method !== "HEAD") {
      answer(405, {"Allow": "GET, HEAD", "Content-Type": "text/plain"}, "method not allowed\n");
      return;
    }
    if (failing.delete(pathname)) {
      answer(500, {"Content-Type": "text/plain", "Cache-Control": "no-store"}, "failing once, as asked\n");
      return;
    }
    let decoded = pathname;
    try { decoded = decodeURIComponent(pathname); } catch { /* answered as missing below */ }
    const file = only && !only.has(decoded) ? "" : resolve(root, req.url);
    if (!file) {
      answer(404, {"Content-Type": "text/plain", "Cache-Control": "no-store"}, "not found\n");
      return;
    }
    // no-cache: the browser asks again each time, so a new build is seen at once
    answer(200, {"Content-Type": TYPES[path.extname(file).toLowerCase()] || "application/octet-stream",
      "Content-Length": fs.statSync(file).size, "Cache-Control": "no-cache", "X-Content-Type-Options": "nosniff"},
    () => fs.createReadStream(file));
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", fail);
      done(server);
    });
  });
}

// Stops answering at once, open connections included (the browser keeps them alive).
export function stop(server) {
  return new Promise((done) => {
    server.close(() => done());
    server.closeAllConnections?.();
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let port = 8080;
  const rest = [];
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === "--port") port = Number(args[++i]);
    else rest.push(args[i]);
  }
  if (rest.length !== 1 || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node web/serve.mjs DIR [--port N]");
    process.exit(2);
  }
  if (!fs.existsSync(path.join(rest[0], "index.html"))) {
    console.error(`serve: no index.html in ${rest[0]}: build the page first (scripts/web.sh --build-only)`);
    process.exit(1);
  }
  try {
    const server = await serve(rest[0], {port});
    console.log(`Pelmora is served on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
    process.on("SIGINT", () => stop(server).then(() => process.exit(0)));
    process.on("SIGTERM", () => stop(server).then(() => process.exit(0)));
  } catch (e) {
    console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  }
}
