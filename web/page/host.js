// The page's host: what the Android app does around the game, as the desktop's Java host does it.
// The game calls the host's ten static methods (found by class path, name and signature) and the
// host answers through the game's three natives:
//   - videos are placeholders: the video's name on the menu's television, a bar that fills as it
//     runs, skipped by a click, Escape or Space; the game is in the background under it;
//   - the close dialog asks "Close the game? 退出游戏？"; "Yes 是" leaves for the goodbye page;
//   - the long introduction sound plays from the game's own files;
//   - analytics go to the console; no app is ever installed; the network state is the browser's;
//   - links out (an app's download, the maker's other apps) open only after a grown-up's sum.
// While anything of the host's covers the game, the game takes no input.
//
// Page options: ?video-seconds=N (default 2; 0 ends videos at once), ?service=ROOT (a stand-in
// of the maker's services on this machine: loopback addresses only).
'use strict';

(function () {
  const ACTIVITY = 'com/vexmora/english/Brindo/ZorbelGameActivity';
  const TOOLS = 'com/vexmora/nativetools/AndroidToolsForNative';
  // Where the maker shows its other apps.
  const MORE_APPS_URL = 'https://apps.vexmora-kids.net/';

  const params = new URLSearchParams(location.search);
  const videoSeconds = (() => {
    const value = Number(params.get('video-seconds'));
    return params.has('video-seconds') && Number.isFinite(value) && value >= 0 ? value : 2;
  })();

  // A service root from the address bar could send the game's requests anywhere; only this
  // machine's own addresses are taken, for a stand-in service.
  const serviceRoot = (() => {
    const root = params.get('service');
    if (!root) return null;
    try {
      const url = new URL(root);
      const loopback = ['127.0.0.1', 'localhost', '[::1]'].includes(url.hostname);
      if ((url.protocol === 'http:' || url.protocol === 'https:') && loopback) return url.origin;
    } catch (ignored) {}
    console.warn('host: ignoring service root ' + root + ' (loopback addresses only)');
    return null;
  })();

  const $ = (id) => document.getElementById(id);
  const log = (line) => console.log('host: ' + line);
  // Host methods are called inside a native frame; what they start runs after it.
  const later = (fn) => setTimeout(fn, 0);

  const natives = {
    playMovieEnd: () => Module._nativePlayMovieEnd(),
    closeApp: () => Module._nativeCloseApp(),
    cancelCloseApp: () => Module._nativeCancleCloseApp(),
    holdInput: (held) => Module._nativeHoldInput(held ? 1 : 0),
    enterBackground: () => Module._nativeOnPause(),
    enterForeground: () => Module._nativeOnResume(),
  };

  // ---- The game's files, for the host's own screens and the long sound ----

  const TYPES = { png: 'image/png', jpg: 'image/jpeg', ogg: 'audio/ogg', mp3: 'audio/mpeg',
                  wav: 'audio/wav' };
  // A blob URL of a file under the resource root, or null. Paths are the game's own relative
  // ones; anything climbing out is refused.
  function resourceUrl(path) {
    if (typeof path !== 'string' || path.startsWith('/') || path.split('/').includes('..')) {
      return null;
    }
    try {
      const bytes = FS.readFile('/Resources/' + path);
      const type = TYPES[path.split('.').pop().toLowerCase()] || 'application/octet-stream';
      return URL.createObjectURL(new Blob([bytes], { type: type }));
    } catch (error) {
      log('missing file ' + path);
      return null;
    }
  }

  let FS = null;  // the program's file system, once it runs

  // ---- Background and input ----

  const state = {
    playing: null,       // the video playing, or null
    inBackground: false,
    pageHidden: false,
    openDialog: null,    // a token per screen of the host's that covers the game
    inputHeld: false,
    effect: null,        // the long sound playing
    log: [],             // what the host did, for the page's tests
  };
  const note = (line) => {
    state.log.push(line);
    log(line);
  };

  function updateBackground() {
    const background = state.playing !== null || state.pageHidden;
    if (background === state.inBackground) return;
    state.inBackground = background;
    if (background) natives.enterBackground(); else natives.enterForeground();
  }

  function updateInputHold() {
    const hold = state.inBackground || state.openDialog !== null;
    if (hold === state.inputHeld) return;
    state.inputHeld = hold;
    natives.holdInput(hold);
  }

  document.addEventListener('visibilitychange', () => {
    if (!FS) return;
    state.pageHidden = document.visibilityState === 'hidden';
    updateBackground();
    updateInputHold();
  });

  // ---- Videos ----

  function startVideo(logName, name, chineseName) {
    const video = { name: logName, started: performance.now(), timer: 0, frame: 0 };
    const replaced = state.playing;
    state.playing = video;
    if (replaced) {
      clearTimeout(replaced.timer);
      cancelAnimationFrame(replaced.frame);
    }
    note('playing ' + logName + ' (placeholder, ' + videoSeconds.toFixed(1) + ' s)');
    $('video-name').textContent = name;
    $('video-chinese').textContent = chineseName;
    $('video').hidden = false;
    later(() => {
      updateBackground();
      updateInputHold();
    });
    video.timer = setTimeout(() => finish(video, 'ended'), videoSeconds * 1000);
    const paint = () => {
      const run = videoSeconds > 0 ? Math.min(1, (performance.now() - video.started) /
                                                   (videoSeconds * 1000)) : 1;
      $('video-fill').style.width = (run * 100).toFixed(1) + '%';
      $('video-time').textContent = (run * videoSeconds).toFixed(1) + ' / ' +
                                    videoSeconds.toFixed(1) + ' s';
      if (state.playing === video) video.frame = requestAnimationFrame(paint);
    };
    paint();
  }

  // The end of `video`, natural or skipped; only its first report counts.
  function finish(video, how) {
    if (state.playing !== video) return;
    state.playing = null;
    clearTimeout(video.timer);
    cancelAnimationFrame(video.frame);
    $('video').hidden = true;
    note(video.name + ' ' + how);
    updateBackground();
    updateInputHold();
    natives.playMovieEnd();
  }

  function skipVideo() {
    if (state.playing) finish(state.playing, 'skipped');
  }

  $('video').addEventListener('pointerdown', (e) => {
    e.preventDefault();
    skipVideo();
  });

  // ---- The close dialog ----

  function showCloseDialog() {
    if (state.openDialog) {
      note('the close dialog is already open');
      return;
    }
    const dialog = { kind: 'close' };
    state.openDialog = dialog;
    $('close-dialog').hidden = false;
    $('close-no').focus();
    later(updateInputHold);
  }

  function answerClose(close) {
    const dialog = state.openDialog;
    if (!dialog || dialog.kind !== 'close') return;
    state.openDialog = null;
    $('close-dialog').hidden = true;
    note(close ? 'closing' : 'staying');
    if (close) {
      natives.closeApp();
      // The game ends at its next frame; then the page goes.
      requestAnimationFrame(() => requestAnimationFrame(() => location.assign('goodbye.html')));
    } else {
      updateInputHold();
      natives.cancelCloseApp();
    }
  }

  $('close-yes').addEventListener('click', () => answerClose(true));
  $('close-no').addEventListener('click', () => answerClose(false));

  // ---- Links out, behind a grown-up's sum ----

  function askGrownUp(what, open) {
    if (state.openDialog) {
      note('a dialog is already open; ' + what + ' not opened');
      return;
    }
    const a = 3 + Math.floor(Math.random() * 7);
    const b = 3 + Math.floor(Math.random() * 7);
    const right = a * b;
    const choices = new Set([right]);
    while (choices.size < 4) choices.add(right + (Math.floor(Math.random() * 11) - 5) || 1);
    const dialog = { kind: 'grown-up', right: right };
    state.openDialog = dialog;
    $('grown-up-sum').textContent = a + ' × ' + b + ' = ?';
    const answers = $('grown-up-answers');
    answers.replaceChildren();
    for (const choice of [...choices].sort((x, y) => x - y)) {
      const button = document.createElement('button');
      button.className = 'orange';
      button.textContent = String(choice);
      button.addEventListener('click', () => closeGrownUp(dialog, choice === right, what, open));
      answers.appendChild(button);
    }
    $('grown-up').hidden = false;
    $('grown-up-cancel').focus();
    $('grown-up-cancel').onclick = () => closeGrownUp(dialog, false, what, open);
    later(updateInputHold);
  }

  function closeGrownUp(dialog, passed, what, open) {
    if (state.openDialog !== dialog) return;
    state.openDialog = null;
    $('grown-up').hidden = true;
    updateInputHold();
    note(passed ? 'a grown-up opened ' + what : what + ' not opened');
    if (passed) open();
  }

  function openOutside(url) {
    let address;
    try {
      address = new URL(url);
    } catch (ignored) {
      note('not an address: ' + url);
      return false;
    }
    if (address.protocol !== 'https:' && address.protocol !== 'http:') {
      note('not a web address: ' + url);
      return false;
    }
    window.open(address.href, '_blank', 'noopener,noreferrer');
    return true;
  }

  function downloadApp(message) {
    note('download ' + message);
    let app = null;
    try {
      app = JSON.parse(message);
    } catch (ignored) {}
    if (!app || typeof app.downurl !== 'string') {
      note('download message without an address');
      return;
    }
    askGrownUp(String(app.appname || 'the app'), () => openOutside(app.downurl));
  }

  function showMoreApps() {
    note('more apps');
    askGrownUp('more apps', () => openOutside(MORE_APPS_URL));
  }

  // ---- Keys for the host's screens (the game's keys are the game's own) ----

  // A key the host's screen takes stops here: the game under it must not see it too (the
  // dialog's Escape would otherwise reach the menu as its back key and ask again).
  window.addEventListener('keydown', (e) => {
    if (state.playing && (e.key === 'Escape' || e.key === ' ')) {
      skipVideo();
    } else if (state.openDialog && state.openDialog.kind === 'close') {
      if (e.key === 'Escape' || e.key === 'Backspace') answerClose(false);
      else if (e.key === 'ArrowLeft') $('close-yes').focus();
      else if (e.key === 'ArrowRight') $('close-no').focus();
      else if (e.key !== 'Enter' && e.key !== ' ') e.preventDefault();
      else return;  // Enter and Space press the focused button
    } else if (state.openDialog && state.openDialog.kind === 'grown-up') {
      if (e.key === 'Escape' || e.key === 'Backspace') $('grown-up-cancel').click();
      else return;
    } else {
      return;
    }
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);

  // ---- The long sound ----

  function playEffect(path) {
    stopEffect(true);
    note('play effect ' + path);
    const url = resourceUrl(path);
    if (!url) return;
    const audio = new Audio(url);
    state.effect = { audio: audio, url: url };
    audio.play().catch((error) => log('cannot play ' + path + ' (' + error.message + ')'));
  }

  function stopEffect(quiet) {
    if (!quiet) note('stop effect');
    if (!state.effect) return;
    state.effect.audio.pause();
    URL.revokeObjectURL(state.effect.url);
    state.effect = null;
  }

  // ---- The host's methods, as the game looks them up ----

  const methods = {
    [ACTIVITY]: {
      'sendMSG_PlayVedio()V': () => startVideo('the intro video', 'Intro', '片头'),
      'sendMSG_PlayVedio(I)V': (n) => startVideo('video ' + n, 'Video ' + n, '动画片 ' + n),
      'sendMSG_ColoseAPPDialog()V': () => showCloseDialog(),
      'sendMSG_PlayEffect(Ljava/lang/String;)V': (n, text) => playEffect(text),
      'sendMSG_stopEffect()V': () => stopEffect(false),
      'sendMSG_downApp(Ljava/lang/String;)V': (n, text) => downloadApp(text),
      'sendMSG_UmengAnalytics(Ljava/lang/String;)V': (n, text) => {
        state.log.push('analytics event ' + text);
        console.info('analytics event', text);
      },
      'sendMSG_toMore()V': () => showMoreApps(),
      'isNetWorkOk()Z': () => navigator.onLine,
    },
    [TOOLS]: {
      'isAppInstalled(Ljava/lang/String;)Z': () => false,
    },
  };

  const host = {
    has: (classPath, name, signature) =>
      Object.prototype.hasOwnProperty.call(methods[classPath] || {}, name + signature),
    call: (classPath, name, signature, value, text) =>
      methods[classPath][name + signature](value, text),
  };

  // ---- Starting the program ----

  let logLines = [];
  function logLine(text) {
    if (logLines.length === 0) setTimeout(flushLog, 0);
    logLines.push(text);
  }
  function flushLog() {
    const lines = logLines;
    logLines = [];
    if (lines.length) console.log(lines.join('\n'));
  }

  const status = $('status');
  window.Module = {
    canvas: $('canvas'),
    oppositesHost: host,
    preRun: [() => {
      FS = Module.FS;
      if (serviceRoot) Module.ENV.OPPOSITES_SERVICE_ROOT = serviceRoot;
    }],
    // The data file's files are in place from here (a preRun of ours runs before the one that
    // unpacks them), and main, whose first call is the intro video, has not run yet.
    onRuntimeInitialized: () => {
      status.hidden = true;
      performance.mark('opposites-runtime-ready');
      // The video screen in the game's own look.
      const backdrop = resourceUrl('UnitMenu/image/tvendbg.jpg');
      const television = resourceUrl('UnitMenu/image/dianshi0001.png');
      if (backdrop) $('video').style.backgroundImage = 'url(' + backdrop + ')';
      if (television) document.querySelector('#video .tv').style.backgroundImage =
          'url(' + television + ')';
    },
    setStatus: (text) => {
      const progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (progress) {
        $('status-fill').style.width = (100 * progress[1] / progress[2]).toFixed(1) + '%';
      }
    },
    // The game's log, a console message per frame rather than per line: a console call costs far
    // more than the line (a debugger that listens takes a stack with each).
    print: (text) => logLine(text),
    printErr: (text) => logLine(text),
  };

  // For the page's tests and for a curious grown-up at the console.
  window.opposites = {
    state: state,
    scene: () => JSON.parse(Module.UTF8ToString(Module._nativeDumpScene())),
    skipVideo: skipVideo,
    answerClose: answerClose,
  };
})();
