// Keeps the whole game in the browser's cache so it starts and plays with no network after
// the first visit. The build writes the version and the file list below; a new build is a
// new worker, which caches the new files, takes over and drops the old cache.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "lumenroad-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("lumenroad-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page's address with its query counts as the
// page); anything else, such as the game-data server, goes to the network.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
