// Plays the browser build in headless chromium on a phone: 390 x 844 CSS pixels at pixel
// ratio 3 with touch. The page is served by the project's own server (web/serve.py), which
// must answer only the page's files. Checks that the game fills the screen, that taps land on
// their cells, the frame rate in play, a reload that must find the stored profile, a
// desktop-shaped window with bars, a console free of errors and debug lines, and a win and a
// purchase kept over a reload right after them.
// Waits on the game's own state, never on time.
// Usage: node browser_test.mjs SITE_DIR [--screenshots DIR]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { framesPerSecond } from './frame_rate.mjs';
import { chromiumPath, launchChromium, serveSite } from './site.mjs';

const root = process.argv[2];
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const kWait = 120000;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exit(1);
}
if (!root) fail('usage: node browser_test.mjs SITE_DIR [--screenshots DIR]');

// --- the server: web/serve.py on a free port ---------------------------------------------
const { server, url } = await serveSite(root).catch((e) => fail(e.message));
for (const [name, status] of [['CMakeCache.txt', 404], ['../CMakeCache.txt', 404], ['index.html', 200]]) {
  const got = (await fetch(url + name)).status;
  if (got !== status) fail(`the server answered ${got} for ${name}, not ${status}`);
}
const packed = await fetch(url + 'berrytrek.wasm', { headers: { 'Accept-Encoding': 'br' } });
if (packed.headers.get('content-encoding') !== 'br' || packed.headers.get('content-type') !== 'application/wasm')
  fail(`berrytrek.wasm came as ${packed.headers.get('content-encoding')} ${packed.headers.get('content-type')}`);
await packed.arrayBuffer();

// --- pictures: the rows of a PNG screenshot, enough to see black bands -------------------
function pngRows(buffer) {
  const width = buffer.readUInt32BE(16), height = buffer.readUInt32BE(20);
  if (buffer[24] !== 8 || (buffer[25] !== 6 && buffer[25] !== 2)) throw new Error('unexpected PNG format');
  const channels = buffer[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('ascii', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels, rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const add = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  return { width, height, channels, rows };
}
// The brightest pixel of a row: a letterbox bar is black all along.
function rowLight(picture, y) {
  const line = picture.rows[y];
  let most = 0;
  for (let i = 0; i < line.length; i += picture.channels) most = Math.max(most, line[i] + line[i + 1] + line[i + 2]);
  return most;
}

const browser = await launchChromium();
const consoleLines = [];
let outcome = 0;
let page;

// A page of its own on a phone (touch events), its console in `consoleLines`, and its waits
// on the game's state.
async function phonePage(options = {}) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true,
                                             ...options });
  const page = await context.newPage();
  page.on('console', (m) => consoleLines.push({ type: m.type(), text: m.text(), url: m.location().url }));
  page.on('pageerror', (e) => consoleLines.push({ type: 'error', text: `page error: ${e.message}` }));
  const state = () => page.evaluate(() => window.berrytrek.state());
  const waitFor = async (what, predicate, arg) => {
    try {
      await page.waitForFunction(predicate, arg, { timeout: kWait, polling: 100 });
    } catch {
      throw new Error(`${what} did not happen; the game is at ${JSON.stringify(await state().catch(() => null))}`);
    }
  };
  // Taps a widget the game shows, by its name path, until what it does has happened (a
  // dialog's buttons wake only once it has opened).
  const press = async (path, what, predicate, arg) => {
    const deadline = Date.now() + kWait;
    for (;;) {
      const at = await page.evaluate((p) => window.berrytrek.widgetPoint(p), path);
      if (at) await page.touchscreen.tap(at[0], at[1]);
      try {
        await page.waitForFunction(predicate, arg, { timeout: 1000, polling: 100 });
        return;
      } catch {
        if (Date.now() > deadline)
          throw new Error(`"${path}" did not lead to ${what}; the game is at ${JSON.stringify(await state())}`);
      }
    }
  };
  return { context, page, state, waitFor, press };
}

// Level 1 from the title's hand-over, played with the level bot's swaps: true on a win, false on a loss.
async function winLevel1({ page, state, waitFor }) {
  // The title hands a new player over to level 1 by itself.
  await waitFor('level 1 with its tutorial', () => window.berrytrek.state().dialogs.includes('GuideLayer'));
  const close = await page.evaluate(() => window.berrytrek.designPoint(320, 100));
  await page.touchscreen.tap(close[0], close[1]);
  for (;;) {
    await waitFor('the board or the result', () => {
      const s = window.berrytrek.state();
      return (s.boardReady && !s.dialogs.length) || s.dialogs.includes('GameWinLayer') ||
             s.dialogs.includes('GiftLayer') || s.dialogs.includes('GameLossLayer');
    });
    const s = await state();
    if (s.dialogs.includes('GameWinLayer')) return true;
    if (s.dialogs.length) return false;
    const swap = await page.evaluate(() => window.berrytrek.bestSwap());
    if (!swap) throw new Error('the bot found no swap on level 1');
    const cells = await page.evaluate(([r1, c1, r2, c2]) =>
      [window.berrytrek.cellPoint(r1, c1), window.berrytrek.cellPoint(r2, c2)], swap);
    await page.touchscreen.tap(cells[0][0], cells[0][1]);
    await page.touchscreen.tap(cells[1][0], cells[1][1]);
    await waitFor('the swap', (used) => window.berrytrek.state().movesUsed > used, s.movesUsed);
  }
}

// The graphics context lost: the page says the progress is saved only when every write has
// reached the storage. Stored first; then a write whose store cannot happen (the database
// closed under it).
async function contextLostMessage({ page, waitFor }) {
  const loseContext = async () => {
    await page.evaluate(() => document.getElementById('canvas').getContext('webgl')
      .getExtension('WEBGL_lose_context').loseContext());
    await waitFor('the lost context\'s message', () => document.body.dataset.state === 'failed');
    return page.locator('#problem-text').textContent();
  };
  const saved = await loseContext();
  if (!saved.includes('your progress is saved')) throw new Error(`with everything stored the page says "${saved}"`);
  await page.reload();
  await waitFor('the reloaded game',
                () => document.body.dataset.state === 'running' && window.berrytrek.state().scene !== '');
  await page.evaluate(() => {
    IDBFS.dbs['/profile'].close();
    Module.FS.writeFile('/profile/berrytrek.profile', Module.FS.readFile('/profile/berrytrek.profile'));
    Module.berrytrekSaveProfile();
  });
  const unsaved = await loseContext();
  if (unsaved.includes('your progress is saved'))
    throw new Error(`with a write not stored the page says "${unsaved}"`);
  console.log('browser test: a lost graphics context says the progress is saved only when it is');
}

// Gold and every item count of the running game, as one comparable text.
const inventory = (s) => JSON.stringify({ gold: s.gold, items: s.items });

// A win and a purchase, then a reload at once: the reloaded game holds what was earned.
// The player starts with gold enough for the shop's first offer; a lost level 1 is played
// again on a fresh profile.
async function keepsWhatWasEarned() {
  const seed = JSON.stringify({ firstSaveData: 1, item_100: 500 });
  for (let attempt = 1; ; ++attempt) {
    const game = await phonePage();
    const { context, page, state, waitFor, press } = game;
    try {
      await page.goto(url);
      await waitFor('the page start', () => window.berrytrek && window.berrytrek.profile().loaded);
      await page.evaluate((text) => {
        Module.FS.writeFile('/profile/berrytrek.profile', text);
        Module.berrytrekSaveProfile();
      }, seed);
      await waitFor('the seeded profile being stored', () => {
        const p = window.berrytrek.profile();
        return p.saves > 0 && p.saved === p.saves && !p.running;
      });
      await page.reload();
      await waitFor('the reloaded page', () => document.body.dataset.state === 'running');
      if (!(await winLevel1(game))) {
        if (attempt === 3) throw new Error('level 1 was lost three times');
        continue;
      }
      const won = await state();
      // The free wheel that follows level 1 is closed; home goes to the world map with the rewards.
      await waitFor('the free wheel', () => window.berrytrek.state().dialogs.includes('TurnTableLayer'));
      await press('TurnTableLayer/bt_close', 'the wheel closing',
                  () => !window.berrytrek.state().dialogs.includes('TurnTableLayer'));
      await press('GameWinLayer/home', 'the world map with the rewards', (gold) => {
        const s = window.berrytrek.state();
        return s.scene === 'LevelSelectScene' && s.gold > gold;
      }, won.gold);
      await press('bt_shop', 'the shop', () => window.berrytrek.state().dialogs.includes('ShopLayer'));
      await press('ShopLayer/img_prop_bg_1/bt_price', 'the purchase\'s confirmation',
                  () => window.berrytrek.state().dialogs.includes('TipBuyLayer'));
      const beforeBuying = await state();
      await press('TipBuyLayer/sure', 'the purchase', (gold) => window.berrytrek.state().gold < gold,
                  beforeBuying.gold);
      const held = await state();
      await page.reload();
      await waitFor('the reloaded game',
                    () => document.body.dataset.state === 'running' && window.berrytrek.state().scene !== '');
      const found = await state();
      if (inventory(found) !== inventory(held))
        throw new Error(`after a win and a purchase the game held ${inventory(held)}; ` +
                        `reloaded at once it holds ${inventory(found)}`);
      console.log(`browser test: a win (gold ${won.gold} -> ${beforeBuying.gold}) and a purchase ` +
                  `(gold ${held.gold}, bombs ${held.items.BOMB}) kept over a reload at once`);
      await contextLostMessage(game);
      return;
    } finally {
      await context.close();
    }
  }
}
try {
  // Today's common phone: 390 x 844 CSS pixels (about 9:19.5) at pixel ratio 3, by touch.
  const phone = await phonePage({ deviceScaleFactor: 3 });
  const { context, state, waitFor } = phone;
  page = phone.page;
  const shoot = async (name) => {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, name), scale: 'css' });
  };
  const canvasPicture = () => page.locator('#canvas').screenshot();
  const designPoint = (x, y) => page.evaluate(([x, y]) => window.berrytrek.designPoint(x, y), [x, y]);
  const tapDesign = async (x, y) => {
    const p = await designPoint(x, y);
    await page.touchscreen.tap(p[0], p[1]);
  };

  await page.goto(url);
  await waitFor('the page start', () => document.body.dataset.state);
  if ((await page.evaluate(() => document.body.dataset.state)) !== 'running')
    throw new Error(`the page did not start: ${await page.locator('#problem-text').textContent()}`);
  await waitFor('the splash', () => window.berrytrek.state().scene === 'SplashLayer');

  // --- the screen is filled: the design area reaches every edge, no black band ------------
  const design = await page.evaluate(() => Module.canvas.width + 'x' + Module.canvas.height);
  const corners = [await designPoint(0, 1385), await designPoint(640, 0)];
  if (Math.abs(corners[0][0]) > 1 || Math.abs(corners[0][1]) > 1 || Math.abs(corners[1][0] - 390) > 1 ||
      Math.abs(corners[1][1] - 844) > 1)
    throw new Error(`the design area spans ${JSON.stringify(corners)} of the 390 x 844 page`);
  // The drawing buffer is capped at twice the CSS pixels.
  if (design !== '780x1688') throw new Error(`the canvas draws at ${design}, not 780x1688`);

  await waitFor('the title', () => window.berrytrek.state().scene === 'StartScene');
  await shoot('web_title.png');
  // A new player goes from the title straight into level 1, which opens on its tutorial.
  await tapDesign(320, 568);
  await waitFor('level 1 with its tutorial', () => {
    const s = window.berrytrek.state();
    return s.level === 1 && s.dialogs.includes('GuideLayer');
  });
  await tapDesign(320, 100);
  await waitFor('the tutorial closing', () => {
    const s = window.berrytrek.state();
    return !s.dialogs.includes('GuideLayer') && s.boardReady;
  });
  const before = await state();
  const pictureBefore = await canvasPicture();
  const shown = pngRows(pictureBefore);
  for (const y of [0, 1, shown.height - 2, shown.height - 1])
    if (rowLight(shown, y) < 60) throw new Error(`row ${y} of ${shown.height} is a black band`);
  await shoot('web_level1.png');

  // --- taps land on their cells: the tutorial's swap as two taps -------------------------
  const [from, to] = await page.evaluate(() => [window.berrytrek.cellPoint(9, 3), window.berrytrek.cellPoint(8, 3)]);
  await page.touchscreen.tap(from[0], from[1]);
  await page.touchscreen.tap(to[0], to[1]);
  await waitFor('the swap', (used) => {
    const s = window.berrytrek.state();
    return s.movesUsed > used && s.boardReady;
  }, before.movesUsed);
  const after = await state();
  if (after.movesTotal - after.movesUsed !== before.movesTotal - before.movesUsed - 1)
    throw new Error(`moves left ${before.movesTotal - before.movesUsed} -> ${after.movesTotal - after.movesUsed}`);
  if ((await canvasPicture()).equals(pictureBefore)) throw new Error('the canvas did not change after the swap');

  // --- frames in play: the page's frame rate over 3 s while the board idles and hints. At
  // ratio 3 the drawing buffer is capped at ratio 2's, so it must run as fast as ratio 2 does
  // on the same machine (here WebGL is software, so the machine's load sets the pace too);
  // BERRYTREK_MIN_FPS asks for a rate outright (60 on a machine with a GPU).
  const cdpForDensity = await context.newCDPSession(page);
  const density = (ratio) => cdpForDensity.send(
    'Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: ratio, mobile: true });
  const atThree = await framesPerSecond(page, 3000);
  await density(2);
  const atTwo = await framesPerSecond(page, 3000);
  await density(3);
  const atThreeAgain = await framesPerSecond(page, 3000);
  const fps = Math.max(atThree, atThreeAgain);
  console.log(`browser test: frames a second in play at 390 x 844: ${atThree.toFixed(1)} and ` +
              `${atThreeAgain.toFixed(1)} at ratio 3 (canvas ${design}), ${atTwo.toFixed(1)} at ratio 2`);
  if (fps < 0.75 * atTwo) throw new Error(`ratio 3 runs at ${fps.toFixed(1)} frames a second, ratio 2 at ${atTwo.toFixed(1)}`);
  const minFps = Number(process.env.BERRYTREK_MIN_FPS || 0);
  if (fps < minFps) throw new Error(`${fps.toFixed(1)} frames a second in play, below ${minFps}`);

  // Every profile write is stored; the reloaded page must find the last one.
  await waitFor('the profile being stored', () => {
    const p = window.berrytrek.profile();
    return p.saves > 0 && p.saved === p.saves && !p.running;
  });
  const stored = await page.evaluate(() => Module.FS.readFile('/profile/berrytrek.profile', { encoding: 'utf8' }));
  await page.reload();
  await waitFor('the reloaded page', () => document.body.dataset.state === 'running' && window.berrytrek.profile().loaded);
  const atStart = await page.evaluate(() => window.berrytrek.profile().atStart);
  if (atStart !== stored) throw new Error(`the reloaded page found ${JSON.stringify(atStart)}, not the stored profile`);
  // --- installable and offline: Chromium takes the manifest and the worker; a second visit
  // without the network starts and plays level 1 ------------------------------------------
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors.length) throw new Error(`manifest errors: ${JSON.stringify(manifest.errors)}`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor('the service worker in control', () => !!navigator.serviceWorker.controller);
  // A test browser's context is a private one, which Chromium never installs from.
  const blocking = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
                       .filter((e) => e.errorId !== 'in-incognito');
  if (blocking.length) throw new Error(`not installable: ${JSON.stringify(blocking)}`);
  await context.setOffline(true);
  await page.reload();
  await waitFor('the page without the network', () => document.body.dataset.state === 'running');
  // The network is really gone: what the worker does not keep cannot be had.
  if (await page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false)))
    throw new Error('a file outside the offline copy arrived: the network was not cut');
  await waitFor('level 1 offline', () => {
    const s = window.berrytrek.state();
    return s.level === 1 && s.dialogs.includes('GuideLayer');
  });
  await tapDesign(320, 100);
  await waitFor('the board offline', () => window.berrytrek.state().boardReady);
  const offline = await state();
  const [a, b] = await page.evaluate(() => [window.berrytrek.cellPoint(9, 3), window.berrytrek.cellPoint(8, 3)]);
  await page.touchscreen.tap(a[0], a[1]);
  await page.touchscreen.tap(b[0], b[1]);
  await waitFor('a move offline', (used) => window.berrytrek.state().movesUsed > used, offline.movesUsed);
  await context.setOffline(false);
  console.log('browser test: installable; a second visit without the network played level 1');

  // A desktop-shaped window keeps the game's shape between black bars.
  await page.setViewportSize({ width: 1280, height: 720 });
  await waitFor('the level after the reload', () => window.berrytrek.state().scene === 'GameScene');
  const bar = await designPoint(0, 1385);
  const wide = Math.round(720 * 390 / 844);
  if (Math.abs(bar[0] - Math.floor((1280 - wide) / 2)) > 1 || Math.abs(bar[1]) > 1)
    throw new Error(`the design area's corner is at ${bar} in a 1280 x 720 window`);
  await shoot('web_desktop.png');
  console.log(`browser test: title, level 1 (moves ${before.movesTotal - before.movesUsed} -> ` +
              `${after.movesTotal - after.movesUsed}), profile of ${stored.length} bytes kept over a reload`);

  // --- a quiet console: no error, no warning, none of the game's own lines ----------------
  // (The one refused on purpose offline aside.)
  const loud = consoleLines.filter((l) => !(l.url || '').endsWith('not-kept.txt') &&
                                          (l.type === 'error' || l.type === 'warning' ||
                                           /combo \d|date:|year day:|showAd|das_call/.test(l.text)));
  if (loud.length) throw new Error(`the console holds:\n  ${loud.map((l) => `${l.type}: ${l.text}`).join('\n  ')}`);

  // A phone with a notch: the page's safe-area insets (CSS pixels) reach the game, which
  // docks its bars clear of them.
  const notched = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  try {
    const phone = await notched.newPage();
    await (await notched.newCDPSession(phone)).send('Emulation.setSafeAreaInsetsOverride',
                                                    { insets: { top: 47, bottom: 34 } });
    await phone.goto(url);
    await phone.waitForFunction(() => window.Module && Module.berrytrekLog &&
                                      Module.berrytrekLog.some((l) => l.includes('safe area')), null, { timeout: kWait });
    const line = await phone.evaluate(() => Module.berrytrekLog.find((l) => l.includes('safe area')));
    if (!line.includes('safe area 47 top and 34 bottom')) throw new Error(`with a notch the game says: ${line}`);
  } finally {
    await notched.close();
  }
  console.log('browser test: a notch\'s safe area reaches the game');

  // --- what the player earned survives a reload at once ------------------------------------
  await keepsWhatWasEarned();

  // Without WebGL the page says so instead of starting.
  const blind = await chromium.launch({ executablePath: chromiumPath, headless: true, args: ['--disable-3d-apis'] });
  try {
    const plain = await blind.newPage();
    await plain.goto(url);
    await plain.waitForFunction(() => document.body.dataset.state, null, { timeout: kWait });
    const text = await plain.locator('#problem-text').textContent();
    if (!(await plain.locator('#problem-text').isVisible()) || !text.includes('WebGL'))
      throw new Error(`without WebGL the page shows ${JSON.stringify(text)}`);
  } finally {
    await blind.close();
  }
  console.log('browser test: without WebGL the page says so');
} catch (e) {
  console.error(`browser test: ${e.message}`);
  const gameLog = page ? await page.evaluate(() => (window.Module && Module.berrytrekLog) || []).catch(() => []) : [];
  console.error(`browser test: the console:\n  ${consoleLines.map((l) => l.text).join('\n  ')}`);
  console.error(`browser test: the game's log:\n  ${gameLog.join('\n  ')}`);
  outcome = 1;
} finally {
  await browser.close();
  server.kill();
}
process.exit(outcome);
