// Serves build/web/ on a loopback port and opens it in Debian's chromium through
// playwright-core, as a phone would show it.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { execFileSync, spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const siteDir = process.env.PULP_WEB_DIR || path.join(root, "build/web");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// A static server for the page, on 127.0.0.1 and a free port. Names outside the folder are
// refused; the names in `missing` answer 404, as a broken upload would.
export async function serve(dir = siteDir, { missing = [] } = {}) {
  const server = createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(dir, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(dir + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (missing.includes(path.basename(file))) {
      res.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, {
        "content-type": types[path.extname(file)] || "application/octet-stream",
        "cache-control": "no-store",
      });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// chromium from $CHROMIUM, else from PATH; never a downloaded browser.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH: run scripts/install-deps --web, or set CHROMIUM");
  }
}

// This machine has no network: no background connections, no updates, no sync.
const browserArgs = ["--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--disable-quic"];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: browserArgs });
}

// A browser with a profile of its own in `dir`, as a player's is: unlike the passing contexts of
// launch(), it may install the page.
export async function launchProfile(dir, options) {
  return chromium.launchPersistentContext(dir, { executablePath: chromiumPath(),
                                                 args: browserArgs, ...options });
}

// scripts/serve-web on a free loopback port. `bytes()` adds up the bodies it has sent so far.
export async function serveWeb(dir = siteDir) {
  const child = spawn("python3", [path.join(root, "scripts/serve-web"), "--dir", dir,
                                  "--port", "0"], { stdio: ["ignore", "pipe", "pipe"] });
  const sent = [];
  child.stderr.setEncoding("utf8");
  let rest = "";
  child.stderr.on("data", (text) => {
    const lines = (rest + text).split("\n");
    rest = lines.pop();
    for (const line of lines) {
      const m = /"GET (\S+) [^"]*" (\d{3}) (\d+)( revalidated)?$/.exec(line);
      if (m) sent.push({ path: m[1], status: Number(m[2]), bytes: Number(m[3]),
                         revalidated: m[4] !== undefined });
    }
  });
  const url = await new Promise((resolve, reject) => {
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (text) => {
      const m = /at (http:\S+)/.exec(text);
      if (m) resolve(m[1]);
    });
    child.on("exit", (code) => reject(new Error(`scripts/serve-web exited with ${code}`)));
  });
  return {
    url, sent,
    bytes: () => sent.reduce((sum, r) => sum + r.bytes, 0),
    close: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.on("exit", resolve);
      child.kill();
    }),
  };
}

// A portrait phone: 390 x 844 CSS pixels at a device pixel ratio of 2, touch screen.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                       isMobile: true, hasTouch: true };

// Opens the page and waits for its first frame.
export async function openGame(context, url) {
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  // Errors, and the warnings with which the browser reports a bad WebGL call.
  page.on("console", (m) => {
    if (m.type() === "error" || (m.type() === "warning" && /WebGL: [A-Z_]+/.test(m.text())))
      problems.push(m.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => window.pulp.started || window.pulp.failure, null,
                             { timeout: 60000 });
  const failure = await page.evaluate(() => window.pulp.failure);
  if (failure) throw new Error("the page stopped: " + failure);
  return { page, problems };
}

export const state = (page) => page.evaluate(() => window.pulp.state());

// Waits until the game has drawn `count` more frames.
export async function frames(page, count) {
  const start = await page.evaluate(() => window.pulp.state().frame);
  await page.waitForFunction((n) => window.pulp.state().frame >= n, start + count,
                             { polling: 50, timeout: 60000 });
}
