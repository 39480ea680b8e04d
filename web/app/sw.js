// The installed page's worker. Each version keeps all its files in one cache
// named by their hash, so a page never mixes files of two versions.
const VERSION = "vendrik@" + self.registration.scope + "@@HASH@";
// Each file with its SHA-256, as the build wrote it.
const FILES = @FILES@;

function hex(digest) {
    return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Fresh from the server, past any HTTP cache, and each file checked: a file
// missing, or one of another version while a new one is half copied, fails
// the install, its cache goes, and the version before goes on working.
function keep(cache, file) {
    return fetch(new Request(file, { cache: "reload" })).then((response) => response.clone().arrayBuffer()
        .then((bytes) => crypto.subtle.digest("SHA-256", bytes))
        .then((digest) => {
            if (!response.ok || hex(digest) !== FILES[file])
                throw new Error(file + " is not this version's");
            return cache.put(file, response);
        }));
}

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(VERSION)
        .then((cache) => Promise.all(Object.keys(FILES).map((file) => keep(cache, file))))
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
