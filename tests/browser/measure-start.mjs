#!/usr/bin/env node
// Measures the page in headless chromium at 1280x720 (not a test: it checks nothing but that the
// page plays):
//
//   node tests/browser/measure-start.mjs SITE [--runs N] [--idle-seconds S]
//
// Each run starts a browser with a fresh profile and loads the page three times: the first visit;
// once the service worker holds the files, the visit with the cache warm (a new deal: the hand's
// journal is removed first); and a reload that takes the hand up again (its deal replayed before
// the first frame). For each it prints the time from the page's request to the first frame of the
// table (the page's own clock) and the part of it that built pictures and sounds. Then, with the
// deal over, the table waiting for the player and its signs still, the processor time of
// chromium's processes over S seconds (10), from /proc: with no sound yet, and again after a press
// started the sound and the music. Prints min / median / max over the N runs (5).

import fs from 'node:fs';
import path from 'node:path';

import { Browser, Page, dealtAndWaiting, kSeed } from './devtools.mjs';
import { serve } from './static-server.mjs';

let site = null;
let runs = 5;
let idleSeconds = 10;
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg === '--runs' && i + 1 < process.argv.length) runs = Number(process.argv[++i]);
  else if (arg === '--idle-seconds' && i + 1 < process.argv.length) idleSeconds = Number(process.argv[++i]);
  else if (!arg.startsWith('--') && site === null) site = arg;
  else site = '';
}
if (!site || !fs.existsSync(path.join(site, 'index.html')) || !(runs >= 1) || !(idleSeconds > 0)) {
  console.error('usage: measure-start.mjs SITE [--runs N] [--idle-seconds S]  (SITE holds index.html)');
  process.exit(2);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function visit(page, url) {
  await page.load(url);
  const stats = await page.evaluate('ginRummy.stats()');
  return { firstFrame: stats.firstFrameAt, assets: stats.assetsMs };
}

// Share of a core chromium's processes used while the page stood still for `seconds`, and the
// frames the page ran and drew meanwhile.
async function idle(browser, page, seconds) {
  await page.waitSettled(dealtAndWaiting, 'the table to wait');
  // A sign lit for the player's turn breathes for 3.6 s, then stands still.
  await pause(4000);
  const before = await page.evaluate('ginRummy.stats()');
  const cpuBefore = browser.cpuSeconds();
  const wallBefore = process.hrtime.bigint();
  await pause(seconds * 1000);
  const cpu = browser.cpuSeconds() - cpuBefore;
  const wall = Number(process.hrtime.bigint() - wallBefore) / 1e9;
  const after = await page.evaluate('ginRummy.stats()');
  return { cpu: 100 * cpu / wall, frames: after.framesRun - before.framesRun,
           drawn: after.framesDrawn - before.framesDrawn };
}

function spread(values, digits = 1) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
                                   : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  return [sorted[0], median, sorted[sorted.length - 1]].map((v) => v.toFixed(digits)).join(' / ');
}

async function main() {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const url = `${origin}/?seed=${kSeed}`;
  const rows = { first: [], firstAssets: [], warm: [], warmAssets: [], takenUp: [], idle: [],
                 idleFrames: [], sound: [], soundFrames: [] };
  try {
    for (let run = 0; run < runs; ++run) {
      const browser = Browser.start();
      try {
        const page = await Page.open(browser);
        const first = await visit(page, url);
        await page.waitFor('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)',
                           'the service worker to control the page');
        await page.waitSettled(dealtAndWaiting, 'the deal');
        await page.evaluate('localStorage.removeItem("gin-rummy.hand")');
        const warm = await visit(page, url);
        await page.waitSettled(dealtAndWaiting, 'the deal');
        const takenUp = await visit(page, url);
        const still = await idle(browser, page, idleSeconds);
        await page.click(await page.evaluate('ginRummy.pointOf("sortButtonObject")'), 'SORT');
        await page.waitFor(`Module.ginAudio && Module.ginAudio.context.state === 'running'`, 'the sound');
        const heard = await idle(browser, page, idleSeconds);
        console.log(`run ${run + 1}: first frame ${first.firstFrame.toFixed(0)} ms (pictures and sounds ` +
                    `${first.assets.toFixed(0)}), warm ${warm.firstFrame.toFixed(0)} ms (${warm.assets.toFixed(0)}), ` +
                    `taken up ${takenUp.firstFrame.toFixed(0)} ms; ` +
                    `still table ${still.cpu.toFixed(2)}% of a core (${still.frames} frames run, ` +
                    `${still.drawn} drawn), with sound ${heard.cpu.toFixed(2)}% (${heard.frames}, ${heard.drawn})`);
        rows.first.push(first.firstFrame);
        rows.firstAssets.push(first.assets);
        rows.warm.push(warm.firstFrame);
        rows.warmAssets.push(warm.assets);
        rows.takenUp.push(takenUp.firstFrame);
        rows.idle.push(still.cpu);
        rows.idleFrames.push(still.frames);
        rows.sound.push(heard.cpu);
        rows.soundFrames.push(heard.frames);
        await page.close();
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
  console.log(`min / median / max over ${runs} runs:`);
  console.log(`  first frame of the deal, first visit: ${spread(rows.first, 0)} ms ` +
              `(pictures and sounds ${spread(rows.firstAssets, 0)} ms)`);
  console.log(`  first frame of the deal, cache warm: ${spread(rows.warm, 0)} ms ` +
              `(pictures and sounds ${spread(rows.warmAssets, 0)} ms)`);
  console.log(`  first frame of a hand taken up again, cache warm: ${spread(rows.takenUp, 0)} ms`);
  console.log(`  chromium's processes over ${idleSeconds} s of a still table: ${spread(rows.idle, 2)}% ` +
              `of a core (frames run ${spread(rows.idleFrames, 0)})`);
  console.log(`  the same with the sound on: ${spread(rows.sound, 2)}% (frames run ${spread(rows.soundFrames, 0)})`);
}

main().catch((error) => {
  console.error(`measure failed: ${error.message}`);
  process.exit(1);
});
