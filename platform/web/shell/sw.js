// Keeps every file of this build, under its content-hashed name, so that the game starts
// without a network. A new build has a new version: its worker fills a new cache and drops
// the old one.
const VERSION = '{{version}}';
const FILES = {{cached}};
const CACHE = 'kana-cards-' + VERSION;
const PAGE = './';
const PROGRAM = '{{kana-cards.js}}';

// The page that registered this worker is in the browser's cache already: it is taken from
// there when it is this build's page (it names this build's program), else downloaded.
async function thisBuildsPage() {
  const kept = await fetch(PAGE, { cache: 'force-cache' });
  if (kept.ok && (await kept.clone().text()).includes(PROGRAM)) return kept;
  return fetch(PAGE, { cache: 'no-cache' });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all([cache.addAll(FILES), thisBuildsPage().then((page) => cache.put(PAGE, page))]))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('kana-cards-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// Cached first; a page opened with a query (?lang=es) is the same page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((hit) => hit || fetch(request)));
});
