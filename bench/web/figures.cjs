// The web page's figures, side by side with the desktop game in the same run: the time from
// opening the page to the menu's first frame, a level's frame time in headless chromium, and
// the bot's wall time against the native executable's. Run by bench/web/run.
'use strict';
const { chromium } = require('playwright-core');
const { spawnSync } = require('node:child_process');

const base = process.env.GAME_WEB_URL;
const native = process.env.GAME_NATIVE;
const rounds = Number(process.env.GAME_WEB_ROUNDS || 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function phone(browser, scale = 1) {
  return browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: scale, hasTouch: true, isMobile: true });
}
async function send(page, line) {
  return JSON.parse(await page.evaluate((l) => window.gameDriver(l), line));
}

(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.GAME_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });

  const firstFrames = [];
  for (let i = 0; i < rounds; i++) {
    const context = await phone(browser);
    const page = await context.newPage();
    await page.goto(base + '?seed=3');
    await page.waitForFunction(() => window.game && window.game.firstFrameMs > 0, null, { timeout: 60000 });
    firstFrames.push(await page.evaluate(() => window.game.firstFrameMs));
    await context.close();
  }
  console.log(`first frame after opening the page: median ${median(firstFrames).toFixed(0)} ms of ${firstFrames.map((x) => x.toFixed(0)).join(', ')}`);

  for (const scale of [1, 2]) {
    const context = await phone(browser, scale);
    const page = await context.newPage();
    await page.goto(base + '?seed=3');
    await page.waitForFunction(() => window.game && window.game.ready, null, { timeout: 60000 });
    while ((await send(page, 'scene')).name !== 'Menu') await page.waitForTimeout(200);
    const play = (await send(page, 'buttons')).buttons.find((b) => b.bind === 'Menu_Manager.onPress_PlayMainMenu');
    await page.touchscreen.tap(play.rect[0] + play.rect[2] / 2, play.rect[1] + play.rect[3] / 2);
    while ((await send(page, 'count ThirdPersonCamera active')).count === 0) await page.waitForTimeout(200);
    await page.waitForTimeout(3000);
    const samples = [];
    for (let i = 0; i < 5; i++) {
      await page.waitForTimeout(1100);
      samples.push(await page.evaluate(() => window.game.frameMs));
    }
    const fps = await page.evaluate(
      () => new Promise((done) => {
        let n = 0;
        const t0 = performance.now();
        const tick = () => (performance.now() - t0 < 3000 ? (n++, requestAnimationFrame(tick)) : done(n / 3));
        requestAnimationFrame(tick);
      }));
    console.log(`level at 1280x720 x${scale}: ${median(samples).toFixed(1)} ms of the page's thread per frame, ${fps.toFixed(1)} frames/s shown`);
    await context.close();
  }

  const web = [];
  const nat = [];
  let lines = [];
  for (let i = 0; i < rounds; i++) {
    const context = await phone(browser);
    const page = await context.newPage();
    const out = [];
    page.on('console', (m) => m.type() === 'log' && out.push(m.text()));
    await page.goto(base + '?autoplay=5&headless&seed=3');
    await page.waitForFunction(() => window.game && window.game.autoplayStatus !== undefined, null, { timeout: 600000, polling: 500 });
    web.push(await page.evaluate(() => window.game.autoplaySeconds));
    lines = out;
    await context.close();
    if (native) {
      const t0 = process.hrtime.bigint();
      const r = spawnSync(native, ['--headless', '--autoplay', '5', '--seed', '3'], { encoding: 'utf8' });
      nat.push(Number(process.hrtime.bigint() - t0) / 1e9);
      if (i === 0) console.log('native: ' + r.stdout.trim().split('\n').pop());
    }
  }
  console.log('web:    ' + (lines.filter((l) => l.startsWith('summary')).pop() || '(no summary)'));
  let line = `bot, 5 levels, seed 3: web ${median(web).toFixed(2)} s`;
  if (nat.length) line += `, native ${median(nat).toFixed(2)} s, ratio ${(median(web) / median(nat)).toFixed(2)}`;
  console.log(line + ` (medians of ${rounds})`);
  await browser.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
