// Plays the browser build (build/web) in Debian's headless Chromium as a player would: mouse
// clicks and touch taps on the canvas, a reload, a second tab. The game answers questions
// about its objects through the page's ib_object and ib_scene calls; the save is read from the
// page's /save folder (the one kept in IndexedDB).
//
// Run by scripts/test.sh web (which builds first). IB_WEB_SCREENSHOT=FILE keeps the screenshot.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const site = path.join(root, 'build/web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's own server script, on a free port of 127.0.0.1; resolves to its address.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), site, '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /serving on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

function launch() {
  const args = ['--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    // A background tab keeps its frames: the second-tab check opens one beside the game.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows'];
  // Chromium refuses to start as root with its sandbox on (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, args });
}

const object = (page, name) =>
  page.evaluate((n) => {
    const text = Module.ccall('ib_object', 'string', ['string'], [n]);
    return text ? JSON.parse(text) : null;
  }, name);
const scene = (page) => page.evaluate(() => Module.ccall('ib_scene', 'string', [], []));

// The save as the page's storage holds it: key → value text.
async function savedEntries(page) {
  const text = await page.evaluate(() => {
    try { return Module.FS.readFile('/save/prefs.txt', { encoding: 'utf8' }); } catch (e) { return ''; }
  });
  const entries = {};
  for (const piece of text.split(' ; ')) {
    const m = /^(\S+) : (.*) : (\S+)$/.exec(piece.trim());
    if (m) entries[m[1]] = m[2];
  }
  return entries;
}

// Waits until every file written so far is copied to IndexedDB.
async function synced(page) {
  await page.waitForFunction(() => !Module.ibSyncing, { timeout: 10000 });
}

async function waitFor(what, fn, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await fn();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Where an object's centre is on the page, in CSS pixels.
async function pagePoint(page, name) {
  const o = await object(page, name);
  assert.ok(o, `${name} is on the screen`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  return { x: box.x + o.x * box.w, y: box.y + o.y * box.h, box };
}

test('the browser build plays, saves and keeps one game per origin', { timeout: 240000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'build/web holds the built game (scripts/web.sh --build-only)');
  const { server, url } = await startServer();
  const browser = await launch();
  t.after(async () => {
    await browser.close();
    server.kill();
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, hasTouch: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e.message || e)));

  await t.test('the page loads and draws a first frame within 10 s', async () => {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => Module.ibFirstFrameAt, { timeout: 10000 });
    const ms = await page.evaluate(() => Module.ibFirstFrameAt);
    t.diagnostic(`first frame ${Math.round(ms)} ms after the navigation started`);
    assert.ok(ms < 10000);
  });

  await t.test('the loading scene gives way to play', async () => {
    assert.equal(await page.evaluate(() => Module.ibFirstScene), 'Loading');
    await waitFor('the main scene', async () => (await scene(page)) === 'MainGame', 20000);
    await waitFor('the gun', () => object(page, 'Gun'), 5000);
  });

  await t.test('a touch tap on the field aims the gun', async () => {
    // High over the field, where no block stands: the barrel turns up towards the finger.
    const gun = await pagePoint(page, 'Gun');
    const target = { x: gun.x + 0.35 * gun.box.w, y: gun.box.y + 0.22 * gun.box.h };
    // A shot at a point above the gun peaks there, so it leaves (and the barrel points) at the
    // angle whose tangent is twice the line of sight's.
    const sight = Math.atan2(gun.y - target.y, target.x - gun.x);
    const want = Math.atan(2 * Math.tan(sight)) * 180 / Math.PI;
    let angle = null;
    await waitFor('the gun to turn towards the tap', async () => {
      await page.touchscreen.tap(target.x, target.y);
      await sleep(300);
      const a = (await object(page, 'Gun')).angle;
      angle = ((a % 360) + 540) % 360 - 180;
      return Math.abs(angle - want) < 12;
    }, 10000).catch((e) => { throw new Error(`${e.message}: gun at ${angle}°, tap at ${want.toFixed(1)}°`); });
  });

  await t.test('a click on the power upgrade with enough coins buys it', async () => {
    // The gun earns the first price in about a quarter of a minute; the button takes presses then.
    await waitFor('the power upgrade to be affordable', async () => {
      const button = await object(page, 'buttonUpgradePower');
      return button && button.interactable;
    }, 40000);
    const before = Number((await savedEntries(page)).KEY_UPGRADE_LEVEL_POWER || 1);
    const at = await pagePoint(page, 'buttonUpgradePower');
    await page.mouse.click(at.x, at.y);
    // The purchase is kept at the next save: the pause path writes one, then play goes on.
    await sleep(200);
    await page.evaluate(() => Module._ib_page_hidden(1));
    await synced(page);
    const after = Number((await savedEntries(page)).KEY_UPGRADE_LEVEL_POWER);
    await page.evaluate(() => Module._ib_page_hidden(0));
    assert.equal(after, before + 1, 'the power level in the save after the click');
  });

  let kept;
  await t.test('after a reload the level, coins and upgrade levels are the same', async () => {
    // The pause path (what a hidden tab runs) saves; the game then stands still until shown.
    await page.evaluate(() => Module._ib_page_hidden(1));
    await synced(page);
    kept = await savedEntries(page);
    for (const key of ['KEY_LEVEL', 'KEY_COIN', 'KEY_UPGRADE_LEVEL_POWER', 'KEY_UPGRADE_LEVEL_RELOADSPEED',
      'KEY_UPGRADE_LEVEL_OFFLINEEARNING']) assert.ok(key in kept, `${key} is saved`);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => Module.ibFirstFrameAt, { timeout: 10000 });
    const loaded = await savedEntries(page);
    for (const key of ['KEY_LEVEL', 'KEY_COIN', 'KEY_UPGRADE_LEVEL_POWER', 'KEY_UPGRADE_LEVEL_RELOADSPEED',
      'KEY_UPGRADE_LEVEL_OFFLINEEARNING']) assert.equal(loaded[key], kept[key], key);
    await waitFor('the main scene', async () => (await scene(page)) === 'MainGame', 20000);
    // What the player sees: the coins of the save, or more, never fewer.
    const coins = await waitFor('the coin counter', async () => {
      const o = await object(page, 'txtCoin');
      return o && /\d/.test(o.text) ? o.text : null;
    }, 5000);
    t.diagnostic(`coins after the reload: "${coins}" (saved ${kept.KEY_COIN})`);
  });

  await t.test('a second tab shows the one-game message', async () => {
    const second = await browser.newPage();
    await second.goto(url, { waitUntil: 'load' });
    await second.waitForFunction(() => /already open in another tab/.test(document.body.innerText), { timeout: 10000 });
    await sleep(1000);
    assert.equal(await second.evaluate(() => Module.ibFirstFrameAt || 0), 0, 'the second tab never started a game');
    await second.close();
  });

  await t.test('a screenshot is not blank and shows the top bar', async () => {
    await page.bringToFront();
    await sleep(1500);
    const png = await page.screenshot({ type: 'png' });
    if (process.env.IB_WEB_SCREENSHOT) fs.writeFileSync(process.env.IB_WEB_SCREENSHOT, png);
    // The picture's colours, read back through a 2D canvas of the page.
    const stats = await page.evaluate(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const mean = (y0, y1) => {
        const d = g.getImageData(0, y0, c.width, y1 - y0).data;
        let r = 0, gg = 0, b = 0;
        for (let i = 0; i < d.length; i += 4) { r += d[i]; gg += d[i + 1]; b += d[i + 2]; }
        const n = d.length / 4;
        return [r / n, gg / n, b / n];
      };
      const all = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      for (let i = 0; i < all.length; i += 4 * 7) colours.add((all[i] << 16) | (all[i + 1] << 8) | all[i + 2]);
      return { colours: colours.size, bar: mean(0, Math.round(c.height * 0.06)), sky: mean(Math.round(c.height * 0.15), Math.round(c.height * 0.25)) };
    }, png.toString('base64'));
    t.diagnostic(`screenshot: ${stats.colours} colours; top strip ${stats.bar.map(Math.round)}, sky ${stats.sky.map(Math.round)}`);
    assert.ok(stats.colours > 200, 'the picture is not one colour');
    // The top bar is a dark band across the top, above the light sky.
    const brightness = (c) => (c[0] + c[1] + c[2]) / 3;
    assert.ok(brightness(stats.bar) < 0.6 * brightness(stats.sky), 'a dark bar across the top');
    // And it holds the counters: the coin counter sits in that band.
    const coin = await object(page, 'txtCoin');
    assert.ok(coin && coin.y < 0.1, 'the coin counter is in the top bar');
  });

  assert.deepEqual(errors, [], 'no script errors on the page');
});
