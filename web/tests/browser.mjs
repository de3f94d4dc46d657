// What the browser tests stand on: the page's server and the stand-in service as child processes,
// headless Chromium through puppeteer-core, and a Game that drives one page of the game in design
// units (1280 x 768, y up) through its canvas, its host and the entry points the page exports.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

export const DESIGN = { width: 1280, height: 768 };
export const FRAME = 1 / 60;

// A child process that prints the line `pattern` matches once it is ready; answers the process
// and the match.
export function startService(command, args, pattern, name) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    const lines = [];
    child.lines = lines;
    const timer = setTimeout(() => reject(new Error(name + ' did not start')), 20000);
    readline.createInterface({ input: child.stdout }).on('line', (line) => {
      lines.push(line);
      const match = pattern.exec(line);
      if (match && timer) {
        clearTimeout(timer);
        resolve({ child, match });
      }
    });
    child.stderr.on('data', (data) => process.stderr.write(name + ': ' + data));
    child.on('exit', (code) => reject(new Error(name + ' exited (' + code + ')')));
    child.on('error', reject);
  });
}

export async function launchChromium(driverDir) {
  const puppeteer = createRequire(path.join(driverDir, 'package.json'))('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'opposites-chromium-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--no-default-browser-check', '--mute-audio',
    '--autoplay-policy=user-gesture-required', '--window-size=1280,768',
    '--user-data-dir=' + profile,
  ];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
    defaultViewport: { width: DESIGN.width, height: DESIGN.height },
  });
  browser.profileDir = profile;
  return browser;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class Game {
  constructor(page, base) {
    this.page = page;
    this.base = base;
    this.console = [];
    this.errors = [];
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  // `keepFrames`: the canvas keeps its last frame until the next is drawn, so a picture taken at
  // any moment shows it (a browser may clear a WebGL canvas once it has shown it). Off where
  // frames are timed.
  static async open(browser, base, query = {}, { keepFrames = true } = {}) {
    const page = await browser.newPage();
    if (keepFrames) {
      await page.evaluateOnNewDocument(() => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, attributes) {
          if (String(type).startsWith('webgl')) {
            attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
          }
          return getContext.call(this, type, attributes);
        };
      });
    }
    const game = new Game(page, base);
    await game.load(query);
    return game;
  }

  // Loads the page and waits until the program runs (not for the menu: the intro video comes
  // first).
  async load(query = {}) {
    const params = new URLSearchParams({ 'video-seconds': '0', ...query });
    await this.page.goto(this.base + 'index.html?' + params, { waitUntil: 'load' });
    await this.page.waitForFunction(() => window.Module && Module.calledRun === true &&
                                           typeof Module._nativeDumpScene === 'function',
                                    { timeout: 60000 });
  }

  async reload(query = {}) {
    this.console.length = 0;
    await this.load(query);
  }

  logged(text) {
    return this.console.some((line) => line.includes(text));
  }

  async scene() {
    return this.page.evaluate(() => window.opposites.scene());
  }

  // How many actions run on the node a tag path leads to; null when there is none.
  async running(tagPath) {
    const text = await this.page.evaluate((t) => {
      const bytes = new TextEncoder().encode(t + '\0');
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      const answer = Module.UTF8ToString(Module._nativeNodeCentre(at));
      Module._free(at);
      return answer;
    }, String(tagPath));
    return text ? Number(text.split(' ')[2]) : null;
  }

  // The running scene's first layer type ("VXMainScene", ...), or null.
  async screen() {
    const dump = await this.scene();
    const layer = dump.scene && dump.scene.children && dump.scene.children[0];
    return layer ? layer.type : null;
  }

  // Frame by frame until `type` runs (answers true in the frame it first ran), for at most
  // `limit` seconds of game time.
  async untilScreen(type, limit = 10) {
    return this.until(async () => (await this.screen()) === type, limit);
  }

  async waitForScreen(type, timeoutMs = 20000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const now = await this.screen();
      if (now === type) return;
      if (Date.now() > end) throw new Error('waited for ' + type + ', still on ' + now);
      if (this.manual) await this.frames(3); else await sleep(30);
    }
  }

  // ---- frames ----

  async manualFrames(on) {
    this.manual = on;
    await this.page.evaluate((value) => Module._nativeManualFrames(value), on ? 1 : 0);
  }

  async frames(n) {
    return this.page.evaluate((count) => Module._nativeRunFrames(count), n);
  }

  async seconds(s) {
    return this.frames(Math.round(s / FRAME));
  }

  // Steps frames (manual) or waits (real time) until `test` answers true, for at most `limit`
  // seconds of game time.
  async until(test, limit = 30) {
    for (let t = 0; t <= limit; t += FRAME) {
      if (await test()) return true;
      if (this.manual) await this.frames(1); else await sleep(1000 * FRAME);
    }
    return test();
  }

  // The tour's stage: a fixed step, fixed wall clock, every random draw 0.
  async tourStage() {
    await this.page.evaluate(() => {
      Module._nativeSetFixedStep(1 / 60);
      Module._nativeUseTestSeams(1767225600);
    });
    await this.manualFrames(true);
  }

  // ---- where things are ----

  // The design-space centre of the node a tag path leads to from the layer (a tag, or tags
  // joined by '/'), or null.
  async centre(tagPath) {
    const text = await this.page.evaluate((t) => {
      const bytes = new TextEncoder().encode(t + '\0');
      const at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      const answer = Module.UTF8ToString(Module._nativeNodeCentre(at));
      Module._free(at);
      return answer;
    }, String(tagPath));
    if (!text) return null;
    const [x, y] = text.split(' ').map(Number);
    return { x, y };
  }

  // The node a tag path leads to from the layer, as the dump has it (local position, image,
  // children), or null.
  async node(tagPath) {
    const dump = await this.scene();
    let node = dump.scene && dump.scene.children[0];
    const follow = (from, tags) => {
      if (!from || tags.length === 0) return from || null;
      const [first, ...rest] = tags;
      for (const child of from.children || []) {
        if (first !== '*' && child.tag !== Number(first)) continue;
        const found = follow(child, rest);
        if (found || first !== '*') return found;
      }
      return null;
    };
    return follow(node, String(tagPath).split('/'));
  }

  async toPage(x, y) {
    const rect = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return {
      x: rect.left + (x / DESIGN.width) * rect.width,
      y: rect.top + ((DESIGN.height - y) / DESIGN.height) * rect.height,
    };
  }

  // ---- touching ----

  async tap(x, y) {
    const at = await this.toPage(x, y);
    await this.page.mouse.click(at.x, at.y);
  }

  async tapTag(tagPath) {
    const at = await this.centre(tagPath);
    if (!at) throw new Error('no node at tags ' + tagPath);
    await this.tap(at.x, at.y);
    return at;
  }

  async press(x, y) {
    const at = await this.toPage(x, y);
    await this.page.mouse.move(at.x, at.y);
    await this.page.mouse.down();
  }

  async move(x, y) {
    const at = await this.toPage(x, y);
    await this.page.mouse.move(at.x, at.y);
  }

  async release(x, y) {
    const at = await this.toPage(x, y);
    await this.page.mouse.move(at.x, at.y);
    await this.page.mouse.up();
  }

  async drag(from, to, steps = 6) {
    const a = await this.toPage(from.x, from.y);
    const b = await this.toPage(to.x, to.y);
    await this.page.mouse.move(a.x, a.y);
    await this.page.mouse.down();
    await this.page.mouse.move(b.x, b.y, { steps });
    await this.page.mouse.up();
  }

  async touchTap(x, y) {
    const at = await this.toPage(x, y);
    await this.page.touchscreen.tap(at.x, at.y);
  }

  async backKey() {
    await this.page.keyboard.press('Escape');
  }

  // ---- what the page shows ----

  // The canvas's own pixels, as the game last drew them.
  async canvasPicture(file) {
    const data = await this.page.evaluate(() =>
        document.getElementById('canvas').toDataURL('image/png').split(',')[1]);
    const buffer = Buffer.from(data, 'base64');
    if (file) fs.writeFileSync(file, buffer);
    return buffer;
  }

  async shot(file) {
    const buffer = await this.page.screenshot({
      clip: { x: 0, y: 0, width: DESIGN.width, height: DESIGN.height }, type: 'png' });
    if (file) fs.writeFileSync(file, buffer);
    return buffer;
  }

  async hostLog() {
    return this.page.evaluate(() => window.opposites.state.log.slice());
  }

  async visible(id) {
    return this.page.evaluate((i) => !document.getElementById(i).hidden, id);
  }

  async frameTimes() {
    return this.page.evaluate(() => {
      const out = [];
      const buffer = Module._malloc(8 * 2 * 4096);
      for (;;) {
        const n = Module._nativeTakeFrameTimes(buffer, 4096);
        const view = new Float64Array(Module.HEAPF64.buffer, buffer, n * 2);
        for (let i = 0; i < n; ++i) out.push([view[2 * i], view[2 * i + 1]]);
        if (n < 4096) break;
      }
      Module._free(buffer);
      return out;
    });
  }

  async readFile(file) {
    return this.page.evaluate((f) => {
      try {
        return Array.from(Module.FS.readFile(f));
      } catch (e) {
        return null;
      }
    }, file);
  }
}

// Two PNGs compared in a page of their own: the share of pixels whose channels differ by more
// than `threshold`, the mean difference, and a picture of where they differ.
export async function comparePictures(browser, pngA, pngB) {
  const page = await browser.newPage();
  try {
    await page.setContent('<canvas id="a"></canvas>');
    return await page.evaluate(async (a, b) => {
      const load = (data) => new Promise((resolve, reject) => {
        const image = new Image();
        image.onload = () => resolve(image);
        image.onerror = () => reject(new Error('not a picture'));
        image.src = 'data:image/png;base64,' + data;
      });
      const [ia, ib] = await Promise.all([load(a), load(b)]);
      const width = Math.min(ia.width, ib.width);
      const height = Math.min(ia.height, ib.height);
      const pixels = (image) => {
        const c = document.createElement('canvas');
        c.width = width;
        c.height = height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0, width, height);
        return g.getImageData(0, 0, width, height);
      };
      const pa = pixels(ia).data;
      const pb = pixels(ib).data;
      const diff = document.getElementById('a');
      diff.width = width;
      diff.height = height;
      const g = diff.getContext('2d');
      const out = g.createImageData(width, height);
      let far = 0;
      let total = 0;
      for (let i = 0; i < pa.length; i += 4) {
        const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]),
                           Math.abs(pa[i + 2] - pb[i + 2]));
        total += d;
        if (d > 64) ++far;
        out.data[i] = d > 64 ? 255 : d * 2;
        out.data[i + 1] = 0;
        out.data[i + 2] = 0;
        out.data[i + 3] = 255;
      }
      g.putImageData(out, 0, 0);
      const count = pa.length / 4;
      return {
        sizes: [ia.width, ia.height, ib.width, ib.height],
        farShare: far / count,
        meanDifference: total / count,
        diffPng: diff.toDataURL('image/png').split(',')[1],
      };
    }, pngA.toString('base64'), pngB.toString('base64'));
  } finally {
    await page.close();
  }
}
