// What the browser tests share: the built site served on 127.0.0.1, the
// machine's Chromium driven by playwright-core (no browser download), a
// phone-sized touch context, touches where the game has its buttons, and a
// look at screenshots for content (not pixels).
import { existsSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

export const SITE = process.env.HOMEDAY_SITE || new URL('../../build-web/site', import.meta.url).pathname;
export const SHOTS = process.env.HOMEDAY_SHOTS || new URL('../../build-web/screenshots', import.meta.url).pathname;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) if (existsSync(`${dir}/${name}`)) return `${dir}/${name}`;
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// A landscape phone (a 6.1" screen at 3 device pixels per CSS pixel).
export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3 };

export async function start() {
  const server = await serve(SITE, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // WebGL2 without a GPU; no calls to the outside.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--no-first-run', '--disable-sync'],
  });
  return {
    url,
    browser,
    async phone(size = PHONE) {
      return browser.newContext({
        viewport: { width: size.width, height: size.height },
        deviceScaleFactor: size.deviceScaleFactor,
        isMobile: true,
        hasTouch: true,
      });
    },
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// Opens the game in a new tab of `context` and waits for its first frame.
export async function open(context, url, { log } = {}) {
  const page = await context.newPage();
  page.logLines = [];
  page.on('console', (m) => {
    page.logLines.push(m.text());
    if (log) console.log(m.text());
  });
  page.on('pageerror', (e) => page.logLines.push(`pageerror: ${e.message}`));
  await page.goto(url);
  await page.waitForFunction(() => window.homedayPage && window.homedayPage.firstFrameMs, null, { timeout: 30000 });
  return page;
}

export async function probe(page, question) {
  return page.evaluate((q) => JSON.parse(Module.ccall('homeday_web_probe', 'string', ['string'], [JSON.stringify(q)])), question);
}

// Several questions answered between the same two frames (one task of the
// page, so no frame runs in between): a state to act on, not answers from
// different moments.
export async function probeAll(page, questions) {
  return page.evaluate(
    (qs) => qs.map((q) => JSON.parse(Module.ccall('homeday_web_probe', 'string', ['string'], [JSON.stringify(q)]))),
    questions,
  );
}

export async function waitFor(page, what, test, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await what();
    if (test(value)) return value;
    if (Date.now() > until) throw new Error(`timed out waiting (last value ${JSON.stringify(value)})`);
    await page.waitForTimeout(100);
  }
}

function toCss(page, place) {
  const v = page.viewportSize();
  return { x: place.x * v.width, y: place.y * v.height };
}

let nextTouch = 1;
// Real touch events (DevTools' touch emulation), as a finger makes them.
export async function touch(page, points, { steps = 1, stepMs = 16 } = {}) {
  const cdp = await page.context().newCDPSession(page);
  const id = nextTouch++;
  const at = points.map((p) => toCss(page, p));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at[0], id }] });
  for (let i = 1; i < at.length; ++i) {
    for (let s = 1; s <= steps; ++s) {
      const x = at[i - 1].x + ((at[i].x - at[i - 1].x) * s) / steps;
      const y = at[i - 1].y + ((at[i].y - at[i - 1].y) * s) / steps;
      await page.waitForTimeout(stepMs);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id }] });
    }
  }
  await page.waitForTimeout(stepMs * 3);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The answer to `question` at a moment when no full-screen overlay is in the
// way and the answer passes `test`; both are read between the same two frames,
// so a touch made on the answer lands on what was asked for. An overlay in the
// way (an ad, still counting down or closable) is waited out and closed, as a
// player would; `overlayButton` names one of its own buttons that may be the
// thing asked for (its Close).
export async function whenClear(page, question, test = (answer) => answer !== null, seconds = 20, overlayButton) {
  const found = await waitFor(page, async () => {
    const [overlay, close, answer] = await probeAll(page, [{ overlay: 1 }, { find: 'Close' }, question]);
    if (!overlay || (overlayButton && overlay.buttons.includes(overlayButton))) return test(answer) ? { answer } : null;
    if (close) {
      await touch(page, [close]);
      await page.waitForTimeout(150);
    }
    return null;
  }, (f) => f !== null, seconds);
  return found.answer;
}

// Taps the game's element (UI object or overlay button) by name, once it is
// there and nothing covers it.
export async function tap(page, name, seconds = 20) {
  const place = await whenClear(page, { find: name }, (p) => p !== null, seconds, name);
  await touch(page, [place]);
  await page.waitForTimeout(150);
}

// Plays on for `seconds`, closing the full-screen ads that come up.
export async function closeAds(page, seconds = 3) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await probe(page, { find: 'Close' })) await tap(page, 'Close');
    await page.waitForTimeout(200);
  }
}

// Taps through a menu path: each name is tapped until the next one is on
// screen (a tap can land while a panel is still sliding in or an ad closes).
export async function tapPath(page, ...names) {
  for (let i = 0; i < names.length - 1; ++i) {
    for (let attempt = 0; ; ++attempt) {
      await tap(page, names[i]);
      try {
        await waitFor(page, () => probe(page, { find: names[i + 1] }), (p) => p !== null, 5);
        break;
      } catch (e) {
        if (attempt === 3) throw await stuck(page, `${names[i + 1]} did not come after ${names[i]}`);
      }
    }
  }
  await tap(page, names[names.length - 1]);
}

// The error for a path that stopped, with what the screen showed then: a
// screenshot, the scene, and the game's last log lines.
async function stuck(page, what) {
  const name = `stuck-${what.replace(/[^A-Za-z0-9]+/g, '-')}-${Date.now()}`;
  const shot = await screenshot(page, name).catch((e) => ({ path: `none (${e.message})` }));
  const scene = await probe(page, { scene: 1 }).catch(() => '?');
  const fps = await page
    .evaluate(() => window.homedayPage.frameAt.filter((t) => t > performance.now() - 1000).length)
    .catch(() => '?');
  return new Error(`${what} (scene ${scene}, ${fps} frames in the last second, screenshot ${shot.path})\n${page.logLines.slice(-15).join('\n')}`);
}

export async function screenshot(page, name) {
  const { mkdirSync } = await import('node:fs');
  mkdirSync(SHOTS, { recursive: true });
  const path = `${SHOTS}/${name}.png`;
  const png = await page.screenshot({ path });
  return { path, look: await look(page, png) };
}

// What a screenshot shows, roughly: how many distinct colours (in steps of
// 16 per channel) and the share of the commonest one, and its mean
// brightness. A blank or one-colour screen has few colours and one share
// near 1.
async function look(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bitmap = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const { data } = g.getImageData(0, 0, bitmap.width, bitmap.height);
    const counts = new Map();
    let light = 0;
    for (let i = 0; i < data.length; i += 16) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
      light += data[i] + data[i + 1] + data[i + 2];
    }
    const samples = data.length / 16;
    return {
      width: bitmap.width,
      height: bitmap.height,
      colours: counts.size,
      commonest: Math.max(...counts.values()) / samples,
      brightness: light / (samples * 765),
    };
  }, png.toString('base64'));
}

// The start-up chain as a player meets it: the app-open ad closed, the
// welcome coins taken, the main menu up and nothing over it.
// All of it is read from one moment: the welcome panel comes with the menu's
// first frame, so a menu seen a frame after "no welcome" was seen may have it.
export async function toMainMenu(page) {
  const until = Date.now() + 40000;
  while (Date.now() < until) {
    const [overlay, close, welcome, scene, play] = await probeAll(page, [
      { overlay: 1 }, { find: 'Close' }, { find: 'RewardOkButton' }, { scene: 1 }, { find: 'PlayButton' }]);
    // An ad still counting down to its Close button is waited out.
    if (close) await tap(page, 'Close');
    else if (!overlay && welcome) await tap(page, 'RewardOkButton');
    else if (!overlay && scene === 'MainMenu' && play) return;
    await page.waitForTimeout(200);
  }
  throw await stuck(page, 'the main menu did not come up');
}
