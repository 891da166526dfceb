// What the browser tests and measurements share: the ranking service serving build-web on a free loopback
// port, Debian's chromium driven by puppeteer-core, the page's own hooks (window.starreefPage), the saves as
// IndexedDB holds them, and taps in scene coordinates through the letterbox.
'use strict';
const {spawn} = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const sceneWidth = 2048, sceneHeight = 1536;

function temporaryFolder(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `starreef-${name}-`));
}

// build/starreef-ranking (or STARREEF_RANKING) --web build-web on a free port with a fresh database; resolves once it listens.
function startService({web = path.join(root, 'build-web'),
                       service = process.env.STARREEF_RANKING || path.join(root, 'build/starreef-ranking')} = {}) {
  const folder = temporaryFolder('service');
  const child = spawn(service, ['--web', web, '--listen', '127.0.0.1:0', '--database', path.join(folder, 'ranking.db')],
                      {stdio: ['ignore', 'pipe', 'pipe']});
  let log = '';
  child.stderr.on('data', (d) => { log += d; });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (http:\/\/[^\s]+\/)/.exec(out);
      if (m) resolve({url: m[1], child, log: () => log, stop: () => stopService(child)});
    });
    child.on('exit', (code) => reject(new Error(`the ranking service ended (${code}) before listening:\n${log}`)));
    child.on('error', reject);
  });
}

function stopService(child) {
  if (child.exitCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

// Debian's chromium (or STARREEF_CHROMIUM), headless, drawing WebGL with SwiftShader, a fresh profile unless
// one is given (the same profile is the same browser, restarted).
async function launchBrowser({profile = temporaryFolder('profile'), language = 'en-US'} = {}) {
  const args = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    `--user-data-dir=${profile}`, `--lang=${language}`,
    `--accept-lang=${language},${language.split('-')[0]}`, '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.STARREEF_CHROMIUM || '/usr/bin/chromium',
    args, headless: true, env: {...process.env, LANGUAGE: language, LANG: `${language.replace('-', '_')}.UTF-8`},
  });
  browser.profile = profile;
  return browser;
}

// A phone held sideways: touch, a small landscape viewport at pixel ratio 3, an Android user agent.
const phone = {
  viewport: {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true},
  userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/120.0.0.0 Mobile Safari/537.36',
};
const desktop = {viewport: {width: 1024, height: 768, deviceScaleFactor: 1}};

async function newPage(browser, device = desktop) {
  const page = await browser.newPage();
  if (device.userAgent) await page.setUserAgent(device.userAgent);
  await page.setViewport(device.viewport);
  page.device = device;
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('dialog', (d) => { page.problems.push(`dialog: ${d.message()}`); d.dismiss(); });
  return page;
}

// Opens the game and waits for its first drawn frame.
async function openGame(page, url) {
  await page.goto(url, {waitUntil: 'load'});
  await waitForShown(page, 1);
}

function waitForShown(page, n, timeout = 60000) {
  return page.waitForFunction((n) => window.starreefPage && window.starreefPage.shown >= n, {timeout}, n);
}

async function ask(page, question) {
  return JSON.parse(await page.evaluate((q) => window.starreefPage.ask(q), question));
}

function waitForScene(page, scene, timeout = 60000) {
  return page.waitForFunction((s) => JSON.parse(window.starreefPage.ask('scene')).scene === s, {timeout}, scene);
}

// Until an entity of the kind is in the scene.
function waitForKind(page, kind, timeout = 60000) {
  return page.waitForFunction((k) => JSON.parse(window.starreefPage.ask('find ' + k)).boxes.length > 0, {timeout}, kind);
}

// Runs until the game has run `n` more frames.
async function frames(page, n) {
  const start = await page.evaluate(() => window.starreefPage.frames);
  await page.waitForFunction((t) => window.starreefPage.frames >= t, {timeout: 60000}, start + n);
}

// A scene point as a point of the page: the scene keeps 4:3 in the canvas, centred with bars.
async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const scale = Math.min(r.width / sceneWidth, r.height / sceneHeight);
  return {x: r.left + (r.width - sceneWidth * scale) / 2 + x * scale,
          y: r.top + (r.height - sceneHeight * scale) / 2 + y * scale};
}

// A tap at a scene point: a finger on a touch device, else the mouse.
async function tap(page, x, y) {
  const p = await pagePoint(page, x, y);
  if (page.device.viewport.hasTouch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// A tap at the centre of the i-th entity of a kind (as the headless tap-kind).
async function tapKind(page, kind, i = 0) {
  const found = await ask(page, `find ${kind}`);
  const b = found.boxes[i];
  if (!b) throw new Error(`no ${kind} number ${i} in ${found.scene}`);
  await tap(page, (b[0] + b[2]) / 2, (b[1] + b[3]) / 2);
}

// A save file as IndexedDB holds it (what a reload or a restarted browser gets), or null.
function savedFile(page, name) {
  return page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/starreef');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/starreef/' + name);
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        resolve(entry && entry.contents ? new TextDecoder().decode(entry.contents) : null);
      };
      get.onerror = () => { db.close(); reject(get.error); };
    };
  }), name);
}

async function waitForSave(page, name, accept = (text) => text !== null, timeout = 30000) {
  const end = Date.now() + timeout;  // a bound on the wait only: each check is of what IndexedDB holds
  for (;;) {
    const text = await savedFile(page, name);
    if (accept(text)) return text;
    if (Date.now() > end) throw new Error(`${name} in IndexedDB never became what was waited for: ${text}`);
    await frames(page, 5);
  }
}

// The build's check settings, from the shipped settings file.
function checkSettings() {
  const settings = {};
  for (const line of fs.readFileSync(path.join(root, 'data/settings.ini'), 'utf8').split('\n')) {
    const m = /^\s*([\w.]+)\s*=\s*(.*?)\s*$/.exec(line);
    if (m) settings[m[1]] = m[2];
  }
  return {salt: settings['check.salt'], repeat: Number(settings['check.repeat']), openLabel: settings['check.open_label']};
}

// The check string of a saved value: MD5 of value, label and salt, then MD5 of that `repeat` times.
function checkString(value, label, {salt, repeat}) {
  let digest = crypto.createHash('md5').update(value + label + salt).digest('hex');
  for (let i = 0; i < repeat; ++i) digest = crypto.createHash('md5').update(digest).digest('hex');
  return digest;
}

// user.txt: the name, then each value with its check string.
function playerFile(text) {
  const c = checkSettings();
  const lines = text.split('\n');
  const labels = ['realPoints', 'Points', 'language', c.openLabel, 'Aquas', 'curAqua', 'playSound', 'playFX', 'quest'];
  const player = {name: lines[0], values: {}, badChecks: []};
  labels.forEach((label, i) => {
    const value = lines[1 + 2 * i], check = lines[2 + 2 * i];
    player.values[label] = value;
    if (value === undefined || check !== checkString(value, label, c)) player.badChecks.push(label);
  });
  return player;
}

// The page's pixels as the compositor shows them: a PNG screenshot, decoded (8-bit RGBA, as Chromium writes).
async function screenshotPixels(page, file) {
  const png = await page.screenshot({type: 'png', ...(file ? {path: file} : {})});
  return decodePng(Buffer.from(png));
}

function decodePng(buf) {
  let pos = 8, width = 0, height = 0, depth = 0, colour = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; colour = body[9]; }
    if (type === 'IDAT') data.push(body);
    pos += 12 + len;
  }
  const channels = {2: 3, 6: 4}[colour];
  if (depth !== 8 || !channels) throw new Error(`PNG of depth ${depth}, colour type ${colour}`);
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)], line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return {width, height, data: out};
}

// How many different colours a picture has (in steps of 8 per channel): a blank canvas has one or two.
function colourCount({data}) {
  const seen = new Set();
  for (let i = 0; i < data.length; i += 4) seen.add(((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3));
  return seen.size;
}

// The part of a picture from (x, y) to its bottom right corner.
function crop({width, height, data}, x, y) {
  const w = Math.max(0, width - x), hgt = Math.max(0, height - y), out = Buffer.alloc(w * hgt * 4);
  for (let row = 0; row < hgt; ++row) data.copy(out, row * w * 4, ((y + row) * width + x) * 4, ((y + row) * width + width) * 4);
  return {width: w, height: hgt, data: out};
}

module.exports = {
  root, sceneWidth, sceneHeight, temporaryFolder, startService, launchBrowser, newPage, openGame, waitForShown,
  ask, waitForScene, waitForKind, frames, tap, tapKind, pagePoint, savedFile, waitForSave, playerFile, screenshotPixels,
  colourCount, crop, phone, desktop,
};
