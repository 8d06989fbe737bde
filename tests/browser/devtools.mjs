// The DevTools side of the browser tests: Debian's chromium, headless, driven through its DevTools
// protocol over a pipe (no download, no npm package), and a page of it.

import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export const kSeed = 5;
export const kWidth = 1280;
export const kHeight = 720;
export const kTimeoutMs = 30000;
// Device pixels per page pixel (GIN_BROWSER_PIXEL_RATIO=2 plays as on a phone's screen).
export const kPixelRatio = Number(process.env.GIN_BROWSER_PIXEL_RATIO) || 1;

const begun = Date.now();
export function progress(what) {
  if (process.env.GIN_BROWSER_LOG) console.error(`${((Date.now() - begun) / 1000).toFixed(2)} s: ${what}`);
}

export function fail(message) {
  throw new Error(message);
}

export function check(condition, message) {
  if (!condition) fail(message);
}

// --- the browser over its DevTools pipe ----------------------------------------------------

export class Browser {
  static start() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gin-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--remote-debugging-pipe',
      `--window-size=${kWidth},${kHeight}`, '--autoplay-policy=user-gesture-required',
      // Only the local server is reachable: a link the game opens goes nowhere.
      '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
    ];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    if (process.env.GIN_CHROMIUM_FLAGS) flags.push(...process.env.GIN_CHROMIUM_FLAGS.split(' '));
    const binary = process.env.CHROMIUM || 'chromium';
    const child = spawn(binary, [...flags, 'about:blank'],
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (data) => { stderr += data; });
    return new Browser(child, profile, () => stderr);
  }

  constructor(child, profile, stderr) {
    this.child = child;
    this.profile = profile;
    this.stderr = stderr;
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = '';
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', (code) => {
      for (const { reject } of this.pending.values()) {
        reject(new Error(`chromium exited (${code}): ${this.stderr().slice(-2000)}`));
      }
    });
    child.stdio[4].on('data', (data) => {
      this.buffer += data.toString('utf8');
      let end;
      while ((end = this.buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(this.buffer.slice(0, end));
        this.buffer = this.buffer.slice(end + 1);
        this.receive(message);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // Processor seconds of chromium and every process under it so far (Linux /proc).
  cpuSeconds() {
    const ticks = 100;  // USER_HZ
    const parents = new Map();
    const times = new Map();
    for (const name of fs.readdirSync('/proc').filter((n) => /^[0-9]+$/.test(n))) {
      try {
        const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        parents.set(Number(name), Number(fields[1]));
        times.set(Number(name), (Number(fields[11]) + Number(fields[12])) / ticks);
      } catch {
        // gone meanwhile
      }
    }
    const under = (pid) => pid === this.child.pid || (parents.has(pid) && pid > 1 && under(parents.get(pid)));
    let total = 0;
    for (const [pid, seconds] of times) if (under(pid)) total += seconds;
    return total;
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    const closed = await Promise.race([this.exited.then(() => true),
                                       new Promise((resolve) => setTimeout(resolve, 3000, false))]);
    progress(closed ? 'chromium closed' : 'chromium did not close');
    this.child.kill('SIGKILL');
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  static async open(browser) {
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(browser, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride',
                    { width: kWidth, height: kHeight, deviceScaleFactor: kPixelRatio, mobile: false });
    return page;
  }

  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.exceptionThrown') {
        this.errors.push(message.params.exceptionDetails.exception?.description ||
                         message.params.exceptionDetails.text);
      }
      if (message.method === 'Runtime.consoleAPICalled' && process.env.GIN_BROWSER_LOG) {
        console.error('page:', message.params.args.map((a) => a.value).join(' '));
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Frames run only in the tab in front.
  activate() {
    return this.browser.send('Target.activateTarget', { targetId: this.targetId });
  }

  close() {
    return this.browser.send('Target.closeTarget', { targetId: this.targetId });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } =
        await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) {
      fail(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Polls `expression` until it is truthy; returns its value.
  async waitFor(expression, what, timeoutMs = kTimeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      check(this.errors.length === 0, `the page threw: ${this.errors.join('; ')}`);
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > until) fail(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 25));
    }
  }

  async load(url) {
    await this.send('Page.navigate', { url });
    await this.waitFor('window.ginRummy !== undefined && ginRummy.stats().firstFrameAt !== null',
                       'the first frame');
  }

  state() {
    return this.evaluate('ginRummy.state()');
  }

  // Waits for `expression` and then for the cards to stand still (the hand lays itself out after
  // the deal and after SORT).
  async waitSettled(expression, what) {
    let last = null;
    await this.waitFor(expression, what);
    for (const until = Date.now() + kTimeoutMs; Date.now() < until;) {
      const now = JSON.stringify((await this.state()).cards.map((card) => card.position));
      if (now === last && await this.evaluate(expression)) return;
      last = now;
      await new Promise((resolve) => setTimeout(resolve, 150));
    }
    fail(`timed out waiting for the cards to settle after ${what}`);
  }

  // A real press: the mouse moves there, goes down and comes up, as the browser's input does.
  async click(point, what) {
    check(point && Number.isFinite(point.x) && Number.isFinite(point.y), `${what} has no press point`);
    const at = { x: point.x, y: point.y };
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at });
    await this.send('Input.dispatchMouseEvent',
                    { type: 'mousePressed', button: 'left', buttons: 1, clickCount: 1, ...at });
    // Down and up in different frames, as a person's press is.
    await this.nextFrames();
    await this.send('Input.dispatchMouseEvent',
                    { type: 'mouseReleased', button: 'left', buttons: 0, clickCount: 1, ...at });
  }

  // A finger's drag: down at `from`, a move every frame to `to` in `steps`, and up there.
  async touchDrag(from, to, what, steps = 12) {
    check(from && to && Number.isFinite(from.x) && Number.isFinite(to.x), `${what} has no points`);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
    await this.send('Input.dispatchTouchEvent',
                    { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
    for (let i = 1; i <= steps; ++i) {
      await this.nextFrames();
      const x = from.x + (to.x - from.x) * i / steps;
      const y = from.y + (to.y - from.y) * i / steps;
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    }
    await this.nextFrames();
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A finger's press: it goes down and lifts again a frame later.
  async touch(point, what) {
    check(point && Number.isFinite(point.x) && Number.isFinite(point.y), `${what} has no press point`);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
    await this.send('Input.dispatchTouchEvent',
                    { type: 'touchStart', touchPoints: [{ x: point.x, y: point.y, id: 1 }] });
    await this.nextFrames();
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async key(key, code) {
    for (const type of ['keyDown', 'keyUp']) {
      await this.send('Input.dispatchKeyEvent', { type, key, code, text: type === 'keyDown' ? key : undefined });
    }
  }

  nextFrames() {
    return this.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
  }

  // The page takes a new size, as a window resized or a phone turned.
  async resize(width, height) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: kPixelRatio, mobile: false });
    await this.nextFrames();
  }

  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.mkdirSync(path.dirname(path.resolve(file)), { recursive: true });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

// The deal is over and the table waits for the player.
export const dealtAndWaiting = `(() => { const s = ginRummy.state();
  return s.scene === '_game' && !s.cardArdBeingDealedAtTheStart && !s.anAnimationIsRunning &&
         s.mainButtonActive && s.mainButton.visible; })()`;

