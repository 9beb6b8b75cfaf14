// The web page in a real browser, as a phone would open it: touch, a landscape screen, its
// pixel ratio. Run by scripts/web-test.sh (which builds the page, serves it and sets
// GAME_WEB_URL and GAME_CHROMIUM), under node's test runner.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const base = process.env.GAME_WEB_URL || 'http://127.0.0.1:8080/';
const shots = process.env.GAME_WEB_SHOTS || '';
let browser;

before(async () => {
  browser = await chromium.launch({
    executablePath: process.env.GAME_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
});
after(async () => {
  if (browser) await browser.close();
});

// A phone held in landscape: touch only, a screen of `width` x `height` points.
async function phone(width, height, scale) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
}

// Opens the page and waits until the game answers; `problems` collects every console error
// and uncaught exception from then on.
async function open(context, query = '') {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(m.text());
  });
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(base + query);
  await page.waitForFunction(() => window.game && window.game.ready, null, { timeout: 60000 });
  return { page, problems };
}

async function send(page, line) {
  const text = await page.evaluate((l) => window.gameDriver(l), line);
  return JSON.parse(text);
}

// Polls a read-only command while the game runs by itself.
async function until(page, line, holds, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await send(page, line);
    if (holds(last)) return last;
    await page.waitForTimeout(200);
  }
  assert.fail(`${what}: still ${JSON.stringify(last)} after ${seconds} s`);
}

// Canvas reference points to page points. The canvas fills the page: 720 high and as wide as
// the page's aspect makes it (as the game sizes it).
async function toPage(page, x, y) {
  const size = await page.evaluate(() => [window.innerWidth, window.innerHeight]);
  const scale = size[1] / 720;
  return [x * scale, y * scale];
}

// Fingers on the glass through the browser's own touch input: `frames` is a list of lists
// of [x, y] points in page coordinates, one list per moment, one point per finger.
async function touch(page, frames, gapMs = 50) {
  const cdp = await page.context().newCDPSession(page);
  const points = (f) => f.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(frames[0]) });
  for (const f of frames.slice(1)) {
    await page.waitForTimeout(gapMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(f) });
  }
  await page.waitForTimeout(gapMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

function angleGap(a, b) {
  const d = Math.abs(a - b) % 360;
  return Math.min(d, 360 - d);
}

for (const [width, height, scale] of [
  [1600, 720, 1],
  [1280, 720, 2],
]) {
  test(`${width}x${height} at ${scale}x: menu, a tap on Play (full screen), one thumb moving and one turning, then portrait`, async () => {
    const context = await phone(width, height, scale);
    const { page, problems } = await open(context);
    await until(page, 'scene', (a) => a.name === 'Menu', 60, 'the menu');
    await page.waitForFunction(() => window.game.firstFrameMs > 0);

    // The canvas fills the page at the screen's pixel ratio.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    assert.deepEqual(canvas, { w: width * scale, h: height * scale, cssW: width, cssH: height });
    assert.equal(await page.isVisible('#turn'), false, 'no request to turn a phone held in landscape');

    const refused = await send(page, 'step 1');
    assert.equal(refused.ok, false, 'a game that runs by itself is not stepped from outside');
    assert.match(refused.error, /\?driver/);

    const buttons = (await send(page, 'buttons')).buttons;
    const play = buttons.find((b) => b.bind === 'Menu_Manager.onPress_PlayMainMenu');
    assert.ok(play, 'the menu offers Play: ' + JSON.stringify(buttons));
    assert.ok(Array.isArray(play.rect), 'the driver gives the Play button its rect');
    const [x, y] = await toPage(page, play.rect[0] + play.rect[2] / 2, play.rect[1] + play.rect[3] / 2);
    await page.touchscreen.tap(x, y);
    await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: 5000 });
    const level = await until(page, 'scene', (a) => a.name !== 'Menu' && !a.loading, 60, 'a level after Play');
    assert.notEqual(level.name, 'Menu');
    await until(page, 'count ThirdPersonCamera active', (a) => a.count > 0, 30, "the level's camera");

    // One finger holds the stick on the left while another drags on the right.
    const yaw0 = (await send(page, 'get ThirdPersonCamera.yaw')).value;
    const pos0 = (await send(page, 'player pos')).position;
    const [sx, sy] = [width * 0.15, height * 0.7];
    const moves = [];
    for (let i = 0; i <= 20; i++) moves.push([[sx, sy - Math.min(i, 5) * 12], [width * 0.6 + i * 12, height * 0.45]]);
    await touch(page, moves);
    const yaw1 = (await send(page, 'get ThirdPersonCamera.yaw')).value;
    assert.ok(angleGap(yaw0, yaw1) > 5, `the camera turned: yaw ${yaw0} -> ${yaw1}`);
    const pos1 = (await send(page, 'player pos')).position;
    const walked = Math.hypot(pos1[0] - pos0[0], pos1[2] - pos0[2]);
    assert.ok(walked > 0.3, `the stick moved the player at the same time (${walked.toFixed(2)} m)`);

    // Turned to portrait: the canvas follows, and the page asks for landscape.
    await page.setViewportSize({ width: height, height: width });
    await page.waitForFunction(
      ([w, h]) => document.getElementById('canvas').width === w && document.getElementById('canvas').height === h,
      [height * scale, width * scale], { timeout: 10000 });
    assert.equal(await page.isVisible('#turn'), true, 'a phone held upright is asked to turn');
    assert.deepEqual(problems, []);
    await context.close();
  });
}

test('a level won through the driver is kept after a reload, and its picture is a real one', async () => {
  const context = await phone(1280, 720, 1);
  let { page, problems } = await open(context, '?driver&seed=3');
  assert.equal((await send(page, 'scene')).name, 'Startup', 'time stands still until a command steps it');
  assert.equal((await send(page, 'scene')).name, 'Startup');
  assert.equal((await send(page, 'step 3')).scene, 'Menu');
  assert.equal((await send(page, 'prefs set int selectedLevel 0')).ok, true);
  assert.equal((await send(page, 'load Game')).scene, 'Game');
  const walk = await send(page, 'player goto MissionStart 40');
  assert.equal(walk.reached, true, JSON.stringify(walk));

  // The picture the game itself takes of the level: a real frame, not one flat colour.
  const shot = await send(page, 'screenshot /tmp/level.png');
  assert.equal(shot.ok, true, JSON.stringify(shot));
  const png = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/tmp/level.png'))));
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  assert.ok(png.length > 20000, `a level's picture has detail (${png.length} bytes)`);
  if (shots) fs.writeFileSync(path.join(shots, 'level.png'), png);
  const seen = await page.screenshot();
  assert.ok(seen.length > 20000, `the page shows the level (${seen.length} bytes)`);
  if (shots) fs.writeFileSync(path.join(shots, 'level-page.png'), seen);

  let won = false;
  for (let i = 0; i < 240 && !won; i++) {
    await send(page, 'player aim enemy');
    await send(page, 'step 0.25');
    won = (await send(page, 'get NPCSpawner.completed')).value === true;
  }
  assert.ok(won, 'kills: ' + JSON.stringify(await send(page, 'get NPCSpawner.killedEnemies')));
  await send(page, 'step 6');
  assert.equal((await send(page, 'prefs get int levelPlayed')).value, 1);
  // Past the reward panels, as a player who takes no ad's offer.
  let score = 0;
  for (let i = 0; i < 20 && score === 0; i++) {
    const binds = (await send(page, 'buttons')).buttons.map((b) => b.bind);
    const next = ['RewardProgress.OnPress_NoThanks', 'MoveObject.StopSliderFn', 'UI_Manager.Handler_NoThanks'].find(
      (b) => binds.includes(b));
    if (next) await send(page, 'click ' + next);
    await send(page, 'step 1');
    score = (await send(page, 'prefs get int score')).value;
  }
  assert.ok(score > 0, `the level paid a score (${score})`);
  await page.waitForFunction(() => window.Module.gameStorage.idle(), null, { timeout: 10000 });
  assert.deepEqual(problems, []);

  // A reload is a new launch on the same profile.
  await page.close();
  ({ page, problems } = await open(context, '?driver&seed=4'));
  assert.equal((await send(page, 'prefs get int levelPlayed')).value, 1);
  assert.equal((await send(page, 'prefs get int score')).value, score);
  assert.deepEqual(problems, []);
  await context.close();
});

test('the bot plays headless from the address, and the same seed plays the same game', async () => {
  const runs = [];
  for (let i = 0; i < 2; i++) {
    const context = await phone(1280, 720, 1);
    const page = await context.newPage();
    const lines = [];
    const problems = [];
    page.on('console', (m) => (m.type() === 'log' ? lines.push(m.text()) : m.type() === 'error' && problems.push(m.text())));
    page.on('pageerror', (e) => problems.push(String(e)));
    await page.goto(base + '?autoplay=2&headless&seed=3');
    await page.waitForFunction(() => window.game && window.game.autoplayStatus !== undefined, null, { timeout: 300000 });
    assert.equal(await page.evaluate(() => window.game.autoplayStatus), 0, lines.join('\n'));
    assert.deepEqual(problems, []);
    // Memory is the heap's size, which may grow at another moment; the play itself may not differ.
    runs.push(lines.filter((l) => /^(level|summary)/.test(l)).map((l) => l.replace(/ (rss|peak)_mb=\S+/g, '')));
    await context.close();
  }
  assert.equal(runs[0].length, 3, runs[0].join('\n'));
  assert.match(runs[0][2], /^summary levels=2 won=2 /);
  assert.deepEqual(runs[1], runs[0]);
});
