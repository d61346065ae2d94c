// The figures docs/web.md quotes: the first frame of a cold start (a fresh
// browser context, nothing cached) and of a reload, and frames per second
// with the work per frame in the menu, family level 0 and the arena, in the
// machine's headless Chromium (software WebGL). `node web/measure.mjs`
// after tools/web-build.sh; prints one JSON line per figure.
import { closeAds, open, probe, start, tap, tapPath, toMainMenu, waitFor } from './tests/harness.mjs';

const web = await start();
const dpr = Number(process.env.DPR || 3); // device pixels per CSS pixel
const size = { width: 844, height: 390, deviceScaleFactor: dpr };
const steady = async (page, scene) => {
  await page.waitForTimeout(1000);
  const f = await page.evaluate(() => window.homedayPage.figures(3));
  console.log(JSON.stringify({ scene, fps: +f.fps.toFixed(1), workMeanMs: +f.workMeanMs.toFixed(2), workMaxMs: +f.workMaxMs.toFixed(2) }));
};
for (let i = 0; i < 3; ++i) {
  const context = await web.phone(size);
  const page = await open(context, web.url);
  const cold = await page.evaluate(() => window.homedayPage.firstFrameMs);
  await page.reload();
  await page.waitForFunction(() => window.homedayPage && window.homedayPage.firstFrameMs);
  const warm = await page.evaluate(() => window.homedayPage.firstFrameMs);
  console.log(JSON.stringify({ firstFrameColdMs: Math.round(cold), firstFrameReloadMs: Math.round(warm) }));
  await context.close();
}
const context = await web.phone(size);
const page = await open(context, web.url);
await toMainMenu(page);
await page.waitForTimeout(2000);
await steady(page, 'menu');
await tapPath(page, 'PlayButton', 'FamilyModeButton', 'Level1', 'PlayBtn');
await tap(page, 'StartButton', 60);
await waitFor(page, async () => {
  await closeAds(page, 0.5);
  return probe(page, { find: 'Joystick' });
}, (p) => p !== null, 60);
await steady(page, 'family level 0');
await page.goto(web.url);
await page.waitForFunction(() => window.homedayPage && window.homedayPage.firstFrameMs);
await toMainMenu(page);
await tapPath(page, 'PlayButton', 'ArenaModeButton');
await waitFor(page, () => probe(page, { scene: 1 }), (s) => s === 'Game', 30);
await tap(page, 'PlayButton');
await closeAds(page, 3);
await steady(page, 'arena');
await web.close();
