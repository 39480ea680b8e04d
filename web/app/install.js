// Served from a web server, the page keeps itself for offline use; opened
// from a file, or where a frame forbids it, it simply runs.
addEventListener("load", () => {
    try {
        if (/^https?:$/.test(location.protocol) && navigator.serviceWorker)
            navigator.serviceWorker.register("sw.js").catch(() => {});
    } catch (error) {
        // A sandboxed frame has no workers; the page works without one.
    }
});
