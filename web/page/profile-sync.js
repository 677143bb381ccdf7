// Storing /profile (IDBFS) in the browser's storage. Every complete write starts its own
// store at once, in the same task as the write: one transaction on the database the load
// opened, putting the files that changed since the last store and deleting the ones gone,
// committed at once. A reload or a closed tab right after a save does not wait for a later
// pass (FS.syncfs would first read the whole store back before it writes anything).
// pagehide and beforeunload store again whatever has not been stored yet.
// atStart: the stored profile's text as the page found it (null: none), once loaded.
// saves: stores asked for; saved: the last of them that has reached the storage; running:
// transactions not yet complete.
Module.berrytrekProfile = { loaded: false, atStart: null, saves: 0, saved: 0, running: 0, error: null };

(function () {
  var mount = { mountpoint: '/profile' };
  // What the storage holds: path -> the version stored ("inode:mtime"; an atomic write is a new inode).
  var stored = {};
  // Paths whose store failed or has not finished: stored again by the next store.
  var unsettled = {};

  function versions() {
    var now = {};
    IDBFS.getLocalSet(mount, function (err, local) {
      if (err) throw err;
      Object.keys(local.entries).forEach(function (path) {
        now[path] = FS.lookupPath(path).node.id + ':' + local.entries[path].timestamp.getTime();
      });
    });
    return now;
  }

  function failed(paths, err) {
    var state = Module.berrytrekProfile;
    paths.forEach(function (path) { unsettled[path] = true; });
    state.error = String(err);
    console.log('web: the profile could not be stored: ' + err);
  }

  function store(db, wanted) {
    var state = Module.berrytrekProfile;
    var now = versions();
    var paths = Object.keys(unsettled);
    Object.keys(now).forEach(function (path) { if (stored[path] !== now[path]) paths.push(path); });
    Object.keys(stored).forEach(function (path) { if (!(path in now)) paths.push(path); });
    paths = paths.filter(function (path, i) { return paths.indexOf(path) === i; }).sort();
    if (!paths.length) {
      if (!state.running) state.saved = wanted;
      return;
    }
    var tx = null;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      var files = tx.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (path) {
        if (path in now) {
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (err) throw err;
            files.put(entry, path);
          });
          stored[path] = now[path];
        } else {
          files.delete(path);
          delete stored[path];
        }
      });
      // Unsettled until this store is complete; a failure leaves them so.
      paths.forEach(function (path) { unsettled[path] = true; });
    } catch (e) {
      try {
        if (tx) tx.abort();
      } catch (ignored) {
        // Already over: nothing of it is kept either way.
      }
      failed(paths, e);
      return;
    }
    state.running++;
    tx.oncomplete = function () {
      state.running--;
      paths.forEach(function (path) { delete unsettled[path]; });
      // Stores that found nothing new while this one ran are settled with it.
      var settled = !state.running && !Object.keys(unsettled).length;
      state.saved = settled ? state.saves : Math.max(state.saved, wanted);
    };
    tx.onabort = function () {
      state.running--;
      failed(paths, tx.error || 'the transaction was aborted');
    };
    if (tx.commit) tx.commit();
  }

  Module.berrytrekLoadedProfile = function () {
    var path = '/profile/berrytrek.profile';
    Module.berrytrekProfile.atStart = FS.analyzePath(path).exists ? FS.readFile(path, { encoding: 'utf8' }) : null;
    // The load made the files and the storage alike.
    stored = versions();
    Module.berrytrekProfile.loaded = true;
  };

  // A complete write just landed in /profile.
  Module.berrytrekSaveProfile = function () {
    var wanted = ++Module.berrytrekProfile.saves;
    // Called back at once: the load opened the database.
    IDBFS.getDB(mount.mountpoint, function (err, db) {
      try {
        if (err) throw err;
        store(db, wanted);
      } catch (e) {
        failed([], e);
      }
    });
  };

  // True when everything written has reached the storage.
  Module.berrytrekProfileStored = function () {
    var state = Module.berrytrekProfile;
    return state.loaded && !state.running && state.saved === state.saves && !Object.keys(unsettled).length;
  };

  function flush() {
    if (Module.berrytrekProfile.loaded && !Module.berrytrekProfileStored()) Module.berrytrekSaveProfile();
  }
  window.addEventListener('pagehide', flush);
  window.addEventListener('beforeunload', flush);
})();
