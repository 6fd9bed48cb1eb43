// The system's Chromium, headless, for the page's tools and tests.
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

// The browser a user has: PELMORA_CHROMIUM, else chromium on the PATH.
export function findChromium() {
  if (process.env.PELMORA_CHROMIUM) return process.env.PELMORA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on the PATH (install Debian's chromium, or set PELMORA_CHROMIUM)");
}

// WebGL through SwiftShader (no GPU here), none of the browser's own network chatter.
export function launch({disableGpu = false} = {}) {
  const args = ["--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"];
  if (disableGpu) args.push("--disable-gpu");
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // Chromium will not start as root otherwise
  return puppeteer.launch({executablePath: findChromium(), headless: true, args});
}

export const PHONE = {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
