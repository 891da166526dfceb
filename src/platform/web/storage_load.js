// Runs before the game's main(): mounts the save folder on IndexedDB and loads it, so the first frame
// already sees the player's files. Also the page side of every later sync (web_storage.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/starreef';
  var s = Module.starreefStorage = {
    folder: folder,
    loadError: null,
    busy: false,   // a sync is running
    again: false,  // something changed while it ran
    failed: false, // the last sync failed
    failure: null, // a failure not yet reported to the game
    failureShown: false,
    syncs: 0,      // syncs finished without error
    sync: function () {
      if (s.busy) { s.again = true; return; }
      s.busy = true;
      FS.syncfs(false, function (err) {
        s.busy = false;
        if (err) {
          s.failed = true;
          if (!s.failureShown) {
            s.failure = 'the browser did not store the saves (' + describe(err) + ')';
            s.failureShown = true;
          }
        } else {
          s.failed = false;
          s.failureShown = false;
          s.syncs++;
        }
        if (s.again) { s.again = false; s.sync(); }
      });
    }
  };
  function describe(err) {
    if (err && err.message) return err.message;
    if (err && typeof err.errno === 'number') return 'error ' + err.errno;
    return String(err);
  }
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('starreef-saves');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (a private window of some browsers) the game runs on the memory copy alone.
    if (err) s.loadError = 'the saves could not be loaded from the browser (' + describe(err) + ')';
    removeRunDependency('starreef-saves');
  });
});
