// Checks the node that runs this against the packages package-lock.json pins, before the
// browser test needs them. Plain CommonJS, so a node too old for the packages still runs it.
//   node check-node.cjs [NODE_PATH]  says which node it is and fails when a package wants a newer one
//   node check-node.cjs --installed   succeeds when node_modules holds exactly the pinned versions
'use strict';
const fs = require('fs');
const path = require('path');

const here = __dirname;
const lock = JSON.parse(fs.readFileSync(path.join(here, 'package-lock.json'), 'utf8'));
const pinned = Object.keys(lock.packages)
  .filter((key) => key.startsWith('node_modules/'))
  .map((key) => ({ name: key.slice('node_modules/'.length), version: lock.packages[key].version,
                   wants: (lock.packages[key].engines || {}).node }));

function parts(version) {
  return version.replace(/^v/, '').split('.').map(Number);
}

// True when version is at least least; both "X[.Y[.Z]]".
function atLeast(version, least) {
  const have = parts(version);
  const want = parts(least);
  for (let i = 0; i < want.length; ++i) {
    const h = have[i] || 0;
    if (h !== want[i]) return h > want[i];
  }
  return true;
}

if (process.argv[2] === '--installed') {
  const stale = pinned.filter((p) => {
    try {
      const installed = JSON.parse(fs.readFileSync(path.join(here, 'node_modules', p.name, 'package.json'), 'utf8'));
      return installed.version !== p.version;
    } catch (e) {
      return true;
    }
  });
  process.exit(stale.length ? 1 : 0);
}

const node = `node ${process.version} at ${process.argv[2] || process.execPath}`;
let ok = true;
for (const p of pinned) {
  if (!p.wants) continue;
  const m = /^>=\s*(\d+(\.\d+){0,2})$/.exec(p.wants.trim());
  if (!m) {
    console.error(`install-deps: cannot read ${p.name} ${p.version}'s node range "${p.wants}"`);
    ok = false;
  } else if (!atLeast(process.version, m[1])) {
    console.error(`install-deps: ${node} is too old: the browser test's ${p.name} ${p.version} needs node ${p.wants}`);
    ok = false;
  }
}
if (!ok) process.exit(1);
console.log(`install-deps: ${node}; the browser test's packages want ` +
            pinned.map((p) => `${p.name} ${p.version}: node ${p.wants || 'any'}`).join(', '));
