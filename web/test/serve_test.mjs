// The static server of scripts/web.sh and the browser test: what it answers, and what it never serves.
//   node --test web/test/serve_test.mjs
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import {serve, stop} from "../serve.mjs";

function makeSite(listed) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "pelmora-serve-"));
  const site = path.join(root, "site");
  fs.mkdirSync(path.join(site, "PelmoraData"), {recursive: true});
  fs.writeFileSync(path.join(site, "index.html"), "<!doctype html>");
  fs.writeFileSync(path.join(site, "pelmora.wasm"), Buffer.from([0, 97, 115, 109]));
  fs.writeFileSync(path.join(site, "manifest.webmanifest"), "{}");
  fs.writeFileSync(path.join(site, "PelmoraData", "A - B.csv"), "a,b\n");
  fs.writeFileSync(path.join(site, "CMakeCache.txt"), "build file");
  fs.writeFileSync(path.join(root, "secret.txt"), "outside");
  fs.symlinkSync(path.join(root, "secret.txt"), path.join(site, "link.txt"));
  if (listed) fs.writeFileSync(path.join(site, "site-files.txt"), "index.html\npelmora.wasm\nmanifest.webmanifest\nPelmoraData/A - B.csv\nlink.txt\n");
  return {root, site};
}

// A raw request, so that addresses reach the server exactly as written (no client normalises them).
function raw(port, line) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1", () => socket.write(`${line}\r\nHost: x\r\nConnection: close\r\n\r\n`));
    let data = "";
    socket.on("data", (d) => (data += d));
    socket.on("end", () => resolve({status: Number(data.split(" ")[1]), head: data.split("\r\n\r\n")[0], body: data.split("\r\n\r\n")[1]}));
    socket.on("error", reject);
  });
}

for (const listed of [false, true]) {
  test(`answers and refusals (${listed ? "listed files only" : "every file"})`, async () => {
    const {root, site} = makeSite(listed);
    const server = await serve(site, {failOnce: ["/PelmoraData/A%20-%20B.csv"]});
    const port = server.address().port;
    try {
      const cases = [
        ["GET / HTTP/1.1", 200, "text/html"],
        ["GET /?language=ja HTTP/1.1", 200, "text/html"],
        ["GET /pelmora.wasm HTTP/1.1", 200, "application/wasm"],
        ["GET /manifest.webmanifest HTTP/1.1", 200, "application/manifest+json"],
        ["GET /PelmoraData/A%20-%20B.csv HTTP/1.1", 500, null],  // failing once, as asked
        ["GET /PelmoraData/A%20-%20B.csv HTTP/1.1", 200, "text/csv"],
        ["HEAD /pelmora.wasm HTTP/1.1", 200, "application/wasm"],
        ["POST / HTTP/1.1", 405, null],
        ["GET /../secret.txt HTTP/1.1", 404, null],
        ["GET /%2e%2e/secret.txt HTTP/1.1", 404, null],
        ["GET /PelmoraData/..%2f..%2fsecret.txt HTTP/1.1", 404, null],
        ["GET /link.txt HTTP/1.1", 404, null],  // a link out of the folder
        ["GET /index.html%00.png HTTP/1.1", 404, null],
        ["GET /%E0%A4%A HTTP/1.1", 404, null],  // not UTF-8
        ["GET /PelmoraData/ HTTP/1.1", 404, null],  // a folder without index.html
        ["GET /CMakeCache.txt HTTP/1.1", listed ? 404 : 200, null],
      ];
      for (const [line, status, type] of cases) {
        const r = await raw(port, line);
        assert.equal(r.status, status, line);
        if (type) assert.ok(r.head.toLowerCase().includes(`content-type: ${type}`), `${line}: ${r.head}`);
        if (r.status === 200 && line.startsWith("HEAD")) assert.equal(r.body, "", line);
        assert.doesNotMatch(r.body || "", /outside/, line);
      }
    } finally {
      await stop(server);
      fs.rmSync(root, {recursive: true, force: true});
    }
  });
}

test("stop ends kept-alive connections at once", async () => {
  const {root, site} = makeSite(false);
  const server = await serve(site);
  const socket = net.connect(server.address().port, "127.0.0.1");
  await new Promise((r) => socket.on("connect", r));
  socket.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");  // keep-alive: the browser's way
  await new Promise((r) => socket.once("data", r));
  const closed = new Promise((r) => socket.on("close", r));
  await stop(server);
  await closed;
  fs.rmSync(root, {recursive: true, force: true});
});
