#!/usr/bin/env node
// The browser build played in Debian's chromium, headless, driven through its DevTools protocol
// over a pipe (no download, no npm package). The page is served from 127.0.0.1 (static-server.mjs).
//
//   node tests/browser/browser-test.mjs SITE [--screenshot FILE] [--measure]
//
// SITE is the static folder of the web build (build-web/site). With a fixed seed and a fresh
// profile the test waits for the deal (screenshot FILE), for the still page to sleep (woken by the
// mouse), compares one WebGL frame with the software renderer's, presses SORT by mouse (which
// starts the sound), S on the keyboard and RATE US in the store panel (a new tab), drags a card of the hand by finger (the page must not scroll or zoom),
// turns the page upright (the hand stays letterboxed: FILE-upright.png), takes the face-up card by
// finger, reloads the page in the middle of the hand (which must come back as it stood, from the
// journal in local storage) and plays the hand to its end by mouse and finger in turn
// (FILE-end.png), reading the state through the page's hook (the JSON of --dump-state). Then the
// totals stored in local storage must come back over two reloads, each in the page's new shape, a
// stored text with junk after a NUL byte must be set aside whole, and the page must start again
// from the service worker's cache with the server gone.
// --measure also prints the served sizes, the time to the first frame of the deal and the script
// time per frame, drawing with WebGL and with the software renderer. GIN_BROWSER_LOG=1 logs the
// steps and the page's console.

import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {
  Browser, Page, check, dealtAndWaiting, kHeight, kPixelRatio, kSeed, kWidth, progress,
} from './devtools.mjs';
import { serve } from './static-server.mjs';

let site = null;
let screenshotFile = null;
let measure = false;
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg === '--screenshot' && i + 1 < process.argv.length) screenshotFile = process.argv[++i];
  else if (arg === '--measure') measure = true;
  else if (!arg.startsWith('--') && site === null) site = arg;
  else site = '';
}
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: browser-test.mjs SITE [--screenshot FILE] [--measure]  (SITE holds index.html)');
  process.exit(2);
}

// --- the checks -----------------------------------------------------------------------------

// The keys of --dump-state that the checks below read, present in every table's dump.
const dumpKeys = ['scene', 'time', 'frames', 'cards', 'listOfCardsInTheMainPlayerHandRef',
  'listOfCardsInTheMainOpponentHandRef', 'listOfCardsInStockPile', 'listOfCardsInTheDiscardPileRef',
  'cardsAreSortedByRank', 'mainButton', 'labels', 'moves', 'preferences', 'hands', 'statistics'];

// RATE US in the store panel opens the game's page in a new tab (the browser lets a page open one
// only shortly after a press: the game opens it in the frame after the press).
async function checkStoreLink(page) {
  const opened = [];
  const listener = (message) => {
    const info = message.params?.targetInfo;
    if ((message.method === 'Target.targetCreated' || message.method === 'Target.targetInfoChanged') &&
        info.type === 'page' && info.targetId !== page.targetId && info.url.startsWith('http')) {
      opened.push(info);
    }
  };
  page.browser.listeners.push(listener);
  await page.browser.send('Target.setDiscoverTargets', { discover: true });
  await page.click(await page.evaluate('ginRummy.pointOf("storeButton")'), 'STORE');
  await page.waitFor('ginRummy.pointOf("rateGameButton") !== null', 'the store panel');
  await page.waitSettled('ginRummy.state().gameIsPaused', 'the store panel');
  await page.click(await page.evaluate('ginRummy.pointOf("rateGameButton")'), 'RATE US');
  const until = Date.now() + 5000;
  while (opened.length === 0 && Date.now() < until) await new Promise((r) => setTimeout(r, 50));
  check(opened.length > 0, 'RATE US opened no tab (blocked as a pop-up?)');
  check(opened[0].url === 'https://example.org/gin-rummy', `the tab opened ${opened[0].url}`);
  page.browser.listeners.splice(page.browser.listeners.indexOf(listener), 1);
  await page.browser.send('Target.setDiscoverTargets', { discover: false });
  await page.browser.send('Target.closeTarget', { targetId: opened[0].targetId }).catch(() => {});
  await page.activate();
  await page.click(await page.evaluate('ginRummy.pointOf("storeMenuCloseButton")'), 'CLOSE');
  await page.waitFor('!ginRummy.state().gameIsPaused', 'the store panel to close');
  await page.waitSettled(dealtAndWaiting, 'the store panel');
}

// A finger drags the first card of the hand past the last one during the offer: it stands last, the
// hand list is as it was, and the page neither scrolled nor zoomed. The first SORT after it lays
// the hand out again in the same sort.
async function checkDragByFinger(page) {
  const before = await page.state();
  const order = before.handOrder;
  const first = await page.evaluate(`ginRummy.pointOfCard(${JSON.stringify(order[0])})`);
  const last = await page.evaluate(`ginRummy.pointOfCard(${JSON.stringify(order[order.length - 1])})`);
  await page.touchDrag(first, { x: last.x + 10, y: last.y }, 'the first card of the hand');
  await page.waitSettled('ginRummy.state().arrangedByHand', 'the dragged card to stand last');
  const dragged = await page.state();
  check(JSON.stringify(dragged.handOrder) === JSON.stringify([...order.slice(1), order[0]]),
        `the dragged card stands last: ${dragged.handOrder}`);
  check(JSON.stringify(dragged.listOfCardsInTheMainPlayerHandRef) ===
        JSON.stringify(before.listOfCardsInTheMainPlayerHandRef), 'a drag leaves the hand list');
  check(dragged.moves.length === before.moves.length, 'a drag makes no move');
  const view = await page.evaluate(`({ x: window.scrollX, y: window.scrollY,
      scale: window.visualViewport ? window.visualViewport.scale : 1 })`);
  check(view.x === 0 && view.y === 0 && view.scale === 1,
        `the page scrolled or zoomed during the drag: ${JSON.stringify(view)}`);
  await page.click(await page.evaluate('ginRummy.pointOf("sortButtonObject")'), 'SORT');
  await page.waitSettled(`!ginRummy.state().arrangedByHand`, 'SORT after the drag');
  const sorted = await page.state();
  check(sorted.cardsAreSortedByRank === before.cardsAreSortedByRank &&
        JSON.stringify(sorted.handOrder) === JSON.stringify(order),
        'the first SORT after a drag lays the hand out again in the same sort');
  await page.waitSettled(dealtAndWaiting, 'SORT after the drag');
}

// Once the table stands still (the lit sign done breathing) the page asks for no frames: it runs
// none while the browser runs its own, and the mouse moving over the table wakes it.
async function checkSleepsWhenStill(page) {
  await page.waitFor('(({ sleeping, dueIn }) => sleeping && (dueIn === null || dueIn > 2))(ginRummy.stats())',
                     'the page to sleep with nothing due soon');
  const before = (await page.evaluate('ginRummy.stats()')).framesRun;
  await page.nextFrames();
  await page.nextFrames();
  const still = await page.evaluate('ginRummy.stats()');
  check(still.sleeping && still.framesRun === before,
        `a still table ran ${still.framesRun - before} frames`);
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: kWidth / 2, y: 40 });
  await page.waitFor(`ginRummy.stats().framesRun > ${before}`, 'the mouse to wake the page');
}

async function playTheFirstMoves(page, origin) {
  await page.load(`${origin}/?seed=${kSeed}`);
  await page.waitSettled(dealtAndWaiting, 'the deal');
  if (screenshotFile) await page.screenshot(screenshotFile);
  if (process.env.GIN_BROWSER_LOG) {
    const before = await page.evaluate('ginRummy.stats()');
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const after = await page.evaluate('ginRummy.stats()');
    progress(`idle 2 s: ${after.framesRun - before.framesRun} frames run, ${after.framesDrawn - before.framesDrawn} drawn; ` +
             `memory ${await page.evaluate('HEAPU8.length') / 1048576} MB`);
  }

  await checkSleepsWhenStill(page);

  // WebGL draws what the software renderer (the screenshots of --screenshot) draws.
  check(await page.evaluate('ginRummy.stats().drawing') === 'webgl',
        'the page found no WebGL 2 (a chromium that wants --enable-unsafe-swiftshader for it?)');
  await page.evaluate('ginRummy.compareDrawing()');
  const difference = await page.waitFor('ginRummy.stats().drawingDifference', 'the drawing comparison');
  check(difference.mean < 1.0 && difference.pixelsOff < 0.01,
        `WebGL and the software renderer differ: ${JSON.stringify(difference)}`);
  progress(`WebGL vs software: ${JSON.stringify(difference)}`);

  const dealt = await page.state();
  for (const key of dumpKeys) check(key in dealt, `the state has no "${key}"`);
  const hand = dealt.listOfCardsInTheMainPlayerHandRef;
  check(hand.length === 10 && dealt.listOfCardsInTheMainOpponentHandRef.length === 10,
        `ten cards each after the deal, got ${hand.length}`);
  check(dealt.listOfCardsInStockPile.length === 31 && dealt.listOfCardsInTheDiscardPileRef.length === 1,
        'a stock of 31 and one face-up card');
  check(dealt.mainPlayerPlaysFirst === true && dealt.mainButton.text === 'PASS',
        'a fresh store offers the first card to the player (PASS shown)');

  // SORT lays the same ten cards out the other way. It is the first press, which starts the
  // sound: browsers let a page play only after a gesture.
  check(await page.evaluate('Module.ginAudio === undefined'), 'no sound before the first press');
  await page.click(await page.evaluate('ginRummy.pointOf("sortButtonObject")'), 'SORT');
  await page.waitFor(`Module.ginAudio && Module.ginAudio.context.state === 'running' &&
                      Module.ginAudio.next > Module.ginAudio.context.currentTime`,
                     'the sound to start and be queued ahead');
  await page.waitFor(`ginRummy.state().cardsAreSortedByRank === ${!dealt.cardsAreSortedByRank}`,
                     'SORT to change the order');
  await page.waitSettled(dealtAndWaiting, 'SORT');
  const sorted = await page.state();
  check(JSON.stringify([...sorted.listOfCardsInTheMainPlayerHandRef].sort()) === JSON.stringify([...hand].sort()),
        'SORT keeps the same cards in the hand');

  // The S key sorts the other way again.
  await page.key('s', 'KeyS');
  await page.waitFor(`ginRummy.state().cardsAreSortedByRank === ${dealt.cardsAreSortedByRank}`,
                     'the S key to sort');
  await page.waitSettled(dealtAndWaiting, 'the S key');

  await checkStoreLink(page);
  await checkDragByFinger(page);

  // Turned upright during the hand: the table keeps its shape, letterboxed in the page, and a
  // finger on the face-up card takes it: eleven cards in the hand, the discard pile empty.
  await page.resize(kHeight, kWidth);
  const turned = await page.evaluate('ginRummy.stats().screen');
  check(turned[0] === kWidth * kPixelRatio && turned[1] === kHeight * kPixelRatio,
        `the hand keeps its screen, got ${turned}`);
  if (screenshotFile) await page.screenshot(screenshotFile.replace(/\.png$/, '') + '-upright.png');
  const faceUp = dealt.listOfCardsInTheDiscardPileRef[0];
  const point = await page.evaluate(`ginRummy.pointOf("cardRef${faceUp}")`);
  check(point.y > (kWidth - kHeight * kHeight / kWidth) / 2, 'the letterboxed table sits below the bar');
  await page.touch(point, 'the face-up card');
  await page.waitFor(`ginRummy.state().listOfCardsInTheMainPlayerHandRef.length === 11`,
                     'the face-up card to reach the hand');
  const taken = await page.state();
  check(taken.listOfCardsInTheMainPlayerHandRef.includes(faceUp), 'the face-up card is in the hand');
  check(taken.listOfCardsInTheDiscardPileRef.length === 0, 'the discard pile is empty');
  check(taken.moves.length > dealt.moves.length, 'the take is in the move log');
  return taken;
}

// Plays the player's side to the end of the hand: knock when the main button offers it, draw from
// the stock, discard the highest card outside the melds. Presses alternate mouse and finger.
async function playToTheEnd(page) {
  let presses = 0;
  const until = Date.now() + 240000;
  for (;;) {
    const s = await page.state();
    check(Date.now() < until, `the hand did not end within four minutes: ${JSON.stringify({
      outline: s.outlineLit, hand: s.listOfCardsInTheMainPlayerHandRef.length, main: s.mainButton,
      active: s.mainButtonActive, help: s.helpText, animation: s.anAnimationIsRunning,
      moving: s.cardIsBeingMovedOneAtATime, paused: s.gameIsPaused, status: s.gameStatus })}`);
    if (s.handIsFinished) break;
    const hand = s.listOfCardsInTheMainPlayerHandRef;
    const main = s.mainButton;
    let target = null;
    if (s.outlineLit === 'MP' && !s.anAnimationIsRunning && !s.cardIsBeingMovedOneAtATime) {
      if (main.visible && s.mainButtonActive && ['KNOCK', 'GIN', 'BIG GIN', 'PASS'].includes(main.text)) {
        target = 'mainButtonRef';
      } else if (hand.length === 10 && s.listOfCardsInStockPile.length > 0) {
        // The stock's top card is the one a press reaches.
        const stock = s.listOfCardsInStockPile;
        for (const ref of [stock[0], stock[stock.length - 1]]) {
          if (await page.evaluate(`ginRummy.pointOf("cardRef${ref}")`)) target = `cardRef${ref}`;
        }
      } else if (hand.length === 11) {
        const points = (ref) => s.cards[ref].cardPoints;
        const free = hand.filter((ref) => !s.selectedCombiForMP.includes(ref) && ref !== s.lastCardRefDrawn);
        const choice = (free.length ? free : hand.filter((ref) => ref !== s.lastCardRefDrawn))
                           .sort((a, b) => points(b) - points(a))[0];
        target = `cardRef${choice}`;
      }
    }
    if (target) {
      const point = await page.evaluate(`ginRummy.pointOf(${JSON.stringify(target)})`);
      if (point) {
        await (presses++ % 2 === 0 ? page.click(point, target) : page.touch(point, target));
        await page.waitFor(`(() => { const n = ginRummy.state();
            return n.moves.length !== ${s.moves.length} || n.handIsFinished; })()`, `${target} to act`);
        continue;
      }
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  check(presses > 0, 'the hand ended without a press');
  if (screenshotFile) {
    await new Promise((resolve) => setTimeout(resolve, 2500));
    await page.screenshot(screenshotFile.replace(/\.png$/, '') + '-end.png');
  }
  const end = await page.state();
  progress(`the hand ended after ${presses} presses: ${JSON.stringify(end.labels)}`);
  return end;
}

// What a hand taken up again must show as it stood: the hands and piles in order, the turn, the
// sort mode, who plays first against whom, the stored values and the moves without their times.
function handAsItStands(state) {
  const keys = ['listOfCardsInTheMainPlayerHandRef', 'listOfCardsInTheMainOpponentHandRef',
    'listOfCardsInStockPile', 'listOfCardsInTheDiscardPileRef', 'cardDealingOrder', 'gameStatus',
    'cardsAreSortedByRank', 'lastCardRefDrawn', 'mainPlayerPlaysFirst', 'opponentChosen',
    'handIsFinished', 'preferences'];
  const hand = Object.fromEntries(keys.map((key) => [key, state[key]]));
  hand.moves = state.moves.map(({ t, ...move }) => move);
  return JSON.stringify(hand);
}

// A reload in the middle of the hand (as a phone's browser discards a page in the background): the
// hand comes back where it stood, from its journal under its own local-storage key.
async function checkReloadKeepsTheHand(page, origin, before) {
  const journal = JSON.parse(await page.evaluate('localStorage.getItem("gin-rummy.hand")'));
  check(journal && journal.presses.length > 0, `the hand is journaled: ${JSON.stringify(journal)}`);
  await page.waitSettled('!ginRummy.state().anAnimationIsRunning', 'the take');
  const stood = handAsItStands(await page.state());
  check(stood === handAsItStands(before), 'the hand moved on after the take');
  await page.load(`${origin}/?seed=${kSeed + 1}`);
  await page.waitSettled('!ginRummy.state().anAnimationIsRunning', 'the hand taken up');
  const now = handAsItStands(await page.state());
  check(now === stood, `the reload did not take up the hand as it stood:\n${now}\n${stood}`);
  check(await page.evaluate('localStorage.getItem("gin-rummy.hand.corrupt")') === null,
        'the journal was set aside');
}

async function checkReloadKeepsTotals(page, origin, before) {
  // The store in local storage is the store the game plays with, written on every change.
  const stored = JSON.parse(await page.evaluate('localStorage.getItem("gin-rummy.preferences")'));
  check(JSON.stringify(stored) === JSON.stringify(before.preferences),
        `local storage holds the store: ${JSON.stringify(stored)} vs ${JSON.stringify(before.preferences)}`);
  // A returning player's totals: stored, then the page reloaded twice.
  await page.evaluate(`localStorage.setItem("gin-rummy.preferences",
      JSON.stringify(Object.assign(${JSON.stringify(stored)}, { scoreMP: 37, scoreMO: 64 })))`);
  // The first reload is upright (the table takes the page's new shape), the second wide again.
  let firstDeal = null;
  for (let load = 1; load <= 2; ++load) {
    if (load === 2) await page.resize(kWidth, kHeight);
    await page.load(`${origin}/?seed=${kSeed}`);
    const state = await page.state();
    const screen = await page.evaluate('ginRummy.stats().screen');
    const expected = (load === 1 ? [kHeight, kWidth] : [kWidth, kHeight]).map((n) => n * kPixelRatio);
    check(JSON.stringify(screen) === JSON.stringify(expected), `reload ${load}: the screen is ${screen}`);
    check(state.preferences.scoreMP === 37 && state.preferences.scoreMO === 64,
          `reload ${load}: the totals are kept (${JSON.stringify(state.preferences)})`);
    check(state.labels.mainPlayerScoreOnMainScreen === '37' &&
          state.labels.mainOpponentScoreOnMainScreen === '64',
          `reload ${load}: the table shows the totals`);
    // The first reload deals anew (the hand before is over: its totals are not the store's any
    // more) and the first player changes; the second takes that hand up again, as it was dealt.
    check(state.preferences.mainPlayerPlaysFirst === 0,
          `reload ${load}: the first player changes with a new deal only`);
    if (load === 2) {
      check(JSON.stringify(state.cardDealingOrder) === JSON.stringify(firstDeal),
            'reload 2: the hand dealt at reload 1 is taken up');
    }
    firstDeal = state.cardDealingOrder;
  }
}

// Junk after a NUL byte makes the text in local storage not a store: the page starts from an empty
// one, and the text is kept whole beside it.
async function checkNulInTheStore(page, origin) {
  const bad = '{"scoreMP":40,"scoreMO":30}\u0000junk';
  await page.evaluate(`localStorage.setItem("gin-rummy.preferences", ${JSON.stringify(bad)})`);
  await page.load(`${origin}/?seed=${kSeed}`);
  const state = await page.state();
  check(!('scoreMP' in state.preferences) && !('scoreMO' in state.preferences),
        `a store with a NUL byte is not read: ${JSON.stringify(state.preferences)}`);
  const kept = await page.evaluate('localStorage.getItem("gin-rummy.preferences.corrupt")');
  check(kept === bad, `the text is kept whole aside: ${JSON.stringify(kept)}`);
}

async function checkOffline(page, origin, server) {
  await page.waitFor('navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)',
                     'the service worker to control the page');
  const closed = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  await closed;
  await page.load(`${origin}/?seed=${kSeed}`);
  await page.waitFor(dealtAndWaiting, 'the deal to end offline');
}

function compressedSizes(root) {
  const rows = [];
  for (const name of fs.readdirSync(root).sort()) {
    const bytes = fs.readFileSync(path.join(root, name));
    rows.push({ name, bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
                brotli: zlib.brotliCompressSync(bytes).length });
  }
  return rows;
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(sorted.length, 1);
  return `mean ${mean.toFixed(2)} ms, median ${at(0.5).toFixed(2)}, 95% ${at(0.95).toFixed(2)}, ` +
         `max ${sorted[sorted.length - 1].toFixed(2)} (${sorted.length} frames)`;
}

async function measureDrawing(browser, origin, drawing) {
  const page = await Page.open(browser);
  await page.load(`${origin}/?seed=${kSeed}${drawing === 'software' ? '&draw=software' : ''}`);
  await page.waitFor(dealtAndWaiting, 'the deal to end');
  const stats = await page.evaluate('ginRummy.stats()');
  const navigation = await page.evaluate(
      'JSON.parse(JSON.stringify(performance.getEntriesByType("navigation")[0]))');
  const dealing = stats.frames.filter((f) => f[4]);
  console.log(`${drawing} (drawing with ${stats.drawing}, ${stats.screen.join('x')}):`);
  console.log(`  page requested at 0 ms, script started at ${stats.startedAt.toFixed(0)} ms ` +
              `(response end ${navigation.responseEnd.toFixed(0)} ms), pictures and sounds ` +
              `${stats.assetsMs.toFixed(0)} ms, first frame of the deal at ${stats.firstFrameAt.toFixed(0)} ms`);
  console.log(`  script per frame during the deal: ${summary(dealing.map((f) => f[1]))}`);
  console.log(`  drawing per drawn frame during the deal: ${summary(dealing.filter((f) => f[3]).map((f) => f[2]))}`);
  const slowest = [...dealing].sort((a, b) => b[1] - a[1]).slice(0, 5);
  console.log(`  slowest frames (game time s: script ms, drawing ms): ` +
              slowest.map((f) => `${f[0].toFixed(3)}: ${f[1].toFixed(1)}, ${f[2].toFixed(1)}`).join('; '));
  const after = stats.frames.filter((f) => !f[4] && f[0] > 3);
  if (after.length) console.log(`  script per frame after the deal: ${summary(after.map((f) => f[1]))}`);
  await page.close();
}

async function main() {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = Browser.start();
  try {
    const page = await Page.open(browser);
    const taken = await playTheFirstMoves(page, origin);
    progress('played the first moves');
    await checkReloadKeepsTheHand(page, origin, taken);
    progress('reloaded in the middle of the hand');
    const ended = await playToTheEnd(page);
    await checkReloadKeepsTotals(page, origin, ended);
    await checkNulInTheStore(page, origin);
    progress('reloaded');
    if (measure) {
      console.log('served files (bytes, gzip -9, brotli):');
      let total = [0, 0, 0];
      for (const row of compressedSizes(site)) {
        console.log(`  ${row.name}: ${row.bytes} ${row.gzip} ${row.brotli}`);
        total = [total[0] + row.bytes, total[1] + row.gzip, total[2] + row.brotli];
      }
      console.log(`  total: ${total.join(' ')}`);
      await measureDrawing(browser, origin, 'webgl');
      await measureDrawing(browser, origin, 'software');
      await page.activate();
    }
    await checkOffline(page, origin, server);
    progress('played offline');
    progress(`chromium's processes used ${browser.cpuSeconds().toFixed(1)} s of processor time`);
    console.log('browser test passed');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
