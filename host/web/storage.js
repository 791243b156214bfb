// The game's writable folder, kept in IndexedDB. The program sees it as "/data/" in memory; before it
// starts, every kept file is written back there. Each file the engine finishes writing is copied into
// the database in its own transaction with strict durability, and `busy` holds the game's frames until
// every copy has been committed, so the game never runs ahead of what a reload would find.
"use strict";
var Module = window.Module || {};
window.Module = Module;

Module.lexiviewStorage = (() => {
    const folder = "/data/";
    const storeName = "files";
    let database = null;
    let inFlight = 0;

    function openDatabase() {
        return new Promise((resolve, reject) => {
            const request = indexedDB.open("lexiview", 1);
            request.onupgradeneeded = () => request.result.createObjectStore(storeName);
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
        });
    }

    function writeBack(FS, path, bytes) {
        const parts = path.slice(folder.length).split("/");
        let at = folder.slice(0, -1);
        for (const part of parts.slice(0, -1)) {
            at += "/" + part;
            if (!FS.analyzePath(at).exists) FS.mkdir(at);
        }
        FS.writeFile(path, bytes);
    }

    // Loads every kept file into the folder; the page runs the game once this settles. Without
    // IndexedDB (a private window may refuse it) the game still runs, and keeps nothing.
    async function load(FS) {
        FS.mkdir(folder.slice(0, -1));
        try {
            database = await openDatabase();
        } catch (error) {
            console.warn("storage: IndexedDB is not available, progress will not be kept:", error);
            return;
        }
        await new Promise((resolve) => {
            const cursor = database.transaction(storeName, "readonly").objectStore(storeName).openCursor();
            cursor.onsuccess = () => {
                const entry = cursor.result;
                if (!entry) return resolve();
                const path = String(entry.key);
                if (path.startsWith(folder) && !path.includes("/../")) writeBack(FS, path, entry.value);
                entry.continue();
            };
            cursor.onerror = () => {
                console.warn("storage: the kept files could not be read:", cursor.error);
                resolve();
            };
        });
    }

    function keep(path) {
        if (!database || !path.startsWith(folder)) return;
        const bytes = Module.FS.readFile(path);
        inFlight += 1;
        const transaction = database.transaction(storeName, "readwrite", { durability: "strict" });
        transaction.objectStore(storeName).put(bytes, path);
        const settled = () => { inFlight -= 1; };
        transaction.oncomplete = settled;
        transaction.onabort = () => {
            settled();
            console.warn("storage: " + path + " could not be kept:", transaction.error);
        };
    }

    return { folder, load, keep, busy: () => inFlight > 0 };
})();
