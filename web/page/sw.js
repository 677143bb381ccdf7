// Keeps the game on the phone: every file of one build in a cache named after that build
// (the build writes its version below), so after one visit the game starts without the
// network. A new build brings a new version of this file: it fills a new cache and, once it
// takes over, removes the old ones. The profile is not here: it stays in IndexedDB.
const VERSION = '@BERRYTREK_BUILD@';
const CACHE = 'berrytrek-' + VERSION;
// finish-site.sh digests these files (one quoted name each) for VERSION.
const FILES = ['./', 'index.html', 'page.css', 'page.js', 'berrytrek.js', 'berrytrek.wasm', 'berrytrek.data',
               'berrytrek-rest.js', 'berrytrek-rest.data', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  // Checked with the server (an unchanged file is not sent again), so no older build's copy.
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('berrytrek-') && n !== CACHE)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address may carry a query (?debug): the same page.
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(request, { ignoreSearch: true }))
                        .then((hit) => hit || fetch(request)));
});
