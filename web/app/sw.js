// The installed page's worker. Each version keeps all its files in one cache
// named by their hash, so a page never mixes files of two versions.
const VERSION = "vendrik@" + self.registration.scope + "@@HASH@";
const FILES = @FILES@;

// Fresh from the server, past any HTTP cache. One file that cannot be had
// fails the install, its cache goes, and the version before goes on working.
self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(VERSION)
        .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
        .then(() => self.skipWaiting(), (error) => caches.delete(VERSION).then(() => Promise.reject(error))));
});

// Only now, with the new version whole, the old versions' caches go.
self.addEventListener("activate", (event) => {
    const mine = "vendrik@" + self.registration.scope + "@";
    event.waitUntil(caches.keys()
        .then((names) => Promise.all(names.filter((name) => name.startsWith(mine) && name !== VERSION)
                                         .map((name) => caches.delete(name))))
        .then(() => self.clients.claim()));
});

// From the cache first, so the page opens offline; a new version, found by
// the browser's check of this file on a visit, shows on the next one. Other
// files in the same folder, as on a learning platform, come from the server.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET")
        return;
    const url = new URL(event.request.url);
    const key = url.pathname.endsWith("/") ? new URL("index.html", url).href : event.request;
    event.respondWith(caches.open(VERSION)
        .then((cache) => cache.match(key, { ignoreSearch: true }))
        .then((hit) => hit || fetch(event.request)));
});
