// The browser platform's start-up, run by the page before the game: the writable folder is kept
// in IndexedDB, read back into /persistent/ before main() and written out after each change.
if (!Module['ENVIRONMENT_IS_PTHREAD']) {
  // The engine decodes pictures and sounds with its own libraries: the browser need not decode
  // every file of the data package before the game may start.
  Module['noImageDecoding'] = true;
  Module['noAudioDecoding'] = true;

  Module['preRun'] = [].concat(Module['preRun'] || [], function mountWritableFolder() {
    FS.mkdir('/persistent');
    FS.mount(IDBFS, {}, '/persistent');
    addRunDependency('writable-folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('writable folder: cannot read it back from IndexedDB', error);
      removeRunDependency('writable-folder');
    });
  });

  // Writes close together share one sync; a change during a sync is written by another after it.
  let syncing = false;
  let again = false;
  let timer = 0;
  const persist = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.error('writable folder: cannot write it to IndexedDB', error);
      } else {
        Module['oppositesPersisted'] = (Module['oppositesPersisted'] || 0) + 1;
      }
      if (again) {
        again = false;
        persist();
      }
    });
  };
  // True once every change has been written to IndexedDB (for the page's tests).
  Module['oppositesPersistIdle'] = function () {
    return !timer && !syncing && !again;
  };
  Module['oppositesPersistSoon'] = function () {
    if (timer) return;
    timer = setTimeout(function () {
      timer = 0;
      persist();
    }, 50);
  };
}
