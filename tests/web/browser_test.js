// The browser build played in Debian's chromium against the ranking service serving it: the title draws, a
// new player and a collection reach IndexedDB with valid check strings, a reload and a restarted browser
// continue the same player, the name box is fed by the page's field, a hidden page pauses the game, a phone
// (touch, landscape, pixel ratio 3) in German plays the same, the ranking is asked of the page's own origin,
// the page starts offline after the first visit, and saves the browser will not store are a failed save.
'use strict';
const {describe, test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const newPlayerStars = 350;

// Plays the first minutes as a player does: the title, Play, the first fish's star.
async function newPlayerCollects(page, url) {
  await h.openGame(page, url);
  await h.tapKind(page, 'o_start');
  await h.waitForScene(page, 'rm_game');
  const first = h.playerFile(await h.waitForSave(page, 'user.txt'));
  assert.deepEqual(first.badChecks, [], 'every check string of the new player is valid');
  assert.equal(Number(first.values.Points), newPlayerStars);
  await h.waitForSave(page, 'aqua0.txt');
  // The new player's first fish has its star ready: a tap collects it. The fish swims on between the page
  // telling where it is and the tap arriving, so a tap that lands just behind it is made again where it is then.
  const collected = (t) => t !== null && Number(h.playerFile(t).values.Points) > newPlayerStars;
  let text = null;
  for (let attempt = 0; attempt < 5 && !collected(text); ++attempt) {
    await h.tapKind(page, 'o_fish');
    text = await h.waitForSave(page, 'user.txt', collected, 5000).catch(() => null);
  }
  if (!collected(text)) text = await h.waitForSave(page, 'user.txt', collected);  // fails, saying what is there
  const after = h.playerFile(text);
  assert.deepEqual(after.badChecks, []);
  assert.equal(after.name, first.name);
  return after;
}

// The player the running game holds after Play.
async function playerAfterPlay(page) {
  await h.tapKind(page, 'o_start');
  await h.waitForScene(page, 'rm_game');
  return h.ask(page, 'player');
}

// After Play the game holds the player IndexedDB holds: the same name, and the stars of the newest save. A
// falling star caught by an earlier tap reaches the file only with a later write, so the stars may have grown
// since the last save the test saw, never shrunk.
async function continuesTheSavedPlayer(page, saved) {
  const player = await playerAfterPlay(page);
  const file = h.playerFile(await h.savedFile(page, 'user.txt'));
  assert.deepEqual(file.badChecks, []);
  assert.equal(player.name, saved.name);
  assert.equal(file.name, saved.name);
  assert.equal(player.points, Number(file.values.Points));
  assert.ok(player.points >= Number(saved.values.Points), `${player.points} stars, saved ${saved.values.Points}`);
}

for (const [label, device, language, code] of [['desktop', h.desktop, 'en-US', 'en'], ['phone', h.phone, 'de-DE', 'de']]) {
  describe(`the browser build on a ${label} (${language})`, () => {
    let service, browser, page, saved;
    before(async () => {
      service = await h.startService();
      browser = await h.launchBrowser({language});
      page = await h.newPage(browser, device);
    });
    after(async () => {
      if (browser) await browser.close();
      if (service) await service.stop();
    });

    test('the title draws', async () => {
      await h.openGame(page, service.url);
      await h.waitForKind(page, 'o_start');  // the title's Play button
      await h.frames(page, 2);
      const shot = await h.screenshotPixels(page);
      assert.ok(h.colourCount(shot) > 200, `the title has its colours (${h.colourCount(shot)})`);
      // The scene fills the canvas up to its bars: its bottom right quarter is drawn too.
      const corner = await h.pagePoint(page, h.sceneWidth * 0.75, h.sceneHeight * 0.75);
      const ratio = device.viewport.deviceScaleFactor;
      const quarter = h.crop(shot, Math.round(corner.x * ratio), Math.round(corner.y * ratio));
      assert.ok(h.colourCount(quarter) > 50, `the scene's bottom right has its colours (${h.colourCount(quarter)})`);
    });

    test('a new player and a collection are in IndexedDB with valid check strings', async () => {
      saved = await newPlayerCollects(page, service.url);
      assert.equal(saved.values.language, code, 'the browser language is the new player\'s');
      assert.deepEqual(page.problems, []);
    });

    test('sound held back by the browser starts with a tap', async () => {
      // As a browser that forbids sound before the first gesture leaves it (headless Chromium does not).
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
      await h.tapKind(page, 'o_fish');
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 10000});
      // The tap may have caught a falling star: what follows compares with the player as saved now.
      const points = (await h.ask(page, 'player')).points;
      saved = h.playerFile(await h.waitForSave(page, 'user.txt',
                                               (t) => t !== null && Number(h.playerFile(t).values.Points) === points));
    });

    test('the canvas follows the window turned upright and back, the scene in bars', async () => {
      const {width, height} = device.viewport;
      for (const [w, hgt] of [[height, width], [width, height]]) {
        await page.setViewport({...device.viewport, width: w, height: hgt, isLandscape: w > hgt});
        await h.frames(page, 10);
        const shot = await h.screenshotPixels(page);
        const ratio = device.viewport.deviceScaleFactor;
        const corner = await h.pagePoint(page, h.sceneWidth * 0.75, h.sceneHeight * 0.75);
        const inside = h.crop(shot, Math.round(corner.x * ratio), Math.round(corner.y * ratio));
        const below = await h.pagePoint(page, 0, h.sceneHeight);  // the bar under the scene, upright
        assert.ok(h.colourCount(inside) > 50, `${w}x${hgt}: the scene's bottom right is drawn`);
        if (hgt > w) assert.ok(h.colourCount(h.crop(shot, 0, Math.ceil(below.y * ratio) + 2)) <= 2, 'a bar below');
      }
    });

    test('a reload continues the same player', async () => {
      await h.openGame(page, service.url);
      await continuesTheSavedPlayer(page, saved);
    });

    test('a restarted browser continues the same player', async () => {
      await browser.close();
      browser = await h.launchBrowser({profile: browser.profile, language});
      page = await h.newPage(browser, device);
      await h.openGame(page, service.url);
      await continuesTheSavedPlayer(page, saved);
    });

    test('the name box takes what is typed into the page\'s field, and Enter confirms it', async () => {
      await h.tapKind(page, 'o_name');
      await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'text-field',
                                 {timeout: 30000});
      await page.keyboard.type('Kai');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => JSON.parse(window.starreefPage.ask('player')).name === 'Kai', {timeout: 30000});
      assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'text-field');
      saved.name = 'Kai';
    });

    test('the page going out of sight pauses the game and coming back resumes it', async () => {
      const visibility = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (hidden ? 'hidden' : 'visible')});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await visibility(true);
      // The pause runs a frame of its own at once: no animation frame comes to a hidden page.
      assert.equal((await h.ask(page, 'scene')).scene, 'rm_wait');
      await visibility(false);
      await h.waitForKind(page, 'o_pause');
      await h.tapKind(page, 'o_pause');
      await h.waitForScene(page, 'rm_game');
    });

    test('the ranking is asked of the page\'s own origin, which answers', async () => {
      const origin = new URL(service.url).origin;
      const answered = page.waitForResponse((r) => r.url().includes('index.php') && r.request().method() === 'POST',
                                            {timeout: 30000});
      await h.tapKind(page, 'o_showButtons');
      await h.frames(page, 20);
      await h.tapKind(page, 'o_highscores');
      const response = await answered;
      assert.equal(new URL(response.url()).origin, origin);
      assert.equal(response.status(), 200);
    });

    test('after the first visit the page starts without the service', async () => {
      // The service worker has the game's files once it is ready; it takes the page over at once.
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
      await service.stop();
      await h.openGame(page, service.url);
      const player = await playerAfterPlay(page);
      assert.equal(player.name, saved.name);
    });

    test('saves the browser would not store are reported as a failed save', async () => {
      // As a browser whose storage is full: IndexedDB refuses every sync from now on.
      await page.evaluate(() => { FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 0); });
      const before = page.problems.length;
      await h.tapKind(page, 'o_showButtons');
      await h.frames(page, 20);
      await h.tapKind(page, 'o_settings');
      await h.waitForKind(page, 'o_playSound');
      await h.tapKind(page, 'o_playSound');  // the music switched off: the player file is written
      for (let i = 0; i < 200 && page.problems.length === before; i++) await h.frames(page, 5);
      const told = page.problems.slice(before);
      assert.equal(told.length, 1, `one message: ${JSON.stringify(told)}`);
      assert.match(told[0], /^dialog: .*QuotaExceededError/s);
      page.problems.length = before;
    });
  });
}
