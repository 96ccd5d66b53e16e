// The service worker: after the first visit the game plays offline, from a cache that holds one whole build.
// The build step (tools/web-stamp.py) writes this build's version and files into the copy in build-web/,
// so every new build is a new worker. It fills its own cache, each file checked against the hash the build
// gave it, and only then waits to take over; the page lets it take over before the game is fetched, never
// in the middle of a game. Until then the running build is served from its own cache alone: a page never
// gets old and new files mixed.
"use strict";

const VERSION = "@BUILD_VERSION@";
const FILES = @BUILD_FILES@;
const CACHE = "terminus-" + VERSION;

async function hex(buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      // Asked of the server again, which answers "not modified" for what the page has just fetched, so
      // a first visit downloads the game once; the hash below decides what is kept.
      const response = await fetch(new Request(file.name, { cache: "no-cache" }));
      if (!response.ok) throw new Error(`${file.name}: ${response.status} ${response.statusText}`);
      const body = await response.clone().arrayBuffer();
      // The server already has a newer (or older) build than this worker: do not install a mix.
      if ((await hex(body)) !== file.sha256) throw new Error(`${file.name} is not the file of build ${VERSION}`);
      await cache.put(file.name, response);
    }
  })().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("terminus-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks for this when it starts and finds a new build waiting.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.substring(scope.pathname.length);
  if (name === "" || request.mode === "navigate") name = "index.html";
  if (!FILES.some((f) => f.name === name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(name);
    return hit || fetch(request);
  })());
});
