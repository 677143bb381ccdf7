// Measures the page on a phone over a slow link: the time from the page's load to the splash,
// the title and level 1 on a 10 Mbit/s line (Chromium's network emulation), then the frame
// rate in play. For docs/benchmarks.md; not a test.
// Usage: node load_times.mjs SITE_DIR [--plain] [--ratio R]
//   --plain  serve with python's plain http.server (no compression), as make web-serve did
import { framesPerSecond } from './frame_rate.mjs';
import { launchChromium, serveSite } from './site.mjs';

const site = process.argv[2];
const plain = process.argv.includes('--plain');
const ratioAt = process.argv.indexOf('--ratio');
const ratio = ratioAt > 0 ? Number(process.argv[ratioAt + 1]) : 3;
const { server, url } = await serveSite(site, { plain });

const browser = await launchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
                                                       downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
  const start = Date.now();
  if (process.env.TRACE) page.on('requestfinished', (r) => console.log((Date.now() - start) / 1000, r.url()));
  await page.goto(url);
  const at = async (predicate) => {
    await page.waitForFunction(predicate, null, { timeout: 300000, polling: 20 });
    return (Date.now() - start) / 1000;
  };
  const scene = (name) => `window.berrytrek && document.body.dataset.state === 'running' && ` +
                          `window.berrytrek.state().scene === '${name}'`;
  const splash = await at(scene('SplashLayer'));
  const title = await at(scene('StartScene'));
  const level = await at(`${scene('GameScene')} && window.berrytrek.state().level === 1`);
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
                                                       uploadThroughput: -1 });
  const fps = await framesPerSecond(page, 5000);
  const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  console.log(JSON.stringify({ server: plain ? 'plain' : 'serve.py', ratio, splash, title, level1: level,
                               fps: Number(fps.toFixed(1)), canvas }));
} finally {
  await browser.close();
  server.kill();
}
