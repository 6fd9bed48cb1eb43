import fs from "node:fs";

// Reads screenshots in a blank page of the browser (its image decoder, no PNG library here) and
// answers two questions: is a frame finished, and does a text's region hold a missing-glyph box.

// Runs in the lab page: the PNG's pixels as {width, height, data} (RGBA).
async function decode(base64) {
  const blob = await (await fetch("data:image/png;base64," + base64)).blob();
  const bitmap = await createImageBitmap(blob);
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const g = canvas.getContext("2d");
  g.drawImage(bitmap, 0, 0);
  return g.getImageData(0, 0, bitmap.width, bitmap.height);
}

// Colours quantised to 4 bits a channel: how many there are and the share of the commonest.
function colourStats(img) {
  const counts = new Map();
  const n = img.width * img.height;
  for (let i = 0; i < n; ++i) {
    const d = img.data, o = i * 4;
    const key = ((d[o] >> 4) << 8) | ((d[o + 1] >> 4) << 4) | (d[o + 2] >> 4);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let top = 0;
  for (const c of counts.values()) top = Math.max(top, c);
  return {colours: counts.size, topShare: top / n};
}

// A missing glyph drawn by a font is a hollow box: one blob of ink whose outline is (nearly) all ink
// and whose inside is (nearly) empty, taller than wide (kana like ロ are square, and smaller).
// Ink is what differs clearly from the region's commonest colour.
function findBoxes(img) {
  const w = img.width, h = img.height, d = img.data;
  const counts = new Map();
  for (let i = 0; i < w * h; ++i) {
    const key = (d[i * 4] << 16) | (d[i * 4 + 1] << 8) | d[i * 4 + 2];
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let bg = 0, best = -1;
  for (const [k, c] of counts) if (c > best) { best = c; bg = k; }
  const br = bg >> 16, bgG = (bg >> 8) & 255, bb = bg & 255;
  const ink = new Uint8Array(w * h);
  let inked = 0;
  for (let i = 0; i < w * h; ++i) {
    const diff = Math.abs(d[i * 4] - br) + Math.abs(d[i * 4 + 1] - bgG) + Math.abs(d[i * 4 + 2] - bb);
    if (diff > 120) { ink[i] = 1; ++inked; }
  }
  const seen = new Uint8Array(w * h);
  const boxes = [];
  for (let start = 0; start < w * h; ++start) {
    if (!ink[start] || seen[start]) continue;
    let x0 = w, y0 = h, x1 = -1, y1 = -1, size = 0;
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const p = stack.pop(), x = p % w, y = (p / w) | 0;
      ++size;
      x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
      for (const q of [p - 1, p + 1, p - w, p + w]) {
        if (q < 0 || q >= w * h || seen[q] || !ink[q]) continue;
        if ((q === p - 1 && x === 0) || (q === p + 1 && x === w - 1)) continue;
        seen[q] = 1;
        stack.push(q);
      }
    }
    const bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    if (bh < 8 || bw < 4 || bh < bw * 1.2) continue;
    // the outline: each side's line of pixels, one pixel in
    let edge = 0, edgeInk = 0;
    for (let x = x0; x <= x1; ++x) for (const y of [y0, y1]) { ++edge; edgeInk += ink[y * w + x]; }
    for (let y = y0; y <= y1; ++y) for (const x of [x0, x1]) { ++edge; edgeInk += ink[y * w + x]; }
    // the inside, the stroke's width off each side
    const t = Math.max(2, Math.round(Math.min(bw, bh) * 0.22));
    let inside = 0, insideInk = 0;
    for (let y = y0 + t; y <= y1 - t; ++y)
      for (let x = x0 + t; x <= x1 - t; ++x) { ++inside; insideInk += ink[y * w + x]; }
    if (inside > 0 && edgeInk / edge > 0.8 && insideInk / inside < 0.08) boxes.push({x: x0, y: y0, w: bw, h: bh});
  }
  return {boxes, inkShare: inked / (w * h)};
}

export class Lab {
  static async open(browser) {
    const page = await browser.newPage();
    await page.goto("about:blank");
    await page.evaluate(`${decode}; ${colourStats}; ${findBoxes}; window.lab = {decode, colourStats, findBoxes};`);
    return new Lab(page);
  }
  constructor(page) { this.page = page; }
  frameStats(png) {
    return this.page.evaluate(async (b64) => lab.colourStats(await lab.decode(b64)), png.toString("base64"));
  }
  glyphBoxes(png) {
    return this.page.evaluate(async (b64) => lab.findBoxes(await lab.decode(b64)), png.toString("base64"));
  }
  // The detector's own check: a drawn box and the box that DejaVu Sans (the game's Latin face) draws
  // for a character it lacks are found; the same box filled, a square (like the kana ロ), a plain line
  // and real Japanese text are not.
  selfCheck(fontFile) {
    const font = fontFile && fs.existsSync(fontFile) ? fs.readFileSync(fontFile).toString("base64") : null;
    return this.page.evaluate(async (fontBase64) => {
      let family = "sans-serif";
      if (fontBase64) {
        const face = new FontFace("selfcheck", Uint8Array.from(atob(fontBase64), (c) => c.charCodeAt(0)));
        document.fonts.add(await face.load());
        family = "selfcheck";
      }
      const shot = async (draw) => {
        const c = new OffscreenCanvas(240, 60), g = c.getContext("2d");
        g.fillStyle = "#1e1654"; g.fillRect(0, 0, 240, 60);
        g.strokeStyle = g.fillStyle = "#ffffff"; g.lineWidth = 2;
        g.font = `28px ${family}`;
        draw(g);
        const blob = await c.convertToBlob({type: "image/png"});
        const bytes = new Uint8Array(await blob.arrayBuffer());
        let s = "";
        for (const b of bytes) s += String.fromCharCode(b);
        return lab.findBoxes(await lab.decode(btoa(s))).boxes.length;
      };
      return {
        hollow: await shot((g) => { g.fillRect(60, 18, 40, 3); g.strokeRect(20, 6, 16, 26); }),
        tofu: fontBase64 ? await shot((g) => g.fillText("A\uE000B", 10, 40)) : null,
        filled: await shot((g) => g.fillRect(20, 6, 16, 26)),
        square: await shot((g) => g.strokeRect(20, 8, 22, 22)),
        line: await shot((g) => g.fillRect(10, 18, 80, 3)),
        japanese: await shot((g) => g.fillText("今日換金ロ口目日", 10, 40)),
      };
    }, font);
  }
}
