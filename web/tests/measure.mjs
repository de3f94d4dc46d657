#!/usr/bin/env node
// make bench-web: the browser build's goals beside the native figures they are set against,
// measured in one run on this machine.
//
//   node web/tests/measure.mjs --bench build/release/bench/opposites_bench [--runs N] [--out DIR]
//
// - page load to the first drawn menu frame (headless Chromium, a fresh profile each time,
//   videos of 0 s) against the native launch to the first drawn frame (the benchmark's "launch");
// - the menu's frame time in headless Chromium (the whole frame: input, update, draw calls)
//   against the native software renderer's menu frame (the benchmark's "screens": update + draw);
// - the compressed download (gzip -9) of what the first menu frame needs.
// Wall-clock figures: the machine's load is printed beside them.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { Game, launchChromium, startService } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = process.env.OPPOSITES_ROOT || path.resolve(here, '../..');
const options = { runs: 5, out: path.join(root, 'build/web-bench'), web: path.join(root, 'build/web'),
                  driver: path.join(root, 'build/web-driver') };
for (let i = 2; i < process.argv.length; ++i) {
  const flag = process.argv[i];
  const value = process.argv[++i];
  if (flag === '--bench') options.bench = value;
  else if (flag === '--runs') options.runs = Number(value);
  else if (flag === '--out') options.out = value;
  else {
    console.error('usage: measure.mjs --bench PATH [--runs N] [--out DIR]');
    process.exit(2);
  }
}
fs.mkdirSync(options.out, { recursive: true });

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};

// ---- native ----

// A figure of the benchmark's table: the number after the row's name, in its unit.
function benchFigure(lines, name) {
  const line = lines.find((l) => l.startsWith(name));
  if (!line) return null;
  const match = /\s(\d+(?:\.\d+)?)\s+(ms|us)\s/.exec(line.slice(name.length));
  if (!match) return null;
  return match[2] === 'us' ? Number(match[1]) / 1000 : Number(match[1]);
}

function native() {
  if (!options.bench) return {};
  const run = spawnSync(options.bench, ['launch', 'screens'], {
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8', timeout: 600000 });
  const lines = (run.stdout || '').split('\n');
  fs.writeFileSync(path.join(options.out, 'native-bench.txt'), run.stdout || '');
  const update = benchFigure(lines, 'main menu: update');
  const draw = benchFigure(lines, 'main menu: draw');
  return {
    launchToFirstFrameMs: benchFigure(lines, 'launch: library load to first drawn frame'),
    menuDrawMs: draw,
    menuUpdateMs: update,
    menuFrameMs: draw !== null && update !== null ? draw + update : null,
  };
}

// ---- browser ----

async function firstMenuFrame(browser, base) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 768 });
    // From the page's first script on: the moment the program runs, and the first animation
    // frame after the menu became the running scene (the frame that drew it has been shown).
    await page.evaluateOnNewDocument(() => {
      window.oppositesTimes = {};
      const watch = () => {
        const m = window.Module;
        if (m && m.calledRun && !window.oppositesTimes.running) {
          window.oppositesTimes.running = performance.now();
        }
        if (m && m.calledRun && typeof m._nativeDumpScene === 'function' &&
            m.UTF8ToString(m._nativeDumpScene()).includes('"type":"VXMainScene"')) {
          requestAnimationFrame(() => { window.oppositesTimes.menu = performance.now(); });
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await page.goto(base + 'index.html?video-seconds=0');
    await page.waitForFunction(() => window.oppositesTimes.menu, { timeout: 60000 });
    return page.evaluate(() => window.oppositesTimes);
  } finally {
    await context.close();
  }
}

async function menuFrames(browser, base) {
  const game = await Game.open(browser, base, {}, { keepFrames: false });
  await game.waitForScreen('VXMainScene');
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await game.frameTimes();
  const intervals = await game.page.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length < 601) requestAnimationFrame(tick);
      else resolve(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(tick);
  }));
  const frames = (await game.frameTimes()).map(([ms]) => ms);
  await game.page.close();
  return {
    frameMedianMs: median(frames),
    frameP95Ms: percentile(frames, 0.95),
    frameSlowestMs: Math.max(...frames),
    frames: frames.length,
    animationFrameIntervalMedianMs: median(intervals),
  };
}

function download() {
  const files = ['index.html', 'host.js', 'style.css', 'opposites.js', 'opposites.worker.js',
                 'opposites.wasm', 'opposites.data', 'fonts/DejaVuSans-Bold.ttf',
                 'fonts/NotoSansCJK-Bold.otf'];
  const sizes = {};
  let total = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(options.web, file));
    sizes[file] = { bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
    total += sizes[file].gzipped;
  }
  return { totalGzippedMB: total / 1e6, wasmGzippedMB: sizes['opposites.wasm'].gzipped / 1e6,
           files: sizes };
}

// ---- one run, side by side ----

const load = os.loadavg().map((x) => x.toFixed(1)).join(' / ');
const nativeFigures = native();
const server = await startService('python3', [path.join(root, 'web/serve.py'), '--port', '0',
                                              '--quiet', '--dir', options.web],
                                  /(http:\/\/127\.0\.0\.1:\d+\/)/, 'serve.py');
const base = server.match[1];
const browser = await launchChromium(options.driver);
let result;
try {
  const loads = [];
  for (let i = 0; i < options.runs; ++i) loads.push(await firstMenuFrame(browser, base));
  const frames = await menuFrames(browser, base);
  result = {
    machineLoad: load,
    native: nativeFigures,
    browser: {
      pageToFirstMenuFrameMs: median(loads.map((t) => t.menu)),
      pageToProgramRunningMs: median(loads.map((t) => t.running)),
      runs: loads.length,
      menu: frames,
    },
    download: download(),
  };
} finally {
  await browser.close();
  fs.rmSync(browser.profileDir, { recursive: true, force: true });
  server.child.kill();
}

const n = result.native;
const b = result.browser;
const ratio = (a, c) => (a && c ? (a / c).toFixed(2) : '-');
const rows = [
  ['to the first drawn menu frame', b.pageToFirstMenuFrameMs.toFixed(0) + ' ms',
   n.launchToFirstFrameMs ? n.launchToFirstFrameMs + ' ms' : '-',
   ratio(b.pageToFirstMenuFrameMs, n.launchToFirstFrameMs), '< 3'],
  ['menu frame (median)', b.menu.frameMedianMs.toFixed(2) + ' ms',
   n.menuFrameMs ? n.menuFrameMs.toFixed(2) + ' ms' : '-',
   ratio(b.menu.frameMedianMs, n.menuFrameMs), '<= 2'],
  // The frame above is the main thread's; WebGL draws in the browser's GPU process, and the pace
  // of animation frames shows whether that keeps up.
  ['menu animation frame interval (median)',
   b.menu.animationFrameIntervalMedianMs.toFixed(2) + ' ms', '', '', '~16.7 (60 Hz)'],
  ['download for the first menu frame (gzip)', result.download.totalGzippedMB.toFixed(2) + ' MB',
   '', '', '< 12 MB'],
  ['wasm (gzip)', result.download.wasmGzippedMB.toFixed(2) + ' MB', '', '', '< 2 MB'],
];
console.log('machine load ' + load + ' (1 / 5 / 15 min)');
console.log('measure'.padEnd(44) + 'browser'.padEnd(12) + 'native'.padEnd(12) + 'ratio'.padEnd(8) +
            'goal');
for (const row of rows) {
  console.log(row[0].padEnd(44) + row[1].padEnd(12) + row[2].padEnd(12) + row[3].padEnd(8) +
              row[4]);
}
fs.writeFileSync(path.join(options.out, 'measure.json'), JSON.stringify(result, null, 2));
