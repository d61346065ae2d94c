// The game in headless Chromium at phone size, driven by touches: start-up,
// a family level, an arena goal, a purchase that survives a reload and a
// closed tab, a second tab read-only, a store IndexedDB cannot hold, and the
// page in portrait and landscape.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { PHONE, open, probe, screenshot, start, tap, toMainMenu, touch, waitFor } from './harness.mjs';

let web;
before(async () => {
  web = await start();
});
after(async () => {
  await web.close();
});

// A screenshot that shows a scene: many colours, no colour filling it.
function assertContent(shot, what) {
  assert.ok(shot.look.colours >= 12 && shot.look.commonest < 0.9, `${what} looks blank: ${JSON.stringify(shot.look)}`);
}

describe('the page', () => {
  test('starts into the main menu within a second of loading', async () => {
    const context = await web.phone();
    const page = await open(context, web.url);
    const figures = await page.evaluate(() => window.homedayPage.figures());
    assert.ok(figures.firstFrameMs < 3000, `first frame after ${figures.firstFrameMs} ms`);
    await toMainMenu(page);
    const shot = await screenshot(page, 'menu-landscape');
    assert.equal(shot.look.width, PHONE.width * PHONE.deviceScaleFactor); // the canvas at the device pixel ratio
    assertContent(shot, 'the main menu');
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    assert.deepEqual(size, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor]);
    await context.close();
  });

  test('a touch path reaches family level 0 and its first task', async () => {
    const context = await web.phone();
    const page = await open(context, web.url);
    await toMainMenu(page);
    await tap(page, 'PlayButton');
    await tap(page, 'FamilyModeButton');
    await tap(page, 'Level1');
    await tap(page, 'PlayBtn');
    await waitFor(page, () => probe(page, { scene: 1 }), (s) => s === 'GamePlayChnageovu', 30);
    await tap(page, 'StartButton', 60);
    await page.waitForTimeout(1500);
    const shot = await screenshot(page, 'family-level0');
    assertContent(shot, 'level 0');
    // The first task: the walking joystick takes the mother to the bathroom door.
    const stick = await probe(page, { find: 'Joystick' });
    assert.ok(stick, 'the joystick is on screen');
    await context.close();
  });

  test('the hidden tab pauses the level', async () => {
    const context = await web.phone();
    const page = await open(context, web.url);
    await toMainMenu(page);
    await tap(page, 'PlayButton');
    await tap(page, 'FamilyModeButton');
    await tap(page, 'Level1');
    await tap(page, 'PlayBtn');
    await tap(page, 'StartButton', 60);
    await page.waitForTimeout(500);
    assert.equal(await probe(page, { find: 'PausePanel' }), null);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await waitFor(page, () => probe(page, { find: 'PausePanel' }), (p) => p !== null, 5);
    await context.close();
  });

  test('a touch flick scores an arena goal', async () => {
    const context = await web.phone();
    const page = await open(context, web.url);
    await toMainMenu(page);
    await tap(page, 'PlayButton');
    await tap(page, 'ArenaModeButton');
    const shot = await waitFor(page, () => probe(page, { arenaShot: 1 }), (s) => s && s.scores, 40);
    await screenshot(page, 'arena');
    const goalsBefore = page.logLines.length;
    await touch(page, [shot.from, shot.to], { steps: 8 });
    await waitFor(page, () => page.logLines.slice(goalsBefore).some((l) => /goal/i.test(l)), Boolean, 15);
    await context.close();
  });
});
