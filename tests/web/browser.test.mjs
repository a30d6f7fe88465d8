// The browser build in Debian's headless chromium, as a phone shows it: touch and vibration,
// saves in IndexedDB across a reload and between tabs, a lost WebGL context, the messages of a
// browser without WebGL 2 or IndexedDB and of a failed download, and, served by
// scripts/serve-web, the size of a first visit, installability and play offline. Needs
// build/web/ (scripts/web).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import { serve, serveWeb, launch, launchProfile, phone, openGame, state, frames, siteDir }
  from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const player = (s) => s.objects.find((o) => o.components.some((c) => c.type === "PlayerMove"));
const shown = (s, name) => s.objects.find((o) => o.path.endsWith("/Joystick/" + name)).active;

test("a touch drag walks the player the way the first finger points; a second finger is ignored",
     async (t) => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  t.diagnostic(`first frame ${Math.round(await page.evaluate(() => window.pulp.firstFrameMs))} ms`
               + " after navigation");
  const before = player(await state(page)).position;
  const touch = await context.newCDPSession(page);
  const send = (type, touchPoints) => touch.send("Input.dispatchTouchEvent", { type, touchPoints });

  const first = { id: 1, x: 195, y: 600 };
  await send("touchStart", [first]);
  await frames(page, 2);
  assert.ok(shown(await state(page), "Ring"), "the joystick shows under the finger");
  first.y = 500;  // straight up the screen: forward in the world
  await send("touchMove", [first]);
  await frames(page, 30);

  // A second finger lands and drags right: the character must not turn after it.
  const second = { id: 2, x: 300, y: 300 };
  await send("touchStart", [first, second]);
  second.x = 380;
  await send("touchMove", [first, second]);
  await frames(page, 30);
  await mkdir(path.join(siteDir, "../web-test"), { recursive: true });
  await page.screenshot({ path: path.join(siteDir, "../web-test/phone.png") });

  await send("touchEnd", []);
  await frames(page, 2);
  const end = await state(page);
  const after = player(end).position;
  const forward = after[2] - before[2];
  const sideways = after[0] - before[0];
  assert.ok(forward > 1, `the player walked forward (${forward.toFixed(2)} units)`);
  assert.ok(Math.abs(sideways) < 0.2 * forward,
            `and did not follow the second finger sideways (${sideways.toFixed(2)} units)`);
  assert.ok(!shown(end, "Ring") && !shown(end, "Knob"), "the joystick hides on release");
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY,
                                              window.visualViewport.scale]), [0, 0, 1],
                   "the page neither scrolled nor zoomed");
  assert.deepEqual(problems, []);
  await context.close();
});

test("the game's haptic ticks make the phone vibrate", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    window.pulpBuzzes = [];
    navigator.vibrate = (ms) => window.pulpBuzzes.push(ms) > 0;
  });
  const { page, problems } = await openGame(context, server.url);
  const touch = await context.newCDPSession(page);
  const send = (type, touchPoints) => touch.send("Input.dispatchTouchEvent", { type, touchPoints });
  // The starting coin pile lies 3.5 units to the left of level 1's start; walking on past it
  // still counts, so the walk is long enough for a slow frame rate too.
  await send("touchStart", [{ id: 1, x: 195, y: 600 }]);
  await send("touchMove", [{ id: 1, x: 95, y: 600 }]);
  await frames(page, 90);
  await send("touchEnd", []);
  await frames(page, 2);
  const ticks = (await state(page)).hapticTicks;
  assert.ok(ticks >= 1, "the walk met something that gives a haptic tick");
  const buzzes = await page.evaluate(() => window.pulpBuzzes);
  assert.ok(buzzes.length >= 1 && buzzes.length <= ticks, `${buzzes.length} buzzes, ${ticks} ticks`);
  assert.ok(buzzes.every((ms) => ms > 0 && ms <= 20), "each a short one");
  assert.deepEqual(problems, []);
  await context.close();
});

// A point of the display's layout (1080 x 1920, origin at the centre, y up) on the page.
const onPage = (x, y) => {
  const k = Math.min(phone.viewport.width / 1080, phone.viewport.height / 1920);
  return { x: phone.viewport.width / 2 + x * k, y: phone.viewport.height / 2 - y * k };
};
const labelOf = (s, path) =>
  s.objects.find((o) => o.path === path).components.find((c) => c.type === "Text").text;

test("the pause button opens the settings by touch, the touch starts the sound, and the game "
     + "stands still until Resume", async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  // Headless chromium lets a page start sound by itself; a phone's browser does not, and
  // leaves the context suspended as this does.
  await page.evaluate(() => Module.pulpAudio.context.suspend());
  assert.equal(await page.evaluate(() => Module.pulpAudio.context.state), "suspended");
  const touch = await context.newCDPSession(page);
  const tap = async ([x, y]) => {
    const at = onPage(x, y);
    await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
    await frames(page, 2);
    await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await frames(page, 2);
  };

  await tap([440, 850]);
  let s = await state(page);
  assert.equal(s.paused, true, "the pause button paused the game");
  assert.ok(s.objects.find((o) => o.path === "Display/Canvas/Settings").active);
  assert.ok(!shown(s, "Ring"), "the tap did not steer");
  await page.waitForFunction(() => Module.pulpAudio.context.state === "running", null,
                             { timeout: 5000 });
  const stopped = s.time;
  await frames(page, 20);
  assert.equal((await state(page)).time, stopped, "game time stands still while paused");

  await tap([0, 180]);
  await tap([0, 0]);
  s = await state(page);
  const box = "Display/Canvas/Settings/Box/";
  assert.equal(labelOf(s, box + "Sound/Label"), "Sound: Off");
  assert.equal(labelOf(s, box + "Music/Label"), "Music: Off");
  assert.equal(labelOf(s, box + "Vibration/Label"), "Vibration: On");

  await tap([0, -390]);
  s = await state(page);
  assert.equal(s.paused, false);
  assert.equal(s.sounds.button, 4, "every button answered");
  await frames(page, 10);
  assert.ok((await state(page)).time > stopped, "game time runs again");
  assert.deepEqual(problems, []);
  await context.close();
});

test("hiding the tab pauses the game and its sound until the tab shows again", async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                         get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await frames(page, 5);
  await setHidden(true);
  let s = await state(page);
  assert.equal(s.paused, true);
  await page.waitForFunction(() => Module.pulpAudio.context.state === "suspended", null,
                             { timeout: 5000 });
  const stopped = s.time;
  await frames(page, 10);
  assert.equal((await state(page)).time, stopped, "game time stands still while hidden");
  await setHidden(false);
  s = await state(page);
  assert.equal(s.paused, false);
  await page.waitForFunction(() => Module.pulpAudio.context.state === "running", null,
                             { timeout: 5000 });
  await frames(page, 10);
  assert.ok((await state(page)).time > stopped, "game time runs again");
  assert.deepEqual(problems, []);
  await context.close();
});

test("coins from key C are still there after a reload", async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  assert.equal((await state(page)).prefs.Coin, 0);
  const idle = () => page.waitForFunction(() => !window.pulp.folder().busy, null, { polling: 50 });
  await idle();
  const savesBefore = await page.evaluate(() => window.pulp.folder().saves);
  await page.keyboard.press("c");
  await page.waitForFunction(() => window.pulp.state().prefs.Coin === 100, null,
                             { polling: 50, timeout: 30000 });
  // The frame that changed the balance asked for a save; wait until it has reached IndexedDB.
  await idle();
  assert.ok((await page.evaluate(() => window.pulp.folder().saves)) > savesBefore,
            "the new balance was saved to IndexedDB");
  assert.ok(await page.locator("#notsaved").isHidden(), "no notice while saving works");

  await page.reload();
  await page.waitForFunction(() => window.pulp.started || window.pulp.failure, null,
                             { timeout: 60000 });
  assert.equal(await page.evaluate(() => window.pulp.failure), null);
  assert.equal((await state(page)).prefs.Coin, 100);
  assert.deepEqual(problems, []);
  await context.close();
});

// What IndexedDB holds of the player's folder: path -> file contents (IDBFS's own layout).
const savedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open("/pulpstand");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const files = open.result.transaction("FILE_DATA").objectStore("FILE_DATA");
    const all = files.openCursor();
    const out = {};
    all.onerror = () => reject(all.error);
    all.onsuccess = () => {
      const at = all.result;
      if (!at) return resolve(out);
      if (at.value.contents) out[at.key] = Array.from(at.value.contents.subarray(0, 24));
      at.continue();
    };
  };
}));

test("the save file, the data files and a P screenshot all reach IndexedDB", async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  const idle = () => page.waitForFunction(() => !window.pulp.folder().busy, null, { polling: 50 });
  await idle();
  const savesBefore = await page.evaluate(() => window.pulp.folder().saves);
  await page.keyboard.press("p");
  await page.waitForFunction((n) => window.pulp.folder().saves > n, savesBefore,
                             { polling: 50, timeout: 30000 });
  await idle();
  const files = await savedFiles(page);
  const names = Object.keys(files);
  for (const name of ["prefs.sqlite", "normal0.json", "special0.json"])
    assert.ok(names.includes("/pulpstand/" + name), `${name} in ${names.join(", ")}`);
  const shots = names.filter((n) => /^\/pulpstand\/PulpStand_Screenshot\/390x844\/390x844_[0-9a-f-]{36}\.png$/.test(n));
  assert.equal(shots.length, 1, names.join(", "));
  // A PNG of the whole drawing buffer: the screen times the device pixel ratio.
  const head = Buffer.from(files[shots[0]]);
  assert.equal(head.subarray(1, 4).toString(), "PNG");
  assert.deepEqual([head.readUInt32BE(16), head.readUInt32BE(20)], [780, 1688]);
  assert.deepEqual(problems, []);
  await context.close();
});

test("a lost WebGL context leaves the game running and draws the same picture once restored",
     async () => {
  const context = await browser.newContext(phone);
  const { page, problems } = await openGame(context, server.url);
  await page.keyboard.press("p");  // frozen: every picture of the scene is the same
  await frames(page, 5);
  const before = await page.screenshot();
  const lose = (how) => page.evaluate((h) => {
    window.pulpLoseContext ||= window.Module.canvas.getContext("webgl2")
                                 .getExtension("WEBGL_lose_context");
    window.pulpLoseContext[h]();
  }, how);
  await lose("loseContext");
  await frames(page, 5);
  assert.notDeepEqual(await page.screenshot(), before, "nothing is drawn while lost");
  await lose("restoreContext");
  await frames(page, 5);
  assert.deepEqual(await page.screenshot(), before);
  assert.equal(await page.evaluate(() => window.pulp.failure), null);
  assert.deepEqual(problems, []);
  await context.close();
});

test("the drawing buffer follows the device pixel ratio up to 2", async () => {
  // Beyond 2 a phone fills far more pixels for a picture few eyes tell apart.
  for (const [ratio, buffer] of [[1, [390, 844]], [3, [780, 1688]]]) {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: ratio });
    const { page, problems } = await openGame(context, server.url);
    await frames(page, 2);
    const size = await page.evaluate(() => [window.Module.canvas.width,
                                            window.Module.canvas.height]);
    assert.deepEqual(size, buffer, `device pixel ratio ${ratio}`);
    assert.deepEqual(problems, []);
    await context.close();
  }
});

test("a second tab waits until the first is closed, then finds its coins", async () => {
  const context = await browser.newContext(phone);
  const first = await openGame(context, server.url);
  await first.page.keyboard.press("c");
  await first.page.waitForFunction(() => window.pulp.state().prefs.Coin === 100, null,
                                   { polling: 50, timeout: 30000 });
  await first.page.waitForFunction(() => !window.pulp.folder().busy, null, { polling: 50 });

  const second = await context.newPage();
  await second.goto(server.url);
  const message = second.locator("#message");
  await message.waitFor({ state: "visible" });
  assert.match(await message.textContent(), /open in another tab/);
  assert.equal(await second.evaluate(() => window.pulp.started), false);

  await first.page.close();
  await second.waitForFunction(() => window.pulp.started, null, { timeout: 60000 });
  assert.equal((await state(second)).prefs.Coin, 100);
  await context.close();
});

test("a browser that refuses IndexedDB still plays, and says its saves will not last", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException("refused", "SecurityError"); };
  });
  const { page } = await openGame(context, server.url);
  const notice = page.locator("#notice");
  await notice.waitFor({ state: "visible" });
  assert.match(await notice.textContent(), /keeps no saves/);
  await page.keyboard.press("c");
  await page.waitForFunction(() => window.pulp.state().prefs.Coin === 100, null,
                             { polling: 50, timeout: 30000 });
  // Nothing can be saved: the page says so for as long as that lasts.
  const strip = page.locator("#notsaved");
  await strip.waitFor({ state: "visible" });
  assert.equal(await strip.textContent(), "Progress is not being saved");
  await context.close();
});

test("without WebGL 2 the page says so instead of staying blank", async () => {
  const cases = [
    { // An old browser: known before anything of the game is downloaded.
      hide: () => { delete window.WebGL2RenderingContext; },
      message: /needs WebGL 2/, downloads: false },
    { // WebGL 2 is there but gives no context (a blocked graphics driver): the game finds out.
      hide: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === "webgl2" ? null : getContext.call(this, type, ...rest);
        };
      },
      message: /stopped: this browser cannot give it WebGL 2/, downloads: true },
  ];
  for (const { hide, message, downloads } of cases) {
    const context = await browser.newContext(phone);
    await context.addInitScript(hide);
    const page = await context.newPage();
    const requested = [];
    page.on("request", (r) => requested.push(new URL(r.url()).pathname));
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById("message").textContent
                                       .includes("WebGL 2"), null, { timeout: 30000 });
    assert.match(await page.locator("#message").textContent(), message);
    assert.equal(requested.some((p) => p.endsWith(".wasm")), downloads, requested.join(", "));
    await context.close();
  }
});

test("a game file that fails to download is reported on the page", async () => {
  const broken = await serve(siteDir, { missing: ["pulpstand.data"] });
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(broken.url);
  await page.waitForFunction(() => window.pulp.failure, null, { timeout: 30000 });
  assert.match(await page.locator("#message").textContent(),
               /could not be loaded.*pulpstand\.data/);
  await context.close();
  broken.close();
});

test("served compressed, the first visit is small; after it the page is installable and plays " +
     "offline with its save", async (t) => {
  const site = await serveWeb();
  const profile = await mkdtemp(path.join(os.tmpdir(), "pulpstand-profile-"));
  const context = await launchProfile(profile, phone);
  // What an earlier build of the page left behind.
  await context.addInitScript(() => caches.open("pulpstand-0123456789abcdef"));
  try {
    const { page, problems } = await openGame(context, site.url);
    // The worker has every file once it controls the page.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               { timeout: 30000 });
    const firstVisit = site.bytes();
    t.diagnostic(`first visit: ${firstVisit} bytes in ${site.sent.length} responses`);
    const worker = await (await fetch(site.url + "service-worker.js")).text();
    const current = /"(pulpstand-[0-9a-f]{16})"/.exec(worker)[1];
    assert.deepEqual(await page.evaluate(() => caches.keys()), [current],
                     "the old cache is dropped");
    assert.ok(firstVisit <= 1.5e6, `${firstVisit} bytes: ${JSON.stringify(site.sent)}`);
    for (const name of ["/pulpstand.wasm", "/pulpstand.data"])
      assert.equal(site.sent.filter((r) => r.path === name && r.status === 200).length, 1,
                   `${name} is sent whole once: ${JSON.stringify(site.sent)}`);

    const cdp = await context.newCDPSession(page);
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);

    await page.keyboard.press("c");
    await page.waitForFunction(() => window.pulp.state().prefs.Coin === 100, null,
                               { polling: 50, timeout: 30000 });
    await page.waitForFunction(() => !window.pulp.folder().busy, null, { polling: 50 });

    // Offline for real: the server is gone as well.
    await site.close();
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.pulp.started || window.pulp.failure, null,
                               { timeout: 60000 });
    assert.equal(await page.evaluate(() => window.pulp.failure), null);
    assert.equal((await state(page)).prefs.Coin, 100);

    const before = player(await state(page)).position;
    const touch = await context.newCDPSession(page);
    const send = (type, touchPoints) => touch.send("Input.dispatchTouchEvent",
                                                   { type, touchPoints });
    await send("touchStart", [{ id: 1, x: 195, y: 600 }]);
    await send("touchMove", [{ id: 1, x: 195, y: 500 }]);
    await frames(page, 30);
    await send("touchEnd", []);
    const walked = player(await state(page)).position[2] - before[2];
    assert.ok(walked > 0.5, `the player walked offline (${walked.toFixed(2)} units)`);
    await page.keyboard.press("c");
    await page.waitForFunction(() => window.pulp.state().prefs.Coin === 200, null,
                               { polling: 50, timeout: 30000 });
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
    await site.close();
    await rm(profile, { recursive: true, force: true });
  }
});
