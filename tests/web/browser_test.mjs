// Plays the browser build in headless chromium: the title, a tap through to level 1,
// the tutorial closed by a touch, the tutorial swap by a mouse drag, then a reload that
// must find the profile the game stored. Waits on the game's own state, never on time.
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
try {
  // A phone in portrait: touch events and a 9:16 screen.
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
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move(to[0], to[1], { steps: 8 });
  await page.mouse.up();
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
