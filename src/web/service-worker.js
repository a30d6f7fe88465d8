// Keeps the game playable without a network once it has been opened: every file of the page is
// kept in a cache named after this build, and answered from there. A new build is a new script
// (its name below changes), which fills its own cache and then drops the older ones.
"use strict";
const cacheName = "pulpstand-@PULP_SITE_VERSION@";
const files = [@PULP_SITE_FILES@];

self.addEventListener("install", (event) => {
  // The page has just fetched these: the server's validators make the second fetch cheap.
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
                    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
                    .then((names) => Promise.all(names
                      .filter((name) => name.startsWith("pulpstand-") && name !== cacheName)
                      .map((name) => caches.delete(name))))
                    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(cacheName)
                      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
                      .then((cached) => cached || fetch(event.request)));
});
