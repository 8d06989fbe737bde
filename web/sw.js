// Keeps the page's files, so the game starts and plays without a network once it was loaded.
// The cache is named after this build's files: a new build fills a new cache and removes the old.
const cacheName = 'gin-rummy-@VERSION@';
const files = ['./', 'index.html', 'gin-rummy.js', 'gin-rummy.wasm', 'manifest.webmanifest',
               'gin-rummy-192.png', 'gin-rummy-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name !== cacheName)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The cached file first (the page's own files never change within one build); anything else,
// and a file not cached yet, from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(
      (cache) => cache.match(event.request, {ignoreSearch: true})
                     .then((hit) => hit || fetch(event.request))));
});
