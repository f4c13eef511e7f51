// The page's service worker, when it is served over HTTP: it keeps the page,
// its manifest and its icon, and serves them from that store, so that the
// page opens with the network gone. A new build is a new store.
'use strict';
const store = 'torvel-@TORVEL_WEB_STAMP@';
const kept = ['./torvel.html', './torvel.webmanifest', './torvel-icon.svg'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(store).then(cache => cache.addAll(kept)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(n => n.startsWith('torvel-') && n !== store).map(n => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  // The link's fragment never reaches here; a query is the same page.
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  const asked = url.pathname.endsWith('/') ? new URL('torvel.html', url) : url;
  event.respondWith(caches.open(store).then(cache =>
    cache.match(asked.href, {ignoreSearch: true}).then(hit => hit || fetch(event.request))));
});
