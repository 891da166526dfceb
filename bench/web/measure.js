// Figures of the browser build, served by the ranking service on loopback and played in headless Chromium
// drawing with SwiftShader (on the CPU):
//   - download size of each file, as served to a browser that accepts compression, and in all;
//   - time from navigation to the first drawn title frame (median of --runs fresh profiles);
//   - frames a second and the 99th percentile of the animation-frame interval in the busiest scene we can
//     make from the page: the aquarium with its first fish's collection in flight, the side menu moving
//     and the ranking being fetched, sampled for --seconds;
//   - CPU of all the browser's processes while the aquarium idles, for --seconds.
//
//   node bench/web/measure.js [--runs N] [--seconds S] [--software]   (after scripts/web.sh)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const h = require('../../tests/web/harness');

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? Number(argv[i + 1]) : fallback;
};
const runs = option('--runs', 3), seconds = option('--seconds', 10);
// --software: SDL draws in software onto a 2D canvas (the page's ?draw=software) instead of with WebGL.
const query = argv.includes('--software') ? '?draw=software' : '';
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The bytes a browser receives for a file (compressed when the service compresses it).
function served(url) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers: {'Accept-Encoding': 'br, gzip'}}, (res) => {
      let bytes = 0;
      res.on('data', (d) => { bytes += d.length; });
      res.on('end', () => resolve({status: res.statusCode, bytes, encoding: res.headers['content-encoding'] || 'none'}));
    }).on('error', reject);
  });
}

// CPU seconds used so far by a process and all its descendants (from /proc).
function treeCpuSeconds(pid) {
  const tick = 100;  // USER_HZ on Linux
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      const cpu = (Number(fields[11]) + Number(fields[12])) / tick;
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({pid: Number(entry), cpu});
    } catch { /* the process has gone */ }
  }
  let total = 0;
  const walk = (p) => { for (const c of children.get(p) || []) { total += c.cpu; walk(c.pid); } };
  walk(pid);
  return total;
}

// Animation-frame intervals and frames drawn over `seconds` of the page's own clock.
function sampleFrames(page, seconds) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    const times = [];
    const shownAtStart = window.starreefPage.shown, framesAtStart = window.starreefPage.frames;
    const step = (t) => {
      times.push(t);
      if (t - times[0] < seconds * 1000) requestAnimationFrame(step);
      else resolve({times, shown: window.starreefPage.shown - shownAtStart, frames: window.starreefPage.frames - framesAtStart});
    };
    requestAnimationFrame(step);
  }), seconds);
}

async function main() {
  const service = await h.startService();
  const report = {};
  try {
    const files = ['index.html', 'page.css', 'manifest.webmanifest', 'service-worker.js', 'starreef.js',
                   'starreef.wasm', 'starreef.data', 'icons/icon-192.png', 'icons/icon-512.png', 'icons/icon.svg'];
    report.download = {};
    let total = 0;
    for (const f of files) {
      const s = await served(service.url + f);
      const raw = fs.statSync(path.join(h.root, 'build-web', f)).size;
      report.download[f] = {raw, served: s.bytes, encoding: s.encoding};
      total += s.bytes;
    }
    report.download.total = total;

    const firstTitle = [];
    for (let i = 0; i < runs; ++i) {
      const browser = await h.launchBrowser();
      const page = await h.newPage(browser, h.desktop);
      await h.openGame(page, service.url + query);
      firstTitle.push(await page.evaluate(() => window.starreefPage.firstShownMs));
      await browser.close();
    }
    report.firstTitleMs = {median: median(firstTitle), runs: firstTitle};

    const browser = await h.launchBrowser();
    const page = await h.newPage(browser, h.desktop);
    await h.openGame(page, service.url + query);
    await h.tapKind(page, 'o_start');
    await h.waitForScene(page, 'rm_game');
    await h.frames(page, 60);

    // Idle: the aquarium as it stands, nobody touching it.
    const pid = browser.process().pid;
    const cpuBefore = treeCpuSeconds(pid);
    const idle = await sampleFrames(page, seconds);
    const cpuAfter = treeCpuSeconds(pid);
    const idleWall = (idle.times[idle.times.length - 1] - idle.times[0]) / 1000;
    report.idle = {cpuPercent: 100 * (cpuAfter - cpuBefore) / idleWall, seconds: idleWall,
                   framesDrawnPerSecond: idle.shown / idleWall, gameFramesPerSecond: idle.frames / idleWall};

    // Busy: a collection in flight, the side menu opening and the ranking coming in, again and again.
    const busyRun = (async () => {
      await h.tapKind(page, 'o_fish');
      await h.tapKind(page, 'o_showButtons');
    })();
    const busy = await sampleFrames(page, seconds);
    await busyRun;
    const intervals = busy.times.slice(1).map((t, i) => t - busy.times[i]).sort((a, b) => a - b);
    const busyWall = (busy.times[busy.times.length - 1] - busy.times[0]) / 1000;
    report.busy = {framesPerSecond: intervals.length / busyWall, gameFramesPerSecond: busy.frames / busyWall,
                   framesDrawnPerSecond: busy.shown / busyWall,
                   p99IntervalMs: intervals[Math.floor(intervals.length * 0.99)], maxIntervalMs: intervals[intervals.length - 1]};
    await browser.close();
  } finally {
    await service.stop();
  }
  console.log(JSON.stringify(report, null, 2));
}

main().catch((e) => { console.error(e); process.exit(1); });
