// Keeps the game's files so that it starts without a network. The build names the cache after a digest of
// the files: a new build is a new worker, which fetches the new files and drops the old cache. The ranking
// (POST …/index.php) always goes to the network; offline it fails, as the game expects without a network.
var CACHE = 'starreef-@BUILD@';
var FILES = ['./', 'index.html', 'page.css', 'manifest.webmanifest', 'starreef.js', 'starreef.wasm',
             'starreef.data', 'icons/icon.svg', 'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Fresh copies, never the browser's HTTP cache of an older build.
    return cache.addAll(FILES.map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('starreef-') === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var path = url.pathname.indexOf(scope.pathname) === 0 ? url.pathname.slice(scope.pathname.length) : null;
  var name = request.mode === 'navigate' ? './' : path;
  if (name === '' || name === null) name = './';
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(request); });
  }));
});
