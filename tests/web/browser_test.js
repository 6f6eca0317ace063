// The browser build played in Debian's Chromium (headless) as a player would: a phone's
// touch screen, a desktop's mouse, a reload, no network. What the game does is read from
// its own state (the dump the page can ask for); what it shows from screenshots' pixels.
//
//   node tests/web/browser_test.js SITE_DIR DESKTOP_BINARY
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { SiteServer } = require("./site_server");

const repo = path.resolve(__dirname, "..", "..");
const puppeteer = require(path.join(repo, "tools", "browser", "node_modules", "puppeteer-core"));
const site = path.resolve(process.argv[2] || path.join(repo, "build-web", "site"));
const desktop = process.argv[3] || path.join(repo, "build", "lumenroad");
const shots = path.join(path.dirname(site), "test-shots");

const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const BAR = [0x1b, 0x23, 0x40]; // the page's background around the game

let server;
let base;
let browser;

before(async () => {
  if (!fs.existsSync(path.join(site, "lumenroad.wasm"))) {
    throw new Error(`${site} has no lumenroad.wasm: run make web first`);
  }
  fs.mkdirSync(shots, { recursive: true });
  server = new SiteServer(site);
  base = await server.start();
  const args = ["--disable-gpu", "--no-first-run", "--mute-audio"];
  // Chromium's sandbox cannot start as root; only then is it turned off.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function newPage(viewport, { blockStorage = false } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.consoleLines = [];
  page.on("console", (m) => page.consoleLines.push(m.text()));
  page.on("pageerror", (e) => page.consoleLines.push("pageerror: " + e.message));
  if (blockStorage) {
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = function () {
        throw new DOMException("quota", "QuotaExceededError");
      };
    });
  }
  return page;
}

async function openGame(page, query = "") {
  await page.goto(base + query, { waitUntil: "load" });
  await page.waitForFunction(() => window.lumen && (window.lumen.error || window.lumen.frames > 2),
                             { timeout: 30000 });
  const error = await page.evaluate(() => window.lumen.error);
  assert.equal(error, undefined, "the game did not start: " + page.consoleLines.join("\n"));
}

const dump = (page) => page.evaluate(() => window.lumen.dump());

// The game-data server's answer to the page's question before a JSON POST (CORS).
const PREFLIGHT = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Methods": "POST",
                    "Access-Control-Allow-Headers": "Content-Type" };

// A POST's body as JSON; Chromium hands over only short bodies with the request itself.
async function postedJson(request) {
  return JSON.parse(request.postData() ?? (await request.fetchPostData()));
}

async function until(page, what, predicate, timeout = 20000) {
  const started = Date.now();
  let last;
  while (Date.now() - started < timeout) {
    last = await dump(page);
    if (predicate(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify({ panels: last?.panels, run: last?.run })}`);
}

const inGarage = (d) => d.panels.includes("MainPanel") && !d.panels.includes("Splash");

function startButton(d) {
  const b = d.buttons.find((x) => x.path === "Canvas/MainPanel/startBtn");
  assert.ok(b, "the garage shows a START button");
  return b;
}

// Game pixels (origin bottom-left) to the page's CSS pixels.
async function toPage(page, [x, y]) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("game").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / 720) * r.width, y: r.top + ((1280 - y) / 1280) * r.height };
}

// A screenshot, kept for a person to look at, and a reader of its pixels in CSS pixels.
async function screenshot(page, name) {
  const file = path.join(shots, name + ".png");
  const png = await page.screenshot({ path: file });
  const viewport = page.viewport();
  const pixels = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    return { w: c.width, h: c.height, data: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  }, Buffer.from(png).toString("base64"));
  const ratio = pixels.w / viewport.width;
  return {
    at(x, y) {
      const px = Math.min(pixels.w - 1, Math.max(0, Math.round(x * ratio)));
      const py = Math.min(pixels.h - 1, Math.max(0, Math.round(y * ratio)));
      const i = (py * pixels.w + px) * 4;
      return pixels.data.slice(i, i + 3);
    },
    // How many pixels of the box (CSS pixels) pass the test.
    count(x0, y0, x1, y1, test) {
      let n = 0;
      for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) if (test(this.at(x, y))) n++;
      return n;
    },
  };
}

const isGreen = ([r, g, b]) => g > r + 40 && g > b + 20;
const isWhite = ([r, g, b]) => r > 225 && g > 225 && b > 225;
const near = (a, b, tolerance = 6) => a.every((v, i) => Math.abs(v - b[i]) <= tolerance);

// Checks the garage's START button in a screenshot: its green where the button is, and the
// white ink of its label in the middle.
async function expectStartButton(page, shot, d) {
  const centre = await toPage(page, startButton(d).screen);
  const scale = (await toPage(page, [720, 0])).x - (await toPage(page, [0, 0])).x;
  const unit = scale / 720; // CSS pixels per game pixel
  // The button is about 410 x 130 game pixels; its label sits left of the centre.
  const green = shot.count(Math.round(centre.x + 120 * unit), Math.round(centre.y + 20 * unit),
                           Math.round(centre.x + 180 * unit), Math.round(centre.y + 40 * unit), isGreen);
  assert.ok(green > 0.8 * 60 * 20 * unit * unit, `START is green at its place (${green} green pixels)`);
  const ink = shot.count(Math.round(centre.x - 110 * unit), Math.round(centre.y - 30 * unit),
                         Math.round(centre.x + 60 * unit), Math.round(centre.y + 30 * unit), isWhite);
  assert.ok(ink > 0.1 * 170 * 60 * unit * unit, `START's label is inked (${ink} white pixels)`);
}

test("on a phone: the splash gives way to the garage, START starts a run, a release reverses the car, a reload keeps the record", async () => {
  const page = await newPage(PHONE);
  await openGame(page, "?seed=11");
  const first = await dump(page);
  assert.ok(first.panels.includes("Splash"), "the splash shows first: " + first.panels);
  const garage = await until(page, "the garage", inGarage);
  await expectStartButton(page, await screenshot(page, "phone-garage"), garage);
  const before = garage.record;

  const start = await toPage(page, startButton(garage).screen);
  await page.touchscreen.tap(start.x, start.y);
  const running = await until(page, "the run to start",
                              (d) => d.run && d.run.isStart && !d.run.countingDown && d.run.car);
  assert.ok(running.record.gas < before.gas, "the run took its fuel");
  // The first touch unlocked Web Audio, and the game's sounds play through it.
  assert.equal(await page.evaluate(() => window.lumen.audioState()), "running");
  await page.waitForFunction(() => window.lumen.soundsStarted > 0, { timeout: 10000 });

  // Hold the finger down: the car drives up the road; let go: it reverses.
  const road = await toPage(page, [360, 500]);
  await page.touchscreen.touchStart(road.x, road.y);
  const up = await until(page, "the car to drive up", (d) => d.run.car.movingUp);
  const higher = await until(page, "the car to move up", (d) => d.run.car.y > up.run.car.y + 0.2);
  await page.touchscreen.touchEnd();
  const back = await until(page, "the car to reverse", (d) => !d.run.car.movingUp);
  await until(page, "the car to move back", (d) => d.run.car.y < back.run.car.y - 0.1);
  assert.ok(higher.run.car.y > up.run.car.y);
  await screenshot(page, "phone-run");

  const kept = (await dump(page)).record;
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.lumen && window.lumen.frames > 2, { timeout: 30000 });
  const reloaded = (await dump(page)).record;
  for (const key of ["gold", "diamond", "curLvId", "ownCarList", "rateLevel", "capacityLevel"]) {
    assert.deepEqual(reloaded[key], kept[key], `${key} survives the reload`);
  }
  assert.ok(reloaded.gas <= kept.gas + 1, "the fuel spent stays spent");
  await page.browserContext().close();
});

test("with the server stopped, a reload starts the game from the service worker", async () => {
  const page = await newPage(PHONE);
  await openGame(page, "?seed=3");
  // The worker has cached every file of the build.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    if (!reg.active || !navigator.serviceWorker.controller) return false;
    const keys = await caches.keys();
    if (!keys.length) return false;
    const cache = await caches.open(keys[0]);
    return !!(await cache.match("lumenroad.wasm")) && !!(await cache.match("assets.bin"));
  }, { timeout: 30000, polling: 200 });
  await server.stop();
  try {
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() => window.lumen && (window.lumen.error || window.lumen.frames > 2), { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.lumen.error), undefined);
    const garage = await until(page, "the garage, offline", inGarage);
    await expectStartButton(page, await screenshot(page, "phone-offline"), garage);
  } finally {
    await server.start();
    await page.browserContext().close();
  }
});

test("a new build served replaces the cached one on the next start", async () => {
  // A copy of the site, so this test can turn it into a "new build".
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "lumen-site-"));
  fs.cpSync(site, tmp, { recursive: true });
  const copy = new SiteServer(tmp);
  const url = await copy.start();
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(PHONE);
    await page.goto(url + "?seed=2", { waitUntil: "load" });
    const cached = () => page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller ? caches.keys() : [];
    });
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, { timeout: 30000 });
    const [oldCache] = await cached();
    assert.ok(oldCache, "the first visit fills a cache");

    const worker = path.join(tmp, "sw.js");
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const VERSION = "[^"]*"/, 'const VERSION = "next-build"'));
    fs.appendFileSync(path.join(tmp, "lumen.js"), "\nwindow.lumenBuild = 'next';\n");
    await page.reload({ waitUntil: "load" });
    // The new worker takes over and the page reloads itself onto the new files; that
    // navigation may come between any two looks.
    const started = Date.now();
    let updated = false;
    while (!updated && Date.now() - started < 30000) {
      await new Promise((r) => setTimeout(r, 200));
      updated = await page.evaluate(() => window.lumenBuild === "next" && window.lumen.frames > 2)
        .catch(() => false);
    }
    assert.ok(updated, "the page runs the new build");
    assert.deepEqual(await cached(), ["lumenroad-next-build"], "the old build's cache is gone");
    assert.notEqual(oldCache, "lumenroad-next-build");
  } finally {
    await context.close();
    await copy.stop();
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});

test("in a landscape window the whole 9:16 game shows between bars, and the mouse is the finger", async () => {
  const page = await newPage(LANDSCAPE);
  await openGame(page, "?seed=5&nosw");
  const garage = await until(page, "the garage", inGarage);
  const box = await page.evaluate(() => {
    const b = document.getElementById("game").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  assert.equal(Math.round(box.height), 720);
  assert.equal(Math.round(box.width), 405);
  assert.ok(Math.abs(box.left - (1280 - 405) / 2) < 1, "centred: " + box.left);

  const shot = await screenshot(page, "landscape-garage");
  for (const x of [5, 400, 880, 1275]) {
    assert.ok(near(shot.at(x, 360), BAR), `a bar at x=${x}: ${shot.at(x, 360)}`);
  }
  // Nothing cut: the game's own art reaches its top and bottom rows.
  for (const y of [1, 718]) {
    const art = shot.count(Math.round(box.left) + 2, y, Math.round(box.left + box.width) - 2, y + 1,
                           (p) => !near(p, BAR, 20));
    assert.ok(art > 0.9 * (box.width - 4), `game art along row ${y} (${art} pixels)`);
  }
  await expectStartButton(page, shot, garage);

  const start = await toPage(page, startButton(garage).screen);
  await page.mouse.click(start.x, start.y);
  await until(page, "the run to start by mouse", (d) => d.run && d.run.isStart);
  await page.browserContext().close();
});

test("a browser that refuses storage: the refusal is logged and the game plays on in memory", async () => {
  const page = await newPage(PHONE, { blockStorage: true });
  await openGame(page, "?seed=9&nosw");
  const garage = await until(page, "the garage", inGarage);
  const start = await toPage(page, startButton(garage).screen);
  await page.touchscreen.tap(start.x, start.y);
  await until(page, "the run to start", (d) => d.run && d.run.isStart);
  const log = await page.evaluate(() => window.lumen.log.join("\n"));
  assert.match(log, /Prefs: cannot write .* to the browser's storage \(full or refused\); kept in memory/);
  await page.browserContext().close();
});

test("a transaction a closed tab left half written is finished at the next start", async () => {
  const page = await newPage(PHONE);
  // The journal of a transaction whose keys never got written: one set, one delete.
  await page.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    localStorage.setItem("lumenroad/stale", "s-");
    localStorage.setItem("lumenroad/#journal", JSON.stringify({ probe: "i42", stale: null }));
  });
  await openGame(page, "?seed=8&nosw");
  const stored = await page.evaluate(() => ({
    probe: localStorage.getItem("lumenroad/probe"),
    stale: localStorage.getItem("lumenroad/stale"),
    journal: localStorage.getItem("lumenroad/#journal"),
  }));
  assert.deepEqual(stored, { probe: "i42", stale: null, journal: null });
  await page.browserContext().close();
});

test("a new player's record is uploaded through fetch to the server setting", async () => {
  const page = await newPage(PHONE);
  await page.setRequestInterception(true);
  const uploads = [];
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.pathname === "/gameapp/rescue/gamedata") {
      uploads.push(url);
      request.respond({ status: 200, headers: { "Access-Control-Allow-Origin": "*" }, body: "ok" });
    } else {
      request.continue();
    }
  });
  await openGame(page, "?seed=6&nosw");
  await until(page, "the upload", () => uploads.length > 0, 10000);
  const settings = JSON.parse(fs.readFileSync(path.join(repo, "assets", "settings.json"), "utf8"));
  const upload = uploads[0];
  assert.equal(upload.origin, new URL(settings.serverUrl).origin);
  assert.equal(upload.searchParams.get("platform"), "WebGLPlayer");
  assert.match(upload.searchParams.get("uuid"), /\S{8,}/);
  const record = Buffer.from(upload.searchParams.get("gamedata"), "base64").toString("utf8");
  assert.match(record, /^\{"rateLevel".*\{gold:-?\d+\}$/);
  await page.browserContext().close();
});

test("analytics reach the server's events route, and wait in storage through a reload while offline", async () => {
  const page = await newPage(PHONE);
  await page.setRequestInterception(true);
  let online = true;
  const delivered = []; // batches the "server" answered
  const refused = [];   // batches tried while offline
  const uploads = [];
  const cors = { "Access-Control-Allow-Origin": "*" };
  page.on("request", async (request) => {
    const url = new URL(request.url());
    if (url.pathname === "/gameapp/rescue/events") {
      if (request.method() === "OPTIONS") return request.respond({ status: 204, headers: PREFLIGHT });
      assert.equal(request.method(), "POST");
      assert.equal(request.headers()["content-type"], "application/json");
      const batch = await postedJson(request);
      if (!online) {
        refused.push(batch);
        request.abort("internetdisconnected");
        return;
      }
      delivered.push(batch);
      request.respond({ status: 200, headers: cors, body: "ok\n" });
    } else if (url.pathname === "/gameapp/rescue/gamedata") {
      uploads.push(url);
      request.respond({ status: 200, headers: cors, body: "ok" });
    } else {
      request.continue();
    }
  });
  const events = (batches) => batches.flatMap((b) => b.events);
  const ids = (batches) => events(batches).filter((e) => e.event === "design").map((e) => e.id);
  const queued = () => page.evaluate(() => localStorage.getItem("lumenroad/#analytics"));

  await openGame(page, "?seed=12&nosw");
  const garage = await until(page, "the garage", inGarage);
  await until(page, "the first batch", () => delivered.length > 0 && uploads.length > 0, 15000);
  const first = delivered[0];
  assert.equal(first.uuid, uploads[0].searchParams.get("uuid"), "sent under the installation id");
  assert.match(first.uuid, /^[0-9a-f]{32}$/);
  assert.equal(first.platform, "WebGLPlayer");
  const init = events(delivered).filter((e) => e.itemType === "Init");
  assert.deepEqual(init.map((e) => [e.event, e.flow, e.currency]).sort(),
                   [["resource", "Source", "Diamond"], ["resource", "Source", "Gas"]]);
  for (const e of events(delivered)) assert.equal(typeof e.time, "number");
  await page.waitForFunction(() => !(localStorage.getItem("lumenroad/#analytics") || "").includes('"Init"'),
                             { timeout: 10000 });

  // Offline: the run's events are tried, refused, and kept.
  online = false;
  const start = await toPage(page, startButton(garage).screen);
  await page.touchscreen.tap(start.x, start.y);
  await until(page, "a refused try with RaceStart", () => ids(refused).includes("RaceStart"), 30000);
  assert.match(await queued(), /"id":"RaceStart"/);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => window.lumen && window.lumen.frames > 2, { timeout: 30000 });
  assert.match(await queued(), /"id":"RaceStart"/, "the queue survives the reload");
  const record = (await dump(page)).record;
  assert.ok(!Object.keys(record).some((k) => k.includes("#")), "the queue is no preference");

  // Back online: what waited goes out, once, and leaves the queue.
  const triedOffline = refused.length;
  await until(page, "a try after the reload", () => refused.length > triedOffline, 15000);
  online = true;
  await until(page, "RaceStart delivered", () => ids(delivered).includes("RaceStart"), 30000);
  assert.equal(ids(delivered).filter((id) => id === "RaceStart").length, 1, "delivered once");
  assert.ok(ids(delivered).some((id) => /^UseCar\d+:Start$/.test(id)), "the run's other events too");
  assert.ok(events(delivered).some((e) => e.event === "progression" && e.status === "Start"));
  await page.waitForFunction(() => !(localStorage.getItem("lumenroad/#analytics") || "").includes("RaceStart"),
                             { timeout: 15000 });
  await page.browserContext().close();
});

test("a queue left full by a long time offline keeps its newest events within its cap", async () => {
  const page = await newPage(PHONE);
  await page.evaluateOnNewDocument(() => {
    if (sessionStorage.getItem("seeded")) return;
    sessionStorage.setItem("seeded", "1");
    let lines = "";
    for (let n = 0; lines.length < 600 * 1024; n++) lines += JSON.stringify({ time: n, event: "design", id: "Old:" + n }) + "\n";
    localStorage.setItem("lumenroad/#analytics", lines);
  });
  await page.setRequestInterception(true);
  const tried = [];
  page.on("request", async (request) => {
    if (new URL(request.url()).pathname !== "/gameapp/rescue/events") return request.continue();
    if (request.method() === "OPTIONS") return request.respond({ status: 204, headers: PREFLIGHT });
    tried.push(await postedJson(request));
    request.abort("internetdisconnected");
  });
  await openGame(page, "?seed=13&nosw");
  await until(page, "a try", () => tried.length > 0, 15000);
  const queue = await page.evaluate(() => localStorage.getItem("lumenroad/#analytics"));
  assert.ok(queue.length <= 512 * 1024, `within the cap: ${queue.length} bytes`);
  const lines = queue.trimEnd().split("\n").map((l) => JSON.parse(l));
  assert.match(lines[0].id, /^Old:[1-9]\d*$/, "the oldest went first, whole lines at a time");
  assert.ok(lines.some((e) => e.itemType === "Init"), "this page's events are kept");
  assert.deepEqual(tried[0].events[0], lines[0], "batches go from the front");
  const log = await page.evaluate(() => window.lumen.log.join("\n"));
  assert.equal(log.match(/the queue for the server is full/g).length, 1, "said once");
  await page.browserContext().close();
});

test("the same seed and input give the same game on the desktop and in the browser", async () => {
  const script = [
    "4 click Canvas/MainPanel/startBtn",
    "9 press 360 300",
    "11.5 release",
    "13 press 360 300",
    "16 release",
    "18 press 360 300",
  ].join("\n") + "\n";
  const frames = 60 * 20;
  const clock = "2026-03-01T09:30:00";
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "lumen-web-"));
  try {
    const scriptFile = path.join(tmp, "input.txt");
    const dumpFile = path.join(tmp, "desktop.json");
    fs.writeFileSync(scriptFile, script);
    execFileSync(desktop, ["--headless", "--seed", "21", "--clock", clock, "--input", scriptFile,
                           "--frames", String(frames), "--dump", dumpFile], { stdio: "ignore" });
    const onDesktop = JSON.parse(fs.readFileSync(dumpFile, "utf8"));

    const page = await newPage(PHONE);
    await page.goto(base + `?seed=21&fixed&manual&nosw&clock=${clock}`, { waitUntil: "load" });
    await page.waitForFunction(() => window.lumen && (window.lumen.ready || window.lumen.error), { timeout: 30000 });
    assert.ok(await page.evaluate((s) => window.lumen.input(s), script), "the page takes the script");
    await page.evaluate((n) => window.lumen.step(n), frames);
    const inBrowser = await dump(page);
    await page.browserContext().close();

    assert.equal(inBrowser.frame, onDesktop.frame);
    assert.ok(onDesktop.run && onDesktop.run.car && onDesktop.record.gas < 30, "the script plays a run");
    for (const key of ["time", "seed", "record", "panels", "buttons", "run"]) {
      assert.deepEqual(inBrowser[key], onDesktop[key], `${key} is the same on both`);
    }
  } finally {
    fs.rmSync(tmp, { recursive: true, force: true });
  }
});
