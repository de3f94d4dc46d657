// The browser platform's start-up, run by the page before the game: the writable folder is kept
// in IndexedDB, read back into /persistent/ before main() and written out after each change.
if (!Module['ENVIRONMENT_IS_PTHREAD']) {
  // The engine decodes pictures and sounds with its own libraries: the browser need not decode
  // every file of the data package before the game may start.
  Module['noImageDecoding'] = true;
  Module['noAudioDecoding'] = true;

  // Making the page's audio context costs the main thread tens of milliseconds (a CPU profile of
  // the start: 70-90 ms, under load, of the menu's first frame). Made once the rest of this script
  // has started the program's and the data's downloads, it is made while those arrive; SDL's audio
  // takes a context it finds in Module.SDL2 and makes one only where there is none. (The WebGL
  // context made ahead the same way gained nothing: SDL sizes the canvas after, and a canvas that
  // is sized again makes its drawing buffer again.)
  setTimeout(function makeAudioContextAhead() {
    const sdl = (Module['SDL2'] = Module['SDL2'] || {});
    if (!sdl.audioContext && typeof AudioContext !== 'undefined') {
      try {
        sdl.audioContext = new AudioContext();
        // As SDL does with a context it makes: browsers start it at the first tap or key.
        autoResumeAudioContext(sdl.audioContext);
      } catch (error) {
        console.warn('audio: no audio context yet (' + error + ')');
      }
    }
  }, 0);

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
