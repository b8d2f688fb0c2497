// What the page holds over a long session and does with large files, in Chromium: the module's
// memory and the JavaScript heap after an hour's worth of frames (216,000) with the trace on and
// off, played as a scenario's steps and as live frames with the command table up; then dropped
// scenarios of the sizes given, each followed by T and /he to show the page plays on. A
// measurement for the closing note and docs/performance.md, not a test.
// usage: node limits.mjs URL [[steps:]MEGABYTES...]  (steps: the file all steps, not a comment)   (QUORVEL_SKIP_HOUR=1: the files only)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, ...sizes] = process.argv.slice(2);
if (!url) {
  console.error('usage: node limits.mjs URL [MEGABYTES...]');
  process.exit(2);
}
const kHour = 216000;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvel-limits-'));
const args = ['--disable-gpu', '--no-first-run', `--user-data-dir=${profile}`, '--js-flags=--expose-gc'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
                                         protocolTimeout: 1800000 });
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const mb = (n) => `${(n / 1048576).toFixed(1)} MB`;

async function open(query) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(url + query);
  await page.evaluate(() => window.quorvel.ready);
  await page.waitForFunction(() => !window.quorvel.playing(), { timeout: 600000 });
  return page;
}
async function memory(page) {
  const cdp = await page.createCDPSession();
  await page.evaluate(() => globalThis.gc?.());
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? 0;
  const { module, traceDropped } = await page.evaluate(() => window.quorvel.memory());
  return `module ${mb(module)}, JS heap ${mb(heap)}, trace dropped ${mb(traceDropped)}`;
}
async function typeHe(page) {
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  for (const key of '/he') {
    await page.keyboard.type(key);
    await sleep(80);
  }
  return page.evaluate(() => window.quorvel.lineText());
}

const demo = JSON.parse(fs.readFileSync(new URL('../../examples/demo.json', import.meta.url), 'utf8'));
for (const trace of process.env.QUORVEL_SKIP_HOUR ? [] : ['on', 'off']) {
  // Steps: the demo's set-up, the line open on "/" (the command table drawn every frame), an hour.
  const page = await open(`?trace=${trace}`);
  console.log(`trace ${trace}, at the start: ${await memory(page)}`);
  const steps = [...demo.steps.slice(0, 2), { set: { inputOpen: true, inputText: '/' } },
                 { advanceMs: 17, repeat: kHour }];
  const begun = Date.now();
  await page.evaluate(async (text) => window.quorvel.start(new TextEncoder().encode(text), 'hour.json'),
                      JSON.stringify({ ...demo, steps }));
  await page.waitForFunction(() => !window.quorvel.playing(), { timeout: 1800000, polling: 1000 });
  console.log(`trace ${trace}, after ${kHour} frames of steps with the table up (${((Date.now() - begun) / 1000).toFixed(0)} s): ${await memory(page)}`);
  // Live: the same hour of frames driven as the page drives them, the line open on "/he".
  console.log(`  and then "${await typeHe(page)}" typed;`);
  const live = Date.now();
  await page.evaluate((count) => window.quorvel.liveFrames(count, 1000 / 60), kHour);
  console.log(`trace ${trace}, after ${kHour} live frames more (${((Date.now() - live) / 1000).toFixed(0)} s): ${await memory(page)}`);
  await page.close();
}

for (const size of sizes) {
  const page = await open('');
  const begun = Date.now();
  const steps = size.startsWith('steps:');
  const shown = await page.evaluate(async (megabytes, steps) => {
    // A long comment, in megabyte pieces: past what one string may hold.
    const piece = 'x'.repeat(1048576);
    const parts = ['{"comment": "', ...Array(Math.round(megabytes)).fill(piece), '", "steps": [{"advanceMs": 16}]}'];
    if (steps) {  // as many steps as fit: their records, not their text, fill the memory
      const step = '{"advanceMs": 16},'.repeat(58254);
      parts.splice(0, parts.length, '{"steps": [', ...Array(Math.round(megabytes)).fill(step), '{"advanceMs": 16}]}');
    }
    if (megabytes < 1) parts.splice(1, 1, 'x'.repeat(megabytes * 1048576));
    else if (!Number.isInteger(megabytes)) parts.splice(1, 1, 'x'.repeat((megabytes % 1) * 1048576), piece);
    const data = new DataTransfer();
    data.items.add(new File(parts, `big-${megabytes}mb.json`));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    const until = performance.now() + 120000;
    while (performance.now() < until && !/big-/.test(document.getElementById('running').textContent + window.quorvel.notes().join('\n'))) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return { running: document.getElementById('running').textContent, notes: window.quorvel.notes() };
  }, Number(size.replace('steps:', '')), steps);
  console.log(`a dropped ${size.replace('steps:', '')} MB scenario${steps ? ' of steps' : ''} (${((Date.now() - begun) / 1000).toFixed(1)} s): "${shown.running}" ${JSON.stringify(shown.notes)}; ${await memory(page)}`);
  await page.evaluate(() => { const s = document.getElementById('scenario'); s.value = ''; s.dispatchEvent(new Event('change')); });
  await sleep(500);
  console.log(`  then the starting view, T and /he: "${await typeHe(page)}"`);
  await page.close();
}
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
