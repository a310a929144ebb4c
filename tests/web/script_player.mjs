// Plays a headless runner script (tests/scripts/*.script, tests/screens/*.script) in the
// browser: `wait S` waits S seconds of the game's clock, `tap X Y` touches a design point for
// one frame, `down`, `move`, `up` and `drag` move one finger (a coordinate is a number or an
// edge of the layout area with an offset, "top-50", which the game itself resolves as the
// runner does), `key back` is the browser's back button, `shot FILE` takes a picture (FILE
// relative to `shotDir`); `dump` and `store` collect what the runner prints.
import fs from 'node:fs';
import path from 'node:path';

import { dump, nextFrame, pagePoint, store, tap, touch } from './support.mjs';

const FINGER = { down: 'touchStart', move: 'touchMove', up: 'touchEnd' };

// The design coordinate a script's word names on the page's frame now.
async function coordinate(page, word) {
  const value = await page.evaluate((w) => Module.ccall('kana_coordinate', 'number', ['string'], [w]), word);
  if (Number.isNaN(value)) throw new Error(`"${word}" is not a coordinate`);
  return value;
}

const coordinates = (page, words) => Promise.all(words.map((word) => coordinate(page, word)));

async function drag(page, words) {
  const [x1, y1, x2, y2] = await coordinates(page, words.slice(0, 4));
  const seconds = Number(words[4]);
  await touch(page, 'touchStart', await pagePoint(page, x1, y1));
  await nextFrame(page);
  const moves = Math.max(1, Math.round(seconds * 60));
  for (let i = 1; i <= moves; i++) {
    await touch(page, 'touchMove', await pagePoint(page, x1 + (x2 - x1) * i / moves, y1 + (y2 - y1) * i / moves));
    await nextFrame(page);
  }
  await touch(page, 'touchEnd', await pagePoint(page, x2, y2));
  await nextFrame(page);
}

const gameTime = (page) => page.evaluate(() => Module._kana_time());

export async function waitGameTime(page, seconds) {
  const end = (await gameTime(page)) + seconds;
  await page.waitForFunction((t) => Module._kana_time() >= t, end, { polling: 'raf', timeout: 60000 });
}

// Returns the text the runner would print: every dump and store, in order. A shot is of the
// canvas, or with `wholePage` of the whole page (the safe-area margins around the canvas too).
// The game's frames stand still from a shot through the dumps after it, so that those describe
// the frame shot, as the runner's do (taking the picture lasts several frames of a moving scene).
export async function playScript(page, file, { shotDir = '.', wholePage = false } = {}) {
  const shoot = wholePage ? page : page.locator('#canvas');
  let printed = '', still = false;
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) continue;
    const [command, ...args] = words;
    if (still !== (command === 'shot' || command === 'dump' || command === 'store')) {
      still = !still;
      await page.evaluate((pause) => (pause ? Module.pauseMainLoop() : Module.resumeMainLoop()), still);
    }
    if (command === 'wait') await waitGameTime(page, Number(args[0]));
    else if (command === 'tap') await tap(page, ...await coordinates(page, args));
    else if (command in FINGER) await touch(page, FINGER[command], await pagePoint(page, ...await coordinates(page, args)));
    else if (command === 'drag') await drag(page, args);
    else if (command === 'shot') await shoot.screenshot({ path: path.join(shotDir, args[0]) });
    else if (command === 'key' && args[0] === 'back') await page.goBack();
    else if (command === 'dump') printed += await dump(page);
    else if (command === 'store') printed += await store(page);
    else throw new Error(`the browser does not play "${raw}"`);
  }
  if (still) await page.evaluate(() => Module.resumeMainLoop());
  return printed;
}
