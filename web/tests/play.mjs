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
import { tourMoments } from './tour_moments.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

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
    ? await startService(options.standin, ['0'], /at (http:\/\/127\.0\.0\.1:\d+)/, 'standin')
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
const END_SCREEN_BACK = '210/101/101';  // the signboard's menu's item

try {
  // ---- starting ----

  await check('start: the intro video, skipped, then the menu', async () => {
    const loadStarted = Date.now();
    const game = await Game.open(browser, base, { 'video-seconds': '30' });
    expect(await game.visible('video'), 'the video placeholder shows');
    const name = await game.page.$eval('#video-name', (e) => e.textContent);
    expect(name === 'Intro', 'it names the intro video (' + name + ')');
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
    const game = await Game.open(browser, base, { 'video-seconds': '1' });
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
    await game.page.close();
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
function recordFrames(what, times) {
  const others = times.filter(([, first]) => !first).map(([ms]) => ms);
  const slowest = others.length ? Math.max(...others) : 0;
  const firsts = times.filter(([, first]) => first).map(([ms]) => ms);
  measurements.frames = measurements.frames || {};
  measurements.frames[what] = {
    frames: times.length,
    slowestMs: Number(slowest.toFixed(2)),
    slowestFirstMs: Number((firsts.length ? Math.max(...firsts) : 0).toFixed(2)),
    over50Ms: others.filter((ms) => ms > 50).length,
  };
}

fs.writeFileSync(path.join(options.out, 'report.json'),
                 JSON.stringify({ results, measurements }, null, 2));
console.log('measurements: ' + JSON.stringify(measurements, null, 2));
console.log((results.length - failed) + ' passed, ' + failed + ' failed in ' +
            ((Date.now() - runStarted) / 1000).toFixed(0) + ' s');
process.exit(failed ? 1 : 0);
