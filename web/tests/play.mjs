#!/usr/bin/env node
// make test-web: plays the browser build in headless Chromium, as a child would and as the tour
// does, and checks what the page shows, says and stores.
//
//   node web/tests/play.mjs --standin PATH --tour DIR [--out DIR] [--only NAME,...]
//
// --standin: the stand-in service program (tools/standin); --tour: the native tour's pictures,
// which the browser's pictures of the same moments are compared with; --out: screenshots, the
// differences and report.json (default build/web-test). Prints one line per check and the
// measurements; exits 1 when a check failed.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { Game, comparePictures, launchChromium, startService, FRAME } from './browser.mjs';
import { holdOverOutline, sorted, tourMoments } from './tour_moments.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = process.env.OPPOSITES_ROOT || path.resolve(here, '../..');

const options = { out: path.join(root, 'build/web-test'), web: path.join(root, 'build/web'),
                  driver: path.join(root, 'build/web-driver'), only: null };
for (let i = 2; i < process.argv.length; ++i) {
  const flag = process.argv[i];
  const value = process.argv[++i];
  if (flag === '--standin') options.standin = value;
  else if (flag === '--tour') options.tour = value;
  else if (flag === '--out') options.out = value;
  else if (flag === '--only') options.only = value.split(',');
  else {
    console.error('usage: play.mjs --standin PATH --tour DIR [--out DIR] [--only NAME,...]');
    process.exit(2);
  }
}
fs.mkdirSync(options.out, { recursive: true });
fs.mkdirSync(path.join(options.out, 'shots'), { recursive: true });

// ---- checks ----

const results = [];
const measurements = {};
let failed = 0;

function expect(condition, what) {
  if (!condition) throw new Error(what);
}

async function check(name, body) {
  if (options.only && !options.only.some((prefix) => name.startsWith(prefix))) return;
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true, seconds: (Date.now() - started) / 1000 });
    console.log('ok   ' + name + ' (' + ((Date.now() - started) / 1000).toFixed(1) + ' s)');
  } catch (error) {
    ++failed;
    results.push({ name, ok: false, error: String(error.stack || error) });
    console.log('FAIL ' + name + ': ' + (error.message || error));
  }
}

const shot = (name) => path.join(options.out, 'shots', name + '.png');

// ---- the servers and the browser ----

const runStarted = Date.now();
const page = await startService('python3', [path.join(root, 'web/serve.py'), '--port', '0',
                                            '--quiet', '--dir', options.web],
                                /(http:\/\/127\.0\.0\.1:\d+\/)/, 'serve.py');
const base = page.match[1];
const standin = options.standin
    ? await startService(options.standin, [], /at (http:\/\/127\.0\.0\.1:\d+)/, 'standin')
    : null;
const serviceRoot = standin ? standin.match[1] : null;
const browser = await launchChromium(options.driver);

const ACTIVITY_SCREENS = [
  // menu item tag, its screen, the back button's place
  { tag: '*/10081', screen: 'BigAndSmallFlashcardLayer', back: { x: 60, y: 713 } },
  { tag: '*/10082', screen: 'ListenGameScene', back: { x: 50, y: 730 } },
  { tag: '*/10083', screen: 'TreeAndSandLayer', back: { x: 50, y: 730 } },
  { tag: '*/10084', screen: 'TallShortLayer', back: { x: 63, y: 707 } },
  { tag: 11, screen: 'StudyTargetLayer', back: { x: 63, y: 707 } },
];
const TV_BUTTON = 103;
const MENU = { learn: '*/10081', listen: '*/10082', practice: '*/10083', play: '*/10084' };
// How far the page's picture of a tour moment may be from the native one: few pixels far off
// (WebGL blends and filters a little differently from SDL's software renderer), little on
// average.
const TOUR_TOLERANCE = { farShare: 0.02, meanDifference: 6 };
const END_SCREEN_BACK = '210/101/101';  // the signboard's menu's item

try {
  // ---- starting ----

  await check('start: the intro video, skipped, then the menu', async () => {
    const loadStarted = Date.now();
    const game = await Game.open(browser, base, { 'video-seconds': '30' });
    expect(await game.visible('video'), 'the video placeholder shows');
    await sleepSeconds(0.5);
    await game.shot(shot('intro_video'));
    const name = await game.page.$eval('#video-name', (e) => e.textContent);
    expect(name === 'Intro', 'it names the intro video (' + name + ')');
    // In the game's look: its stage and television, read from the data file.
    const look = await game.page.evaluate(() => [
      document.getElementById('video').style.backgroundImage,
      document.querySelector('#video .tv').style.backgroundImage]);
    expect(look.every((image) => image.startsWith('url("blob:')),
           'the placeholder shows the game\'s stage and television: ' + look.join(', '));
    // Under the video the game is in the background and takes no touch.
    expect(await game.screen() === null, 'no scene runs before the video ends');
    await game.page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const r = canvas.getBoundingClientRect();
      for (const type of ['pointerdown', 'pointerup']) {
        canvas.dispatchEvent(new PointerEvent(type, { pointerId: 5, pointerType: 'touch',
          clientX: r.left + r.width / 2, clientY: r.top + r.height / 2, bubbles: true }));
      }
    });
    await game.page.click('#video');
    await game.waitForScreen('VXMainScene');
    const log = await game.hostLog();
    expect(log.includes('the intro video skipped'), 'the host logs the skip: ' + log.join('; '));
    expect(!(await game.visible('video')), 'the placeholder is gone');
    measurements.pageToMenuSecondsWithVideo = (Date.now() - loadStarted) / 1000;
    await game.shot(shot('menu'));
    await game.page.close();
  });

  await check('menu: every button to its screen and back', async () => {
    const game = await Game.open(browser, base, { 'video-seconds': '1' }, { keepFrames: false });
    await game.waitForScreen('VXMainScene');
    await game.frameTimes();  // from here on, frames count
    for (const activity of ACTIVITY_SCREENS) {
      await game.seconds(0.5);
      await game.tapTag(activity.tag);
      await game.waitForScreen(activity.screen);
      await sleepSeconds(1.5);
      await game.shot(shot('screen_' + activity.screen));
      await game.tap(activity.back.x, activity.back.y);
      await game.waitForScreen('VXMainScene');
    }
    // The television: video 1, its end screen, back.
    await game.tapTag(TV_BUTTON);
    await game.page.waitForSelector('#video:not([hidden])');
    expect(await game.page.$eval('#video-name', (e) => e.textContent) === 'Video 1',
           'the video placeholder names video 1');
    await game.waitForScreen('PlayerTVEnd', 10000);
    await sleepSeconds(2);
    await game.shot(shot('screen_PlayerTVEnd'));
    await game.tapTag(END_SCREEN_BACK);
    await game.waitForScreen('VXMainScene');
    // The device back key in an activity goes back through the loading screen.
    await game.tapTag('*/10081');
    await game.waitForScreen('BigAndSmallFlashcardLayer');
    await sleepSeconds(0.5);
    await game.backKey();
    await game.waitForScreen('VXMainScene');
    const log = await game.hostLog();
    for (const event of ['learn', 'listen', 'practice', 'play', 'parents', 'movie']) {
      expect(log.includes('analytics event ' + event), 'analytics event ' + event);
    }
    recordFrames('menu buttons', await game.frameTimes());
    const walked = measurements.frames['menu buttons'];
    expect(walked.over50Ms === 0, walked.over50Ms + ' frames over 50 ms, apart from the first ' +
           'of a screen: ' + walked.slow.join('; '));
    await game.page.close();
  });

  // Frames are timed while a child's pace plays each screen in real time (frames run one by one
  // for the tour's stage are not: run back to back, they pile the browser's drawing up behind
  // them, and the first texture upload that must wait for it takes the blame).
  await check('frames: each screen played at a child\'s pace', async () => {
    const game = await Game.open(browser, base, {}, { keepFrames: false });
    await game.waitForScreen('VXMainScene');
    await sleepSeconds(1);
    await game.frameTimes();
    const pace = () => sleepSeconds(0.15);
    // The listen game: started, its first lights and a tap on a lit board.
    await game.tapTag(MENU.listen);
    await game.waitForScreen('ListenGameScene');
    await sleepSeconds(1);
    await game.tap(1045, 205);
    await game.until(async () => (await game.node(102)) !== null, 15);
    const lit = await game.centre(51);
    if (lit) await game.tap(lit.x, lit.y);
    await sleepSeconds(2);
    await game.tap(50, 730);
    await game.waitForScreen('VXMainScene');
    // The sea: the first shells dragged home.
    await game.tapTag(MENU.practice);
    await game.waitForScreen('TreeAndSandLayer');
    await game.frameTimes().then((times) => recordFrames('playing', times));
    for (let i = 0; i < 2; ++i) {
      const outline = await holdOverOutline(game, i);
      if (outline) await game.release(outline.x, outline.y);
      await sleepSeconds(0.5);
    }
    await game.tap(50, 730);
    await game.waitForScreen('VXMainScene');
    // Each contest: a round of taps on both sides, through the switch bar.
    await game.tapTag(MENU.play);
    await game.waitForScreen('TallShortLayer');
    await sleepSeconds(1.2);
    for (let i = 0; i < 12; ++i) {
      await game.tap(450, 676);
      await game.tap(834, 676);
      await pace();
    }
    await game.tap(161, 57);
    await game.waitForScreen('FatThinLayer');
    await sleepSeconds(1.7);
    for (let i = 0; i < 8; ++i) {
      await game.tap(161, 237);
      await game.tap(926, 225);
      await pace();
    }
    await game.tap(161, 57);
    await game.waitForScreen('BigSmallLayer');
    await sleepSeconds(3.2);
    for (let i = 0; i < 8; ++i) {
      if (await game.centre(5)) await game.tapTag(5);
      if (await game.centre(6)) await game.tapTag(6);
      await pace();
    }
    await sleepSeconds(1);
    await game.tap(63, 707);
    await game.waitForScreen('VXMainScene');
    recordFrames('playing', await game.frameTimes());
    const played = measurements.frames.playing;
    expect(played.over50Ms === 0, played.over50Ms + ' frames over 50 ms, apart from the first of ' +
           'a screen: ' + played.slow.join('; '));
    await game.page.close();
  });

  // ---- playing, on the tour's stage (fixed step, fixed clock, every draw 0) ----

  await check('listen: a whole game to the celebration, every answer right', async () => {
    const game = await Game.open(browser, base);
    await game.waitForScreen('VXMainScene');
    await game.tourStage();
    await game.tapTag(MENU.listen);
    expect(await game.untilScreen('ListenGameScene'), 'the listen game comes');
    await game.seconds(1);
    expect((await game.hostLog()).includes('play effect ListenGame/mp3/s23intro.ogg'),
           'the host plays the long introduction sound');
    await game.tap(1045, 205);
    await game.frames(1);
    expect((await game.hostLog()).includes('stop effect'), 'the start button stops it');
    for (let level = 1; level <= 6; ++level) {
      expect(await game.until(async () => (await game.node(102)) !== null, 30),
             'the hand of level ' + level + ' shows');
      const lit = [];
      for (const tag of [51, 53, 55]) {
        const at = await game.centre(tag);
        if (at) lit.push(at);
      }
      expect(lit.length === [1, 2, 3, 1, 2, 3][level - 1], 'level ' + level + ' lights its words');
      for (const at of lit) {
        await game.tap(at.x, at.y);
        await game.frames(2);
      }
      expect(await game.until(async () => (await game.node(102)) === null, 15),
             'level ' + level + ' is over');
    }
    expect(await game.until(async () => JSON.stringify(await game.scene()).includes('winbg'), 30),
           'the celebration plays');
    const score = await game.node(9);
    expect(score && score.text === '100', 'every answer scored: ' + (score && score.text));
    await game.seconds(1);
    await game.shot(shot('listen_celebration'));
    expect(await game.untilScreen('VXMainScene', 10), 'and the menu comes back');
    await game.page.close();
  });

  await check('sorting: shells dropped onto their outlines stay there', async () => {
    const game = await Game.open(browser, base);
    await game.waitForScreen('VXMainScene');
    await game.tourStage();
    await game.tapTag(MENU.practice);
    expect(await game.untilScreen('TreeAndSandLayer'), 'the sea comes');
    expect(await holdOverOutline(game, 0), 'the first shell is held over its outline');
    await game.shot(shot('sorting_held'));
    const outline = await game.node(53);
    await game.release(outline.x, outline.y);
    await game.frames(1);
    expect(await sorted(game, 4, 1), 'three more dropped');
    await game.seconds(1);
    // A placed thing takes the tag 200 above its own and its outline goes.
    for (const [thing, line] of [[51, 53], [52, 54], [55, 57], [56, 58]]) {
      const placed = await game.node(thing + 200);
      expect(placed && !(await game.node(thing)), 'thing ' + thing + ' is placed');
      expect(!(await game.node(line)), 'its outline ' + line + ' is gone');
    }
    await game.shot(shot('sorting_four'));
    await game.page.close();
  });

  await check('contests: each played to its result, through the switch bar', async () => {
    const game = await Game.open(browser, base);
    await game.waitForScreen('VXMainScene');
    await game.tourStage();
    const contests = [
      { screen: 'TallShortLayer', reach: async () => game.tapTag(MENU.play), result: /s22tall(left|right)/,
        play: async () => {
          await game.seconds(1.1);
          for (let i = 0; i < 36; ++i) await game.tap(450, 676);
          for (let i = 0; i < 8; ++i) await game.tap(834, 676);
        } },
      { screen: 'FatThinLayer', reach: async () => game.tap(161, 57), result: /s22fat(left|right)/,
        play: async () => {
          await game.seconds(1.6);
          for (let i = 0; i < 6; ++i) await game.tap(161, 237);
          for (let i = 0; i < 2; ++i) await game.tap(926, 225);
        } },
      { screen: 'BigSmallLayer', reach: async () => game.tap(161, 57), result: /s22big(left|right)/,
        play: async () => {
          await game.seconds(3.1);
          for (let i = 0; i < 8; ++i) await game.tapTag(5);
          for (let i = 0; i < 3; ++i) await game.tapTag(6);
        } },
    ];
    for (const contest of contests) {
      await contest.reach();
      expect(await game.untilScreen(contest.screen), contest.screen + ' comes');
      await contest.play();
      expect(await game.until(async () => contest.result.test(JSON.stringify(await game.scene())),
                              30), contest.screen + ' names a winner');
      await game.seconds(0.5);
      await game.shot(shot('result_' + contest.screen));
    }
    await game.tap(63, 707);
    expect(await game.untilScreen('VXMainScene'), 'the back button leads to the menu');
    await game.page.close();
  });

  // ---- the tour's moments, beside the native tour's pictures ----

  const tourDir = options.tour;
  for (const moment of tourMoments) {
    await check('tour: ' + moment.name, async () => {
      const native = path.join(tourDir || '', moment.name + '.png');
      expect(tourDir && fs.existsSync(native), 'the native tour has ' + native);
      const game = await Game.open(browser, base);
      await game.waitForScreen('VXMainScene');
      await game.tourStage();
      if (moment.name === 'menu') {
        // A menu that starts now, as the tour's stage starts it.
        await game.tapTag(11);
        expect(await game.untilScreen('StudyTargetLayer'), 'the parents\' page');
        await game.tap(63, 707);
        expect(await game.untilScreen('VXMainScene'), 'a new menu');
      }
      expect(await moment.reach(game), 'the screen is reached');
      if (moment.play) expect(await moment.play(game), 'the moment is reached');
      // Input waiting for its frame is delivered in one (the tour's stage hands it on at once).
      await game.frames(Math.max(1, Math.round(moment.seconds / FRAME)));
      const picture = await game.canvasPicture(path.join(options.out, 'shots', 'tour_' + moment.name +
                                                '.png'));
      const difference = await comparePictures(browser, picture, fs.readFileSync(native));
      fs.writeFileSync(path.join(options.out, 'shots', 'tour_' + moment.name + '.diff.png'),
                       Buffer.from(difference.diffPng, 'base64'));
      measurements.tour = measurements.tour || {};
      measurements.tour[moment.name] = {
        farShare: Number(difference.farShare.toFixed(4)),
        meanDifference: Number(difference.meanDifference.toFixed(2)),
      };
      expect(difference.farShare <= TOUR_TOLERANCE.farShare &&
             difference.meanDifference <= TOUR_TOLERANCE.meanDifference,
             'the picture differs from the native one: ' +
             (100 * difference.farShare).toFixed(2) + '% of pixels far off, mean difference ' +
             difference.meanDifference.toFixed(2));
      await game.page.close();
    });
  }

  // ---- the close dialog ----

  await check('close dialog: modal, "No" stays, "Yes" leaves for the goodbye page', async () => {
    const game = await Game.open(browser, base);
    await game.waitForScreen('VXMainScene');
    await game.backKey();
    await game.page.waitForSelector('#close-dialog:not([hidden])', { timeout: 5000 });
    await game.shot(shot('close_dialog'));
    expect(await game.page.$eval('#close-dialog .question', (e) => e.textContent) ===
           'Close the game? 退出游戏？', 'it asks in both languages');
    // Modal: the menu under it takes no touch.
    await game.tapTag(11);
    await sleepSeconds(1);
    expect(await game.screen() === 'VXMainScene', 'a tap under the dialog does nothing');
    await game.backKey();
    await game.page.waitForSelector('#close-dialog[hidden]', { timeout: 5000 });
    await sleepSeconds(0.5);
    expect(!(await game.visible('close-dialog')), 'the Escape that answered stays the host\'s');
    expect((await game.hostLog()).filter((l) => l === 'staying').length === 1,
           'Escape answers no, once');
    // The browser's back button is the device back key too.
    await game.page.evaluate(() => history.back());
    await game.page.waitForSelector('#close-dialog:not([hidden])', { timeout: 5000 });
    await Promise.all([game.page.waitForNavigation({ timeout: 10000 }),
                       game.page.click('#close-yes')]);
    expect(game.page.url().includes('goodbye.html'), 'yes leaves for ' + game.page.url());
    expect((await game.page.content()).includes('Goodbye!'), 'the goodbye page shows');
    await game.shot(shot('goodbye'));
    await game.page.close();
  });

  await check('links out: nothing opens until a grown-up answers the sum', async () => {
    const game = await Game.open(browser, base);
    await game.waitForScreen('VXMainScene');
    await game.page.evaluate(() => {
      window.opened = [];
      window.open = (url) => window.opened.push(url);
    });
    const ask = (name, signature, text) => game.page.evaluate((n, s, t) => {
      const path = 'com/vexmora/english/Brindo/ZorbelGameActivity';
      Module.oppositesHost.call(path, n, s, 0, t);
    }, name, signature, text);
    const app = JSON.stringify({ appname: 'Colours', downurl: 'https://apps.example/colours.apk',
                                 apppackage: 'com.example.colours' });
    await ask('sendMSG_downApp', '(Ljava/lang/String;)V', app);
    expect(await game.visible('grown-up'), 'the grown-up check shows');
    await game.shot(shot('grown_up_check'));
    // A wrong answer opens nothing.
    await game.page.evaluate(() => {
      const sum = document.getElementById('grown-up-sum').textContent.match(/(\d+) × (\d+)/);
      const right = Number(sum[1]) * Number(sum[2]);
      [...document.querySelectorAll('#grown-up-answers button')]
          .find((b) => Number(b.textContent) !== right).click();
    });
    expect(!(await game.visible('grown-up')), 'a wrong answer closes it');
    expect((await game.page.evaluate(() => window.opened.length)) === 0, 'and opens nothing');
    // The right one opens the app's address; a message naming no web address opens nothing.
    await ask('sendMSG_downApp', '(Ljava/lang/String;)V', app);
    await game.page.evaluate(() => {
      const sum = document.getElementById('grown-up-sum').textContent.match(/(\d+) × (\d+)/);
      const right = Number(sum[1]) * Number(sum[2]);
      [...document.querySelectorAll('#grown-up-answers button')]
          .find((b) => Number(b.textContent) === right).click();
    });
    expect((await game.page.evaluate(() => window.opened)).join() ===
           'https://apps.example/colours.apk', 'the right answer opens the download');
    await ask('sendMSG_downApp', '(Ljava/lang/String;)V',
              JSON.stringify({ appname: 'x', downurl: 'javascript:alert(1)' }));
    await game.page.evaluate(() => {
      const sum = document.getElementById('grown-up-sum').textContent.match(/(\d+) × (\d+)/);
      const right = Number(sum[1]) * Number(sum[2]);
      [...document.querySelectorAll('#grown-up-answers button')]
          .find((b) => Number(b.textContent) === right).click();
    });
    expect((await game.page.evaluate(() => window.opened.length)) === 1,
           'a script address is never opened');
    // While the check is up the game takes no input.
    await ask('sendMSG_toMore', '()V', null);
    expect(await game.page.evaluate(() => window.opposites.state.inputHeld), 'input is held');
    await game.page.click('#grown-up-cancel');
    expect(!(await game.page.evaluate(() => window.opposites.state.inputHeld)), 'and let go');
    await game.page.close();
  });

  // ---- the feed, and what is kept over a reload ----

  await check('feed: fetched from the stand-in; the settings and files survive a reload',
              async () => {
    expect(serviceRoot, 'a stand-in service runs');
    const game = await Game.open(browser, base, { service: serviceRoot });
    await game.waitForScreen('VXMainScene');
    const persisted = async () => game.page.evaluate(() => Module.oppositesPersisted || 0);
    const settingsText = async () => {
      const bytes = await game.readFile('/persistent/settings.plist');
      return bytes ? Buffer.from(bytes).toString('utf8') : '';
    };
    // The list, the setting and the picture (fetched after the list) are written as each comes.
    const end = Date.now() + 20000;
    let picture = null;
    for (;;) {
      picture = await game.readFile('/persistent/RecommendImg.jpg');
      const stored = (await settingsText()).includes('adsisshow');
      if ((picture && stored) || Date.now() > end) break;
      await sleepSeconds(0.2);
    }
    expect((await settingsText()).includes('adsisshow'), 'the feed stored adsisshow');
    expect(picture && picture.length > 100, 'the recommended picture is saved');
    expect(await game.readFile('/persistent/recommendlist'), 'the list is saved');
    const kept = async () => game.page.evaluate(() => Module.oppositesPersistIdle());
    while (!((await persisted()) > 0 && (await kept())) && Date.now() < end) await sleepSeconds(0.1);
    expect(await kept(), 'the writable folder is written to IndexedDB');
    expect(standin.child.lines.some((l) => l.includes('POST /api/app/resourcelist_ng.json')),
           'the stand-in was asked for the list');
    expect(standin.child.lines.some((l) => l.includes('GET /pictures/')),
           'and for the picture');
    // Again, with the service gone: nothing new is written, what was kept is read back.
    await game.reload({ service: 'http://127.0.0.1:9' });
    expect((await settingsText()).includes('<key>adsisshow</key>'), 'settings.plist came back');
    expect((await settingsText()).includes('<true/>'), 'with adsisshow true');
    const again = await game.readFile('/persistent/RecommendImg.jpg');
    expect(again && again.length === picture.length, 'the picture came back whole');
    await game.page.close();
  });

  // ---- what is downloaded ----

  await check('download: the first menu frame under 12 MB gzipped, the wasm under 2 MB', async () => {
    const files = ['index.html', 'host.js', 'style.css', 'opposites.js', 'opposites.wasm',
                   'opposites.data', 'opposites.worker.js', 'fonts/DejaVuSans-Bold.ttf',
                   'fonts/NotoSansCJK-Bold.otf'];
    const sizes = {};
    let total = 0;
    for (const file of files) {
      const bytes = fs.readFileSync(path.join(options.web, file));
      const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
      sizes[file] = { bytes: bytes.length, gzipped };
      total += gzipped;
    }
    measurements.download = { files: sizes, totalGzipped: total };
    expect(total < 12e6, 'the page downloads ' + (total / 1e6).toFixed(2) + ' MB gzipped');
    expect(sizes['opposites.wasm'].gzipped < 2e6, 'the wasm is ' +
           (sizes['opposites.wasm'].gzipped / 1e6).toFixed(2) + ' MB gzipped');
  });
} finally {
  await browser.close();
  fs.rmSync(browser.profileDir, { recursive: true, force: true });
  page.child.kill();
  if (standin) standin.child.kill();
}

function sleepSeconds(s) {
  return new Promise((resolve) => setTimeout(resolve, s * 1000));
}

// Frames slower than 50 ms, apart from a screen's first (the one that builds it or first draws
// it), are reported with the screen they were in.
// (Frames run one by one for the tour's stage are timed as the browser's own are.) Added up over
// the calls with the same `what`.
function recordFrames(what, times, where = what) {
  measurements.frames = measurements.frames || {};
  const kept = measurements.frames[what] ||
               { frames: 0, slowestMs: 0, slowestFirstMs: 0, over50Ms: 0, slow: [] };
  for (const [index, [ms, first]] of times.entries()) {
    ++kept.frames;
    if (first) {
      kept.slowestFirstMs = Math.max(kept.slowestFirstMs, Number(ms.toFixed(2)));
    } else {
      kept.slowestMs = Math.max(kept.slowestMs, Number(ms.toFixed(2)));
      if (ms > 50) {
        ++kept.over50Ms;
        if (kept.slow.length < 20) kept.slow.push(where + ' frame ' + index + ': ' + ms.toFixed(1) + ' ms');
      }
    }
  }
  measurements.frames[what] = kept;
}

fs.writeFileSync(path.join(options.out, 'report.json'),
                 JSON.stringify({ results, measurements }, null, 2));
console.log('measurements: ' + JSON.stringify(measurements, null, 2));
console.log((results.length - failed) + ' passed, ' + failed + ' failed in ' +
            ((Date.now() - runStarted) / 1000).toFixed(0) + ' s');
process.exit(failed ? 1 : 0);
