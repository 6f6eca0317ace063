// Benchmarks of the browser build in headless Chromium on loopback: download sizes, page
// load to the first drawn frame, frame time (the module's frame: game script and canvas
// drawing) while the bot plays runs, and memory.
//
//   node bench/web_bench.js [SITE_DIR]      (make bench-web)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { SiteServer } = require("../tests/web/site_server");

const repo = path.resolve(__dirname, "..");
const puppeteer = require(path.join(repo, "tools", "browser", "node_modules", "puppeteer-core"));
const site = path.resolve(process.argv[2] || path.join(repo, "build-web", "site"));

const kib = (n) => (n / 1024).toFixed(0) + " KiB";
const mib = (n) => (n / 1048576).toFixed(2) + " MiB";
const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(q * s.length))];
};

function sizes() {
  const files = [];
  (function walk(dir) {
    for (const name of fs.readdirSync(dir)) {
      const p = path.join(dir, name);
      if (fs.statSync(p).isDirectory()) walk(p);
      else if (!name.startsWith(".")) files.push(p);
    }
  })(site);
  const gz = (p) => zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
  const wasm = path.join(site, "lumenroad.wasm");
  let all = 0, fonts = 0;
  for (const f of files) {
    const g = gz(f);
    if (f.includes(path.sep + "fonts" + path.sep)) fonts += g;
    else all += g;
  }
  console.log(`wasm: ${kib(fs.statSync(wasm).size)} raw, ${kib(gz(wasm))} gzip`);
  console.log(`site without fonts: ${mib(all)} gzip; fonts: ${kib(fonts)} (woff)`);
}

async function main() {
  sizes();
  const server = new SiteServer(site);
  const base = await server.start();
  const args = ["--disable-gpu", "--no-first-run", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  try {
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(phone);
      await page.goto(base + "?nosw&seed=1", { waitUntil: "load" });
      await page.waitForFunction(() => window.lumen && window.lumen.firstFrameMs !== null, { timeout: 30000 });
      loads.push(await page.evaluate(() => window.lumen.firstFrameMs));
      await context.close();
    }
    console.log(`load to first drawn frame: median ${quantile(loads, 0.5).toFixed(0)} ms, ` +
                `worst ${Math.max(...loads).toFixed(0)} ms (${loads.length} cold loads, no service worker)`);

    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    await page.goto(base + "?nosw&seed=4&autoplay", { waitUntil: "load" });
    await page.waitForFunction(() => window.lumen && window.lumen.ready, { timeout: 30000 });
    // Per second of play: the frames' times and how busy the run is.
    const seconds = [];
    for (let s = 0; s < 45; s++) {
      await page.evaluate(() => { window.lumen.stats.recent = []; });
      await new Promise((r) => setTimeout(r, 1000));
      seconds.push(await page.evaluate(() => {
        const d = window.lumen.dump();
        return { times: window.lumen.stats.recent.slice(), running: !!(d.run && d.run.isStart),
                 obstacles: d.run ? d.run.obstacles : 0 };
      }));
    }
    const inRuns = seconds.filter((s) => s.running && s.times.length);
    const busiest = Math.max(...inRuns.map((s) => s.obstacles));
    const busy = inRuns.filter((s) => s.obstacles === busiest).flatMap((s) => s.times);
    const all = seconds.flatMap((s) => s.times);
    console.log(`frame (script + draw), busiest run segment (${busiest} obstacles, ${busy.length} frames): ` +
                `median ${quantile(busy, 0.5).toFixed(2)} ms, p95 ${quantile(busy, 0.95).toFixed(2)} ms, ` +
                `worst ${Math.max(...busy).toFixed(2)} ms`);
    console.log(`frame over ${all.length} frames of play: median ${quantile(all, 0.5).toFixed(2)} ms, ` +
                `p95 ${quantile(all, 0.95).toFixed(2)} ms`);
    const metrics = await page.metrics();
    const wasmMemory = await page.evaluate(() => window.lumen.memoryBytes());
    console.log(`memory: module ${mib(wasmMemory)}, JS heap ${mib(metrics.JSHeapUsedSize)} used`);
    await context.close();
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
