// Plays the browser build in headless chromium: the title, a tap through to level 1,
// the tutorial closed by a touch, the tutorial swap by a mouse drag, then a reload that
// must find the profile the game stored. Then, on a fresh profile: level 1 won, an item
// bought in the shop and a reload at once, which must find the gold and items the game held.
// Waits on the game's own state, never on time.
// Usage: node browser_test.mjs BUILD_WEB_DIR [--screenshots DIR]
import { execFileSync } from 'node:child_process';
import { createReadStream, mkdirSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const root = process.argv[2];
const shotsAt = process.argv.indexOf('--screenshots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
const kWait = 120000;

function fail(message) {
  console.error(`browser test: ${message}`);
  process.exit(1);
}
if (!root) fail('usage: node browser_test.mjs BUILD_WEB_DIR [--screenshots DIR]');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const name = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = join(root, name.endsWith('/') ? name + 'index.html' : name);
  try {
    if (!statSync(file).isFile()) throw new Error('not a file');
  } catch {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
// Headless chromium has no GPU here: WebGL runs on SwiftShader.
const browser = await chromium.launch({ executablePath, headless: true,
                                        args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
const log = [];
let outcome = 0;

// A page of its own on a phone in portrait (touch events and a 9:16 screen), its log in `log`, and its waits on the game's state.
async function phonePage() {
  const context = await browser.newContext({ viewport: { width: 405, height: 720 }, hasTouch: true });
  const page = await context.newPage();
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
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
  const drag = async (from, to) => {
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await page.mouse.move(to[0], to[1], { steps: 8 });
    await page.mouse.up();
  };
  return { context, page, state, waitFor, press, drag };
}

// Level 1 from the title's hand-over, played with the level bot's swaps: true on a win, false on a loss.
async function winLevel1({ page, state, waitFor, drag }) {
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
    await drag(cells[0], cells[1]);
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
  const { page, state, waitFor, drag } = await phonePage();
  const shoot = async (name) => {
    if (!shots) return;
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, name) });
  };
  const canvasPicture = () => page.locator('#canvas').screenshot();

  await page.goto(url);
  await waitFor('the page start', () => document.body.dataset.state);
  if ((await page.evaluate(() => document.body.dataset.state)) !== 'running')
    throw new Error(`the page did not start: ${await page.locator('#problem-text').textContent()}`);
  await waitFor('the title', () => window.berrytrek.state().scene === 'SplashLayer');
  await shoot('web_title.png');

  // A new player goes from the title straight into level 1, which opens on its tutorial.
  const title = await page.evaluate(() => window.berrytrek.designPoint(320, 568));
  await page.touchscreen.tap(title[0], title[1]);
  await waitFor('level 1 with its tutorial', () => {
    const s = window.berrytrek.state();
    return s.level === 1 && s.dialogs.includes('GuideLayer');
  });
  const close = await page.evaluate(() => window.berrytrek.designPoint(320, 100));
  await page.touchscreen.tap(close[0], close[1]);
  await waitFor('the tutorial closing', () => {
    const s = window.berrytrek.state();
    return !s.dialogs.includes('GuideLayer') && s.boardReady;
  });
  const before = await state();
  const pictureBefore = await canvasPicture();
  await shoot('web_level1.png');

  // The tutorial's swap, dragged with the mouse.
  const [from, to] = await page.evaluate(() => [window.berrytrek.cellPoint(9, 3), window.berrytrek.cellPoint(8, 3)]);
  await drag(from, to);
  await waitFor('the swap', (used) => {
    const s = window.berrytrek.state();
    return s.movesUsed > used && s.boardReady;
  }, before.movesUsed);
  const after = await state();
  if (after.movesTotal - after.movesUsed !== before.movesTotal - before.movesUsed - 1)
    throw new Error(`moves left ${before.movesTotal - before.movesUsed} -> ${after.movesTotal - after.movesUsed}`);
  if ((await canvasPicture()).equals(pictureBefore)) throw new Error('the canvas did not change after the swap');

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
  // A desktop-shaped window keeps the 9:16 game between black bars.
  await page.setViewportSize({ width: 1280, height: 720 });
  await waitFor('the level after the reload', () => window.berrytrek.state().scene === 'GameScene');
  const bar = await page.evaluate(() => window.berrytrek.designPoint(0, 1136));
  if (Math.abs(bar[0] - (1280 - 405) / 2) > 1 || Math.abs(bar[1]) > 1)
    throw new Error(`the design area's corner is at ${bar} in a 1280 x 720 window`);
  await shoot('web_desktop.png');
  console.log(`browser test: title, level 1 (moves ${before.movesTotal - before.movesUsed} -> ` +
              `${after.movesTotal - after.movesUsed}), profile of ${stored.length} bytes kept over a reload`);

  await keepsWhatWasEarned();

  // Without WebGL the page says so instead of starting.
  const blind = await chromium.launch({ executablePath, headless: true, args: ['--disable-3d-apis'] });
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
  console.error(`browser test: the page's log:\n  ${log.join('\n  ')}`);
  outcome = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(outcome);
