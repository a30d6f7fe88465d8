// scripts/serve-web on a small folder: which copy it sends for which Accept-Encoding, with what
// headers, the 304 of an unchanged file, and the names it must refuse.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { request } from "node:http";
import { mkdtemp, mkdir, rm, utimes, writeFile } from "node:fs/promises";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { serveWeb } from "./harness.mjs";

const script = "console.log('pulp');\n".repeat(50);
let dir;
let site;

before(async () => {
  dir = await mkdtemp(path.join(os.tmpdir(), "pulpstand-site-"));
  await writeFile(path.join(dir, "index.html"), "<!doctype html><title>Pulp</title>");
  await writeFile(path.join(dir, "game.js"), script);
  await writeFile(path.join(dir, "game.js.gz"), zlib.gzipSync(script));
  await writeFile(path.join(dir, "game.js.br"), zlib.brotliCompressSync(script));
  // A copy from an older build: its file has changed since.
  await writeFile(path.join(dir, "old.wasm"), "new contents");
  await writeFile(path.join(dir, "old.wasm.br"), zlib.brotliCompressSync("old contents"));
  const past = new Date(Date.now() - 3600e3);
  await utimes(path.join(dir, "old.wasm.br"), past, past);
  await mkdir(path.join(dir, "levels"));
  site = await serveWeb(dir);
});

after(async () => {
  await site?.close();
  await rm(dir, { recursive: true, force: true });
});

// Raw requests: node's fetch would decompress, and would not send a name like /../ as it is.
function get(name, headers = {}) {
  return new Promise((resolve, reject) => {
    const url = new URL(site.url);
    const req = request({ host: url.hostname, port: url.port, path: name, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers,
                                    body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end();
  });
}

function decoded(res) {
  const encoding = res.headers["content-encoding"];
  if (encoding === "br") return zlib.brotliDecompressSync(res.body).toString();
  if (encoding === "gzip") return zlib.gunzipSync(res.body).toString();
  return res.body.toString();
}

test("sends the best copy the browser accepts, typed as the original", async () => {
  const cases = [
    { accept: "gzip, deflate, br", name: "/game.js", encoding: "br", body: script },
    { accept: "gzip", name: "/game.js", encoding: "gzip", body: script },
    { accept: "br;q=0, gzip;q=0.8", name: "/game.js", encoding: "gzip", body: script },
    { accept: "BR", name: "/game.js", encoding: "br", body: script },
    { accept: undefined, name: "/game.js", encoding: undefined, body: script },
    { accept: "gzip, br", name: "/old.wasm", encoding: undefined, body: "new contents" },
  ];
  for (const c of cases) {
    const res = await get(c.name, c.accept === undefined ? {} : { "accept-encoding": c.accept });
    const what = `${c.name} for ${c.accept}`;
    assert.equal(res.status, 200, what);
    assert.equal(res.headers["content-encoding"], c.encoding, what);
    assert.equal(decoded(res), c.body, what);
    assert.equal(Number(res.headers["content-length"]), res.body.length, what);
    assert.equal(res.headers.vary, "Accept-Encoding", what);
  }
  assert.equal((await get("/game.js")).headers["content-type"], "text/javascript");
  assert.equal((await get("/old.wasm")).headers["content-type"], "application/wasm");
  const page = await get("/");
  assert.equal(page.headers["content-type"], "text/html; charset=utf-8");
  assert.match(page.body.toString(), /<title>Pulp/);
  const logged = site.sent.find((r) => r.path === "/game.js" && r.status === 200);
  assert.equal(logged.bytes, zlib.brotliCompressSync(script).length, "the log counts the body");
});

test("an unchanged file is a 304; each copy has its own validator", async () => {
  const br = await get("/game.js", { "accept-encoding": "br" });
  const again = await get("/game.js", { "accept-encoding": "br", "if-none-match": br.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const gzip = await get("/game.js", { "accept-encoding": "gzip", "if-none-match": br.headers.etag });
  assert.equal(gzip.status, 200, "a browser that now takes only gzip gets the gzip copy");
  assert.equal(gzip.headers["content-encoding"], "gzip");
});

test("refuses names outside the folder, missing files and folders without an index", async () => {
  for (const name of ["/../" + path.basename(dir) + "/index.html", "/%2e%2e/etc/passwd",
                      "/nothing.js", "/levels/"])
    assert.equal((await get(name)).status, 404, name);
  const folder = await get("/levels");
  assert.equal(folder.status, 301);
  assert.equal(folder.headers.location, "/levels/");
});
