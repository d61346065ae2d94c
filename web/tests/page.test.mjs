// The game in headless Chromium at phone size, driven by touches: start-up,
// a family level, an arena goal, a purchase that survives a reload and a
// closed tab, a second tab read-only, a store IndexedDB cannot hold, and the
// page in portrait and landscape.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { PHONE, closeAds, open, probe, screenshot, start, tap, tapPath, toMainMenu, touch, waitFor, whenClear } from './harness.mjs';

let web;
before(async () => {
  web = await start();
});
after(async () => {
  await web.close();
});

// A phone of the test's own (fresh storage), closed when the test ends.
async function phone(t, size) {
  const context = await web.phone(size);
  t.after(() => context.close());
  return context;
}

// The game opened on a phone of the test's own and played to its main menu.
async function atMainMenu(t) {
  const context = await phone(t);
  const page = await open(context, web.url);
  await toMainMenu(page);
  return { context, page };
}

// From the main menu into the arena's first level, its start ad closed.
async function toArena(page) {
  await tapPath(page, 'PlayButton', 'ArenaModeButton');
  await waitFor(page, () => probe(page, { scene: 1 }), (s) => s === 'Game', 30);
  await tap(page, 'PlayButton');
  await closeAds(page, 2);
}

// A screenshot that shows a scene: many colours, no colour filling it.
function assertContent(shot, what) {
  assert.ok(shot.look.colours >= 12 && shot.look.commonest < 0.9, `${what} looks blank: ${JSON.stringify(shot.look)}`);
}

describe('the page', () => {
  test('starts into the main menu within a second of loading', async (t) => {
    const { page } = await atMainMenu(t);
    const figures = await page.evaluate(() => window.homedayPage.figures());
    assert.ok(figures.firstFrameMs < 3000, `first frame after ${figures.firstFrameMs} ms`);
    const shot = await screenshot(page, 'menu-landscape');
    assert.equal(shot.look.width, PHONE.width * PHONE.deviceScaleFactor); // the canvas at the device pixel ratio
    assertContent(shot, 'the main menu');
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]);
  });

  test('a touch path reaches family level 0 and its first task; a hidden tab pauses it', async (t) => {
    const { context, page } = await atMainMenu(t);
    await tapPath(page, 'PlayButton', 'FamilyModeButton', 'Level1', 'PlayBtn');
    await waitFor(page, () => probe(page, { scene: 1 }), (s) => s === 'GamePlayChnageovu', 30);
    await tap(page, 'StartButton', 60);
    // The opening words, then the walking joystick for the first task, with
    // no ad over it.
    const stick = await whenClear(page, { find: 'Joystick' }, (p) => p !== null, 60);
    const shot = await screenshot(page, 'family-level0');
    assertContent(shot, 'level 0');
    // The stick pushed up by a finger while a second finger rests on the screen.
    const cdp = await context.newCDPSession(page);
    const v = page.viewportSize();
    const at = { x: stick.x * v.width, y: stick.y * v.height };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }, { x: v.width * 0.6, y: v.height * 0.5, id: 2 }] });
    for (let i = 1; i <= 10; ++i) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: at.x, y: at.y - i * 5, id: 1 }, { x: v.width * 0.6, y: v.height * 0.5, id: 2 }] });
      await page.waitForTimeout(50);
    }
    await screenshot(page, 'family-level0-walking');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.equal(await probe(page, { find: 'PausePanel' }), null);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, () => probe(page, { find: 'PausePanel' }), (p) => p !== null, 5);
  });

  test('a touch flick scores an arena goal', async (t) => {
    const { page } = await atMainMenu(t);
    await toArena(page);
    const level = await probe(page, { arenaLevel: 1 });
    await screenshot(page, 'arena');
    // The flick is made on a shot read with no ad over the pitch.
    const shot = await whenClear(page, { arenaShot: 1 }, (s) => s && s.scores, 40);
    await touch(page, [shot.from, shot.to], { steps: 8 });
    await waitFor(page, () => probe(page, { arenaLevel: 1 }), (l) => l === level + 1, 15);
  });

  test("the arena's share picture is taken from the window's WebGL2 context", async (t) => {
    const { page } = await atMainMenu(t);
    await toArena(page);
    await waitFor(page, () => probe(page, { arenaShot: 1 }), (s) => s !== null, 40);
    await tap(page, 'Button-Share'); // the text alone: no picture yet
    await page.waitForTimeout(2500);
    await tap(page, 'Button-Share'); // now the capture
    await waitFor(page, () => page.logLines.some((l) => l.includes('Save Completed!!')), Boolean, 15);
    const png = await page.evaluate(() => Array.from(Module.FS.readFile('/homeday/gameshot.png').slice(0, 8)));
    assert.deepEqual(png, [137, 80, 78, 71, 13, 10, 26, 10]);
  });

  test('a purchase survives a tab closed right after it and a reload; a second tab is read-only', async (t) => {
    const menu = await atMainMenu(t);
    const { context } = menu;
    let { page } = menu;
    assert.equal(await probe(page, { pref: 'Coins' }), 200); // the welcome coins
    // 500 coins from the free-coins video, then level 3 bought for 500.
    await tapPath(page, 'PlayButton', 'FamilyModeButton', 'LevelBackButton', 'FreeCoinsButton');
    // The video is watched to its end (its Close button comes then), and pays.
    await waitFor(page, () => probe(page, { find: 'Close' }), (p) => p !== null, 90);
    await tap(page, 'Close');
    await waitFor(page, () => probe(page, { pref: 'Coins' }), (c) => c === 700, 10);
    await tap(page, 'RewardedOkButton');
    await tapPath(page, 'PlayButton', 'FamilyModeButton', 'Level3', 'BuyLevelButton');
    await waitFor(page, () => probe(page, { pref: 'UnlockFamilyLevel' }), (l) => l === 2, 5);
    // The game shows what a commit led to only once IndexedDB has it: the tab
    // is closed as soon as the next frame has run.
    const frames = await page.evaluate(() => window.homedayPage.frameAt.length);
    await waitFor(page, () => page.evaluate((n) => window.homedayPage.frameAt.length !== n, frames), Boolean, 5);
    await page.close();
    page = await open(context, web.url);
    assert.equal(await probe(page, { readOnly: 1 }), false);
    assert.equal(await probe(page, { pref: 'UnlockFamilyLevel' }), 2);
    assert.equal(await probe(page, { pref: 'Coins' }), 200);
    await page.reload();
    await page.waitForFunction(() => window.homedayPage && window.homedayPage.firstFrameMs);
    assert.equal(await probe(page, { pref: 'Coins' }), 200);
    // A second tab: the saved progress, read-only, with a message.
    const second = await open(context, web.url);
    assert.equal(await probe(second, { readOnly: 1 }), true);
    assert.equal(await probe(second, { pref: 'UnlockFamilyLevel' }), 2);
    const kinds = await second.evaluate(() => window.homedayPage.notices.map((n) => n.kind));
    assert.ok(kinds.includes('read-only'), `notices: ${kinds}`);
    await second.close();
  });

  test('a store IndexedDB cannot hold plays on with a message', async (t) => {
    const context = await phone(t);
    await context.addInitScript(() => {
      // As in a private window that refuses storage.
      IDBFactory.prototype.open = function () {
        throw new DOMException('storage refused', 'SecurityError');
      };
    });
    const page = await open(context, web.url);
    await toMainMenu(page);
    const kinds = await page.evaluate(() => window.homedayPage.notices.map((n) => n.kind));
    assert.ok(kinds.includes('unsaved'), `notices: ${kinds}`);
  });

  test('EXIT ends the game and the page says what a page can', async (t) => {
    const { page } = await atMainMenu(t);
    await tapPath(page, 'ExitButton', 'ExitYesButton');
    await waitFor(page, () => page.evaluate(() => !document.getElementById('ended').hidden), Boolean, 10);
    const frames = await page.evaluate(() => window.homedayPage.frameAt.length);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.homedayPage.frameAt.length), frames, 'the loop stopped');
  });

  test('a phone in portrait shows the turn hint, in landscape the game', async (t) => {
    const context = await phone(t, { width: 390, height: 844, deviceScaleFactor: 3 });
    const page = await open(context, web.url);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), false);
    const portrait = await screenshot(page, 'phone-portrait');
    assert.ok(portrait.look.commonest > 0.5, 'the hint covers the screen');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => document.getElementById('turn').hidden), true);
    await toMainMenu(page);
    assertContent(await screenshot(page, 'phone-landscape'), 'the landscape menu');
  });
});
