// The browser build's two figures: the page's size as a server sends it gzipped (every file a
// first visit loads), and how long after navigation its first frame is drawn in headless
// chromium (median of cold loads, each in a fresh profile with nothing cached).
// Usage: node bench/web/figures.mjs [loads]   (after scripts/web)
import { readdir, readFile } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { serve, launch, phone, openGame, siteDir } from "../../tests/web/harness.mjs";

const loads = Number(process.argv[2] || 7);

let raw = 0;
let gzipped = 0;
for (const name of (await readdir(siteDir)).sort()) {
  const body = await readFile(path.join(siteDir, name));
  const packed = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  gzipped += packed;
  console.log(`${name.padEnd(22)} ${String(body.length).padStart(9)} B  gzipped ${packed} B`);
}
console.log(`page                   ${String(raw).padStart(9)} B  gzipped ${gzipped} B ` +
            `(${(gzipped / 1048576).toFixed(2)} MiB)`);

const server = await serve();
const browser = await launch();
const times = [];
for (let i = 0; i < loads; ++i) {
  const context = await browser.newContext(phone);
  const { page } = await openGame(context, server.url);
  times.push(await page.evaluate(() => window.pulp.firstFrameMs));
  await context.close();
}
await browser.close();
server.close();
times.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${Math.round(times[times.length >> 1])} ms, ` +
            `range ${Math.round(times[0])}-${Math.round(times[times.length - 1])} ms ` +
            `over ${loads} cold loads`);
