// What the browser test and the load-time measure share: the page's server on a free port and
// Debian's chromium, headless.
import { execFileSync, spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));

// Serves the page's folder `site` with web/serve.py, or with `plain` python's own http.server
// (no compression); resolves to the server and its address once it listens.
export function serveSite(site, { plain = false } = {}) {
  const io = { stdio: ['ignore', 'pipe', 'ignore'] };
  const server = plain
    ? spawn('/usr/bin/python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'], { cwd: site, ...io })
    : spawn('/usr/bin/python3', [join(here, '../../web/serve.py'), site, '--port', '0'], io);
  const name = plain ? 'http.server' : 'web/serve.py';
  return new Promise((resolve, reject) => {
    let out = '';
    // Each says the port it took in its first line.
    server.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/[\w.]+:(\d+)\//);
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`${name} stopped (${code})`)));
  });
}

export const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

// Headless chromium has no GPU here: WebGL runs on SwiftShader.
export function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath, headless: true,
                           args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] });
}
