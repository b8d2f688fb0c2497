// The web page in headless Chromium: the built-in demo's trace, then a player's input (T, "/he",
// the pointer onto a row, a right click), each trace against the native simulator's for the
// same frames (the page records them as a scenario, which quorvel-sim replays), and a screenshot
// whose pixels show the panel's background, accent bar and lit row where the trace drew them.
// usage: node page_test.mjs SITE QUORVEL_SIM OUT_DIR [--bench SCENARIO]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const [site, quorvelSim, outDir, benchFlag, benchScenario] = process.argv.slice(2);
if (!site || !quorvelSim || !outDir) {
  console.error('usage: node page_test.mjs SITE QUORVEL_SIM OUT_DIR [--bench SCENARIO]');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// The page's files from a local server on a free port.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json' };
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.resolve(site, '.' + (name.endsWith('/') ? name + 'index.html' : name));
  if (!file.startsWith(path.resolve(site)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its executable)');
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvel-web-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
              '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
              `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                         defaultViewport: { width: 1400, height: 900 } });

// The trace's lines as a list; the game window's message lines are the page's input, which the
// scenario carries as its steps' messages and quorvel-sim does not trace.
const lines = (text) => text.split('\n').filter((line) => line !== '');
const withoutMessages = (list) => list.filter((line) => !line.includes('"call":"WindowMessage"'));

// quorvel-sim's trace of the scenario the page recorded.
function nativeTrace(scenarioText, name) {
  const scenarioFile = path.join(outDir, `${name}.json`);
  const traceFile = path.join(outDir, `${name}.native.jsonl`);
  fs.writeFileSync(scenarioFile, scenarioText);
  // Its note on the captures it does not write is no fault.
  execFileSync(quorvelSim, [scenarioFile, '--trace', traceFile], { stdio: ['ignore', 'ignore', 'pipe'] });
  return lines(fs.readFileSync(traceFile, 'utf8'));
}

function compare(pageLines, native, name, label) {
  fs.writeFileSync(path.join(outDir, `${name}.page.jsonl`), pageLines.join('\n') + '\n');
  const page = withoutMessages(pageLines);
  let first = 0;
  while (first < page.length && first < native.length && page[first] === native[first]) ++first;
  const same = page.length === native.length && first === page.length;
  check(same, `${label}: the page's trace (${page.length} lines, ${pageLines.length - page.length} ` +
              `window messages) equals quorvel-sim's replay (${native.length} lines)` +
              (same ? '' : `; first difference at line ${first + 1}:\n  page:   ${page[first]}\n  native: ${native[first]}`));
  return same;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function openPage(query = '') {
  const page = await browser.newPage();
  page.on('pageerror', (error) => check(false, `page error: ${error.message}`));
  const loaded = Date.now();
  await page.goto(url + query);
  await page.evaluate(() => window.quorvel.ready);
  await page.waitForFunction(() => window.quorvel.firstFrameMs !== null);
  return { page, loadMs: Date.now() - loaded };
}
const frameOf = (line) => JSON.parse(line).frame;
async function canvas(page, name) {
  await (await page.$('#screen')).screenshot({ path: path.join(outDir, name) });
}

// --- The built-in demo: its steps, then a few live frames.
{
  const { page } = await openPage();
  const firstFrameMs = await page.evaluate(() => window.quorvel.firstFrameMs);
  check(firstFrameMs < 1000, `the demo's first frame drawn ${firstFrameMs.toFixed(0)} ms after the page began loading`);
  await sleep(300);
  await page.evaluate(() => window.quorvel.stop());
  const pageLines = lines(await page.evaluate(() => window.quorvel.trace()));
  const demoSteps = JSON.parse(fs.readFileSync(path.join(site, 'examples/demo.json'), 'utf8')).steps.length;
  const builtIn = path.join(outDir, 'demo.native.jsonl');
  // Without a scenario quorvel-sim writes the demo's pictures into the working directory.
  execFileSync(path.resolve(quorvelSim), ['--trace', path.resolve(builtIn)],
               { cwd: outDir, stdio: ['ignore', 'ignore', 'inherit'] });
  const demoNative = lines(fs.readFileSync(builtIn, 'utf8'));
  const demoPage = pageLines.filter((line) => frameOf(line) <= demoSteps);
  check(demoPage.join('\n') === demoNative.join('\n'),
        `demo: the page's trace of the demo's ${demoSteps} steps (${demoPage.length} lines) equals ` +
        `quorvel-sim's built-in demo (${demoNative.length} lines)`);
  const demoReplay = nativeTrace(await page.evaluate(() => window.quorvel.recorded()), 'demo-live');
  compare(pageLines, demoReplay, 'demo-live', 'the demo, then live frames');
  await page.close();
}

// --- A player's input on the demo's host, its catalogue ready: the demo's first steps only.
{
  const demo = JSON.parse(fs.readFileSync(path.join(site, 'examples/demo.json'), 'utf8'));
  const hover = demo.steps.find((step) => step.capture === '04-hover-speedo').set.cursor;
  demo.steps = demo.steps.slice(0, 2);
  fs.mkdirSync(path.join(site, 'tests'), { recursive: true });
  fs.writeFileSync(path.join(site, 'tests/typing.json'), JSON.stringify(demo, null, 1));
  const { page } = await openPage('?scenario=tests/typing.json');
  check(await page.evaluate(() => window.quorvel.error()) === '', 'the typing scenario starts');
  const canvas = await page.$('#screen');
  const box = await canvas.boundingBox();
  const frameGap = () => sleep(80);
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await frameGap();
  for (const key of '/he') {
    await page.keyboard.type(key);
    await frameGap();
  }
  await sleep(200);
  const tableShot = path.join(outDir, 'command-table.png');
  await canvas.screenshot({ path: tableShot });
  await page.screenshot({ path: path.join(outDir, 'page.png') });
  // Onto the CLEO row "speedo", where the demo's pointer lights it.
  const row = { x: hover[0], y: hover[1] };
  await page.mouse.move(box.x + 610, box.y + 440);
  await frameGap();
  await page.mouse.move(box.x + row.x, box.y + row.y, { steps: 8 });
  await sleep(200);
  await page.evaluate(() => window.quorvel.hold(true));
  await sleep(100);
  const litShot = path.join(outDir, 'lit-row.png');
  await canvas.screenshot({ path: litShot });
  const held = lines(await page.evaluate(() => window.quorvel.trace()));
  await page.evaluate(() => window.quorvel.hold(false));
  await page.mouse.click(box.x + row.x, box.y + row.y, { button: 'right' });
  await sleep(300);
  const lineText = await page.evaluate(() => window.quorvel.lineText());
  check(lineText === '/speedo', `the right click wrote "${lineText}" into the line`);
  // Enter sends it; Up recalls it: the recall history, its newest line first.
  await page.keyboard.press('Enter');
  await frameGap();
  await page.keyboard.press('KeyT');
  await sleep(200);
  await canvas.screenshot({ path: path.join(outDir, 'recall-history.png') });
  await page.keyboard.press('ArrowUp');
  await sleep(200);
  await canvas.screenshot({ path: path.join(outDir, 'recalled-line.png') });
  const recalled = await page.evaluate(() => window.quorvel.lineText());
  check(recalled === '/speedo', `Up recalled "${recalled}", the line sent last`);
  await page.evaluate(() => window.quorvel.stop());
  const pageLines = lines(await page.evaluate(() => window.quorvel.trace()));
  const typingReplay = nativeTrace(await page.evaluate(() => window.quorvel.recorded()), 'typing-live');
  compare(pageLines, typingReplay, 'typing-live',
          'T, /he, the pointer onto a row, a right click, Enter, T, Up');

  // The screenshot of the held frame against what that frame's trace drew.
  const lastFrame = frameOf(held[held.length - 1]);
  const drawn = held.map((line) => JSON.parse(line)).filter((call) => call.frame === lastFrame);
  const panel = drawn.find((call) => call.call === 'DrawBorderedBox');
  const accent = drawn.find((call) => call.call === 'DrawBox' && call.color === 'FFA0661D');
  const lit = drawn.find((call) => call.call === 'DrawBox' && call.color !== 'FFA0661D' &&
                                   !call.color.startsWith('00') && call.x <= row.x &&
                                   row.x < call.x + call.w && call.y <= row.y && row.y < call.y + call.h);
  check(panel && accent && lit, `the held frame ${lastFrame} drew the panel, its accent bar and a lit row`);
  if (panel && accent && lit) {
    const shot = readPng(litShot);
    const rgb = (argb) => [2, 4, 6].map((i) => parseInt(argb.slice(i, i + 2), 16));
    const over = (argb, under) => {
      const alpha = parseInt(argb.slice(0, 2), 16) / 255;
      return rgb(argb).map((c, i) => Math.round(c * alpha + under[i] * (1 - alpha)));
    };
    const near = (a, b) => a.every((c, i) => Math.abs(c - b[i]) <= 2);
    const panelRgb = rgb(panel.fill);
    // Points inside each box and clear of its text: the bottom right corner, one pixel in.
    const probes = [
      ['panel background', panel.x + panel.w - 3, panel.y + panel.h - 3, panelRgb],
      ['accent bar', accent.x + 2, accent.y + 1, rgb(accent.color)],
      ['lit row', lit.x + lit.w - 2, lit.y + lit.h - 2, over(lit.color, panelRgb)],
    ];
    for (const [what, x, y, want] of probes) {
      const got = shot.at(x, y);
      check(near(got, want), `screenshot: the ${what} at (${x}, ${y}) is ${got} (the trace's colour: ${want})`);
    }
  }
  await page.close();
}

// --- Errors as quorvel-sim says them, and settings applied by restarting the plugin.
{
  const { page } = await openPage();
  const bad = '{"steps": [{"advanceMs": -1}]}';
  const badFile = path.join(outDir, 'bad.json');
  fs.writeFileSync(badFile, bad);
  let cli = '';
  try {
    execFileSync(quorvelSim, [badFile], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (error) {
    cli = error.stderr.toString().trim();
  }
  const shown = await page.evaluate((text, name) => {
    window.quorvel.start(text, name);
    return window.quorvel.error();
  }, bad, badFile);
  check(cli !== '' && shown === cli, `a bad scenario: the page says "${shown}", as quorvel-sim does`);
  await page.evaluate(() => window.quorvel.start(null, null));
  const before = await page.evaluate(() => window.quorvel.console());
  await page.evaluate(() => {
    document.getElementById('ini').value = '[overlay]\nrecallPanel = maybe\n';
    document.getElementById('apply').click();
  });
  await sleep(200);  // the plugin starts on its first frame
  const after = await page.evaluate(() => window.quorvel.console());
  const added = after.slice(before.length).split('\n').filter((line) => line !== '');
  check(added.length >= 2 && added.some((line) => line.includes('recallPanel')),
        `a bad setting applied: the restarted plugin greets again and names it (${JSON.stringify(added)})`);
  check(await page.evaluate(() => window.quorvel.error()) === '', 'the restart itself raised no error');
  await page.close();
}

// --- The settings form: a look changed and applied shows at once, in the font asked for.
{
  const { page } = await openPage('?scenario=tests/typing.json');
  await page.evaluate(() => {
    const set = (key, value) => {
      const input = document.getElementById('setting-' + key);
      input.value = value;
      input.dispatchEvent(new Event('input'));
    };
    set('fontSize', '10');
    set('accent', 'FF3080C0');
    document.getElementById('apply').click();
  });
  const ini = await page.evaluate(() => document.getElementById('ini').value);
  check(ini === '[overlay]\nfontSize = 10\naccent = FF3080C0\n', `the form wrote quorvel.ini: ${JSON.stringify(ini)}`);
  await sleep(2300);  // a plugin started anew prepares its catalogue two seconds on
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  await page.keyboard.type('/');
  await sleep(300);
  const calls = lines(await page.evaluate(() => window.quorvel.trace())).map((line) => JSON.parse(line));
  const restartedAt = calls.filter((call) => call.call === 'initPlugin').pop().frame;
  const after = calls.filter((call) => call.frame >= restartedAt);
  const font = after.find((call) => call.call === 'CreateNewFont');
  check(font && font.name === 'Small Fonts' && font.size === 10,
        `the restarted plugin asked for ${font ? `${font.name} at ${font.size}` : 'no font'}`);
  check(after.some((call) => call.call === 'DrawBox' && call.color === 'FF3080C0'),
        'the command table\'s title bar in the new accent');
  const notes = await page.evaluate(() => window.quorvel.error());
  check(notes === '', `no error after the restart (${notes})`);
  await canvas(page, 'settings-applied.png');
  await page.close();
}

// --- Frame figures with a large scenario (bench/sim_scenario.py), with the trace and without.
async function bench(trace) {
  const { page } = await openPage(`?scenario=tests/bench.json&trace=${trace}`);
  await sleep(2000);
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const begun = performance.now();
    const tick = () => {
      if (++frames === 300) resolve(frames * 1000 / (performance.now() - begun));
      else requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }));
  const work = await page.evaluate(() => window.quorvel.frameWork(300));
  console.log(`bench (2,000 rows, trace ${trace}): ${rate.toFixed(1)} frames per second over 300 ` +
              `frames; frame work mean ${work.frame.toFixed(2)} ms: plugin ${work.plugin.toFixed(2)} ms, ` +
              `painter ${work.paint.toFixed(2)} ms, the rest (picture onto the canvas) ` +
              `${(work.frame - work.plugin - work.paint).toFixed(2)} ms`);
  await page.close();
}
if (benchFlag === '--bench') {
  fs.copyFileSync(benchScenario, path.join(site, 'tests', 'bench.json'));
  await bench('on');
  await bench('off');
}

await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
console.log(failures === 0 ? 'web page: all checks passed' : `web page: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);

// An 8-bit RGB or RGBA PNG's pixels (what Chromium's screenshots are).
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error(`${file}: not an 8-bit RGB(A) PNG`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const byte = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = byte;
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, at: (x, y) => [0, 1, 2].map((c) => pixels[y * stride + x * channels + c]) };
}
