// The web page in a real browser (Chromium through CDP, Firefox through WebDriver BiDi), as a
// player meets it: the first view ready for T and /he, the demo played and closed, notes beside
// the picture, the settings form, its download, share link and a dropped quorvel.ini, the zoom,
// the layout at a phone's and a laptop's width, scenarios of any size and length, and the same
// scenario bytes accepted and refused as quorvel-sim does. Every trace of a live run is checked
// against quorvel-sim's replay of the scenario the page recorded; screenshots' pixels are
// checked where the trace drew.
// usage: node page_test.mjs SITE QUORVEL_SIM OUT_DIR [--browser chrome|firefox] [--bench SCENARIO]
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const argv = process.argv.slice(2);
const option = (name) => {
  const at = argv.indexOf(name);
  return at < 0 ? undefined : argv.splice(at, 2)[1];
};
const browserName = option('--browser') ?? 'chrome';
const benchScenario = option('--bench');
const [site, quorvelSim, outRoot] = argv;
if (!site || !quorvelSim || !outRoot || !['chrome', 'firefox'].includes(browserName)) {
  console.error('usage: node page_test.mjs SITE QUORVEL_SIM OUT_DIR [--browser chrome|firefox] [--bench SCENARIO]');
  process.exit(2);
}
const outDir = path.join(outRoot, browserName);
fs.mkdirSync(outDir, { recursive: true });
const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
let failures = 0, passes = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} [${browserName}] ${what}`);
  if (ok) passes += 1; else failures += 1;
  return ok;
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The scenarios the page fetches, in the site before the server lists it.
const demo = JSON.parse(fs.readFileSync(path.join(site, 'examples/demo.json'), 'utf8'));
const hover = demo.steps.find((step) => step.capture === '04-hover-speedo').set.cursor;
fs.mkdirSync(path.join(site, 'tests'), { recursive: true });
fs.writeFileSync(path.join(site, 'tests/typing.json'), JSON.stringify({ ...demo, steps: demo.steps.slice(0, 2) }, null, 1));
if (benchScenario) fs.copyFileSync(benchScenario, path.join(site, 'tests/bench.json'));

// A port outside 1 to 65535 is refused before anything is served.
for (const port of ['99999', '0', '65536', '-1']) {
  let status = 0, said = '';
  try {
    execFileSync(path.join(root, 'scripts/web.sh'), ['--serve-only', '--port', port], { stdio: ['ignore', 'pipe', 'pipe'], timeout: 10000 });
  } catch (error) {
    status = error.status;
    said = error.stderr.toString().split('\n')[0];
  }
  check(status === 2 && /--port/.test(said), `web.sh --port ${port}: refused (${status}: ${said})`);
}

// The page served as scripts/web.sh serves it.
const server = spawn(path.join(root, 'scripts/web.sh'), ['--serve-only'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  let said = '';
  server.stdout.on('data', (chunk) => {
    said += chunk;
    const found = /on (http:\/\/\S+\/)/.exec(said);
    if (found) resolve(found[1]);
  });
  server.on('exit', (code) => reject(new Error(`web.sh --serve-only ended (${code}): ${said}`)));
});
// The server goes with the test, however the test ends.
process.on('exit', () => server.kill());
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));

function executable(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`none of ${names.join(', ')} on PATH (set ${variable} to its executable)`);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvel-web-'));
let browser;
if (browserName === 'chrome') {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
                `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  browser = await puppeteer.launch({ executablePath: executable(['chromium', 'chromium-browser'], 'CHROMIUM'),
                                     headless: true, args, defaultViewport: null });
} else {
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: executable(['firefox-esr', 'firefox'], 'FIREFOX'),
                                     headless: true, userDataDir: profile, defaultViewport: null });
}
console.log(`[${browserName}] ${await browser.version()}, the page on ${url}`);

// The trace's lines; the game window's message lines are the page's input, which the scenario
// carries as its steps' messages and quorvel-sim does not trace.
const lines = (text) => text.split('\n').filter((line) => line !== '');
const withoutMessages = (list) => list.filter((line) => !line.includes('"call":"WindowMessage"'));
const frameOf = (line) => JSON.parse(line).frame;

// quorvel-sim's trace of a scenario, with its other arguments.
function nativeTrace(scenarioText, name, extra = []) {
  const scenarioFile = path.join(outDir, `${name}.json`);
  const traceFile = path.join(outDir, `${name}.native.jsonl`);
  fs.writeFileSync(scenarioFile, scenarioText);
  execFileSync(quorvelSim, [scenarioFile, '--trace', traceFile, ...extra], { stdio: ['ignore', 'ignore', 'pipe'] });
  return lines(fs.readFileSync(traceFile, 'utf8'));
}
function compare(pageLines, native, name, label) {
  fs.writeFileSync(path.join(outDir, `${name}.page.jsonl`), pageLines.join('\n') + '\n');
  const page = withoutMessages(pageLines);
  let first = 0;
  while (first < page.length && first < native.length && page[first] === native[first]) ++first;
  const same = page.length > 0 && page.length === native.length && first === page.length;
  return check(same, `${label}: the page's trace (${page.length} lines, ${pageLines.length - page.length} ` +
               `window messages) equals quorvel-sim's replay (${native.length} lines)` +
               (same ? '' : `; first difference at line ${first + 1}:\n  page:   ${page[first]}\n  native: ${native[first]}`));
}

const laptop = { width: 1366, height: 768 };
const phone = { width: 390, height: 844 };
async function openPage(query = '', viewport = laptop) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('pageerror', (error) => check(false, `page error: ${error.message}`));
  await page.goto(url + query);
  await page.evaluate(() => window.quorvel.ready);
  await page.waitForFunction(() => window.quorvel.firstFrameMs !== null && !window.quorvel.playing());
  return page;
}
const shot = async (page, name) => {
  const file = path.join(outDir, name);
  await (await page.$('#screen')).screenshot({ path: file });
  return readPng(file);
};
const traceOf = async (page) => lines(await page.evaluate(() => window.quorvel.trace()));
const calls = (list) => list.map((line) => JSON.parse(line));
const rgb = (argb) => [2, 4, 6].map((i) => parseInt(argb.slice(i, i + 2), 16));
const near = (a, b, by = 2) => a.every((c, i) => Math.abs(c - b[i]) <= by);
// The rectangles of the elements that reach outside the viewport.
const outside = (page) => page.evaluate(() => {
  const out = [];
  for (const element of document.querySelectorAll('body *')) {
    const box = element.getBoundingClientRect();
    if (box.width === 0 || element.closest('#frame > canvas, details:not([open]) > :not(summary)')) continue;
    if (box.right > innerWidth + 0.5 || box.left < -0.5) out.push(`${element.tagName}#${element.id}.${element.className} ${box.left}..${box.right}`);
  }
  if (document.documentElement.scrollWidth > innerWidth) out.push(`the page is ${document.documentElement.scrollWidth} px wide`);
  return out;
});
const inView = (page, selector) => page.evaluate((selector) => {
  const box = document.querySelector(selector)?.getBoundingClientRect();
  return !!box && box.height > 0 && box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth;
}, selector);
const typeSlowly = async (page, text) => {
  for (const key of text) {
    await page.keyboard.type(key);
    await sleep(80);
  }
};
const setField = (page, key, value) => page.evaluate((key, value) => {
  const input = document.getElementById('setting-' + key);
  input.value = value;
  input.dispatchEvent(new Event('input'));
}, key, value);
// A file dropped onto the page, as a browser hands it over.
const drop = (page, name, text) => page.evaluate((name, text) => {
  const data = new DataTransfer();
  data.items.add(new File([text], name));
  document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
}, name, text);
const pictures = path.join(root, 'docs/pictures/web');
const keepPicture = (from, name) => {
  if (browserName === 'chrome' && process.env.QUORVEL_WEB_PICTURES) {
    fs.mkdirSync(pictures, { recursive: true });
    fs.copyFileSync(from, path.join(pictures, name));
  }
};

// --- The first view: the line shut, the hint true; T and /he give the command table.
for (const viewport of [laptop, phone]) {
  const page = await openPage('?trace=on', viewport);
  const size = `${viewport.width}x${viewport.height}`;
  const first = path.join(outDir, `first-view-${size}.png`);
  await page.screenshot({ path: first });
  keepPicture(first, viewport === laptop ? 'first-view.png' : 'phone-width.png');
  check(await page.evaluate(() => window.quorvel.lineText()) === '', `${size}: the first view's chat line is shut and empty`);
  check((await page.evaluate(() => document.getElementById('hint').textContent)).includes('press T and type /he'),
        `${size}: the first view says what to press`);
  const over = await outside(page);
  check(over.length === 0, `${size}: nothing reaches outside the viewport (${over.slice(0, 3).join('; ')})`);
  check(await inView(page, '#screen'), `${size}: the picture is in view`);
  const closed = await shot(page, `first-view-canvas-${size}.png`);
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(120);
  await typeSlowly(page, '/he');
  await sleep(250);
  const lineText = await page.evaluate(() => window.quorvel.lineText());
  check(lineText === '/he', `${size}: T then /he typed "${lineText}"`);
  await page.evaluate(() => window.quorvel.hold(true));
  await sleep(100);
  const typedFile = path.join(outDir, `typed-he-${size}.png`);
  const typed = await shot(page, `typed-he-canvas-${size}.png`);
  await page.screenshot({ path: typedFile });
  if (viewport === laptop) keepPicture(typedFile, 'typed-he.png');
  const held = calls(await traceOf(page));
  const last = held[held.length - 1].frame;
  const title = held.find((c) => c.frame === last && c.call === 'DrawBox' && c.color === 'FFA0661D');
  check(title !== undefined, `${size}: the frame after /he drew the command table's title bar`);
  if (title) {
    // The canvas may be shown smaller: its screenshot is at the shown size.
    const scale = typed.width / (await page.evaluate(() => document.getElementById('screen').width));
    const [x, y] = [Math.floor((title.x + 2) * scale), Math.floor((title.y + 1) * scale)];
    check(near(typed.at(x, y), rgb(title.color), 12) && !near(closed.at(x, y), rgb(title.color), 40),
          `${size}: the title bar's colour at (${x}, ${y}) after /he (${typed.at(x, y)}), not before (${closed.at(x, y)})`);
  }
  await page.close();
}

// --- The demo: played from its button, at its pace, and ended by closing the line; its steps'
// trace is quorvel-sim's built-in demo's.
{
  const page = await openPage('?trace=on');
  await page.click('#demo');
  await sleep(300);
  check(await page.evaluate(() => window.quorvel.playing()), 'the demo button plays the demo');
  check(!await page.evaluate(() => document.getElementById('stop').hidden), 'a Stop button is shown while it plays');
  await page.waitForFunction(() => !window.quorvel.playing(), { timeout: 20000 });
  await sleep(300);
  check(await page.evaluate(() => window.quorvel.lineText()) === '', 'the demo ends with the line closed');
  const run = await page.evaluate(() => document.getElementById('running').textContent);
  check(/demo is over/.test(run), `the Run line says what runs: "${run}"`);
  await page.evaluate(() => window.quorvel.stop());
  const pageLines = await traceOf(page);
  const builtIn = path.join(outDir, 'demo.native.jsonl');
  execFileSync(path.resolve(quorvelSim), ['--trace', path.resolve(builtIn)], { cwd: outDir, stdio: ['ignore', 'ignore', 'inherit'] });
  const demoNative = lines(fs.readFileSync(builtIn, 'utf8'));
  const demoPage = pageLines.filter((line) => frameOf(line) <= demo.steps.length);
  check(demoPage.join('\n') === demoNative.join('\n'),
        `demo: the page's trace of the demo's ${demo.steps.length} steps (${demoPage.length} lines) equals ` +
        `quorvel-sim's built-in demo (${demoNative.length} lines)`);
  compare(pageLines, nativeTrace(await page.evaluate(() => window.quorvel.recorded()), 'demo-live'),
          'demo-live', 'the demo, then Escape and live frames');
  await page.close();
}

// --- A player's input: the pointer onto a row, a right click, Enter, T, Up; replayed natively
// and the held frame's pixels where its trace drew.
{
  const page = await openPage('?scenario=tests/typing.json&trace=on');
  await page.click('#zoom [data-zoom="1"]');
  const canvas = await page.$('#screen');
  const box = await canvas.boundingBox();
  const frameGap = () => sleep(80);
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await frameGap();
  await typeSlowly(page, '/he');
  await page.mouse.move(box.x + 610, box.y + 440);
  await frameGap();
  await page.mouse.move(box.x + hover[0], box.y + hover[1], { steps: 8 });
  await sleep(200);
  await page.evaluate(() => window.quorvel.hold(true));
  await sleep(100);
  const lit = await shot(page, 'lit-row.png');
  const held = calls(await traceOf(page));
  await page.evaluate(() => window.quorvel.hold(false));
  await page.mouse.click(box.x + hover[0], box.y + hover[1], { button: 'right' });
  await sleep(300);
  const lineText = await page.evaluate(() => window.quorvel.lineText());
  check(lineText === '/speedo', `the right click wrote "${lineText}" into the line`);
  await page.keyboard.press('Enter');
  await frameGap();
  await page.keyboard.press('KeyT');
  await sleep(200);
  await page.keyboard.press('ArrowUp');
  await sleep(200);
  const recalled = await page.evaluate(() => window.quorvel.lineText());
  check(recalled === '/speedo', `Up recalled "${recalled}", the line sent last`);
  await page.evaluate(() => window.quorvel.stop());
  compare(await traceOf(page), nativeTrace(await page.evaluate(() => window.quorvel.recorded()), 'typing-live'),
          'typing-live', 'T, /he, the pointer onto a row, a right click, Enter, T, Up');
  const lastFrame = held[held.length - 1].frame;
  const drawn = held.filter((call) => call.frame === lastFrame);
  const panel = drawn.find((call) => call.call === 'DrawBorderedBox');
  const litRow = drawn.find((call) => call.call === 'DrawBox' && call.color !== 'FFA0661D' &&
                                      !call.color.startsWith('00') && call.x <= hover[0] &&
                                      hover[0] < call.x + call.w && call.y <= hover[1] && hover[1] < call.y + call.h);
  if (check(panel && litRow, `the held frame ${lastFrame} drew the panel and a lit row`)) {
    const alpha = parseInt(litRow.color.slice(0, 2), 16) / 255;
    const under = rgb(panel.fill);
    const want = rgb(litRow.color).map((c, i) => Math.round(c * alpha + under[i] * (1 - alpha)));
    const [x, y] = [litRow.x + litRow.w - 2, litRow.y + litRow.h - 2];
    check(near(lit.at(x, y), want), `screenshot: the lit row at (${x}, ${y}) is ${lit.at(x, y)} (the trace's: ${want})`);
  }
  await page.close();
}

// --- The same scenario bytes accepted and refused as quorvel-sim does, and said in the page's
// words beside the picture, quorvel-sim's under "details".
{
  const page = await openPage('', phone);
  const hostile = [
    ['bytes after a NUL', Buffer.concat([Buffer.from('{"steps": []}'), Buffer.from([0]), Buffer.from('junk')])],
    ['a binary file starting with 0x00', Buffer.from([0, 0x7b, 0x7d, 0xff, 0xfe])],
    ['ill-formed UTF-8', Buffer.from([...Buffer.from('{"comment": "'), 0xff, ...Buffer.from('", "steps": []}')])],
    ['a byte order mark', Buffer.from([0xef, 0xbb, 0xbf, ...Buffer.from('{"steps": []}')])],
    ['an empty file', Buffer.alloc(0)],
    ['a negative advance', Buffer.from('{"steps": [{"advanceMs": -1}]}')],
    ['a good scenario', Buffer.from('{"steps": [{"advanceMs": 16}]}')],
  ];
  for (const [what, bytes] of hostile) {
    const file = path.join(outDir, `hostile-${what.replace(/\W+/g, '-')}.json`);
    fs.writeFileSync(file, bytes);
    let cli = '';
    try {
      execFileSync(quorvelSim, [file, '--trace', path.join(outDir, 'hostile.jsonl')], { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      cli = error.stderr.toString().trim();
    }
    const shown = await page.evaluate(async (bytes, name) => {
      const ok = await window.quorvel.start(new Uint8Array(bytes), name);
      return { ok, raw: window.quorvel.error(), notes: window.quorvel.notes() };
    }, [...bytes], file);
    check(shown.ok === (cli === '') && shown.raw === cli,
          `${what}: the page ${shown.ok ? 'accepts' : 'refuses'} it as quorvel-sim does (${cli || 'accepted'})`);
    if (!shown.ok) {
      check(shown.notes.some((n) => n.startsWith('The scenario') && !n.includes('quorvel-sim')) &&
            await inView(page, '#notes .error'), `${what}: the page's own sentence, in view at 390 px: "${shown.notes[0]}"`);
    }
  }
  // A failed fetch says why and falls back to the starting view.
  const missing = await openPage('?scenario=examples/no-such.json', phone);
  const said = await missing.evaluate(() => window.quorvel.notes());
  check(said.some((n) => /did not load: the server answered 404/.test(n)) && await inView(missing, '#notes .error'),
        `a ?scenario= that does not load: "${said[0]}"`);
  check(/starting view/.test(await missing.evaluate(() => document.getElementById('running').textContent)),
        'and the starting view runs instead');
  await missing.close();
  await page.close();
}

// --- Long and large scenarios: frames in slices, stopped; a 1.5 MB file; the page plays on.
{
  const page = await openPage();
  await page.evaluate(async () => {
    const text = JSON.stringify({ steps: [{ advanceMs: 16, repeat: 100000000 }] });
    await window.quorvel.start(new TextEncoder().encode(text), 'long.json');
  });
  const ticks = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    const begun = performance.now();
    const tick = () => (performance.now() - begun < 1000 ? (++count, requestAnimationFrame(tick)) : resolve(count));
    requestAnimationFrame(tick);
  }));
  const progress = await page.evaluate(() => document.getElementById('running').textContent);
  check(ticks >= 20 && /frame [\d,]+ of 100,000,000/.test(progress),
        `repeat 100000000: ${ticks} animation frames in a second while it plays ("${progress}")`);
  await page.click('#stop');
  await sleep(100);
  check(!await page.evaluate(() => window.quorvel.playing()), 'Stop ends its steps');
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  await typeSlowly(page, '/');
  check(await page.evaluate(() => window.quorvel.lineText()) === '/', 'and the game takes input after it');
  // 1.5 MB of scenario: a long comment.
  const big = JSON.stringify({ comment: 'x'.repeat(1500000), steps: [{ advanceMs: 16 }] });
  await drop(page, 'big.json', big);
  await page.waitForFunction(() => !window.quorvel.playing() && /big\.json/.test(document.getElementById('running').textContent));
  check(await page.evaluate(() => window.quorvel.error()) === '', 'a dropped 1.5 MB scenario runs');
  await page.evaluate(() => document.getElementById('scenario').value = '');
  await page.evaluate(() => document.getElementById('scenario').dispatchEvent(new Event('change')));
  await page.waitForFunction(() => /starting view/.test(document.getElementById('running').textContent));
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  await typeSlowly(page, '/he');
  check(await page.evaluate(() => window.quorvel.lineText()) === '/he', 'and the page plays on after it');
  await page.close();
}

// --- Settings: a refused one said beside the picture and its field, in view at both widths.
for (const viewport of [laptop, phone]) {
  const size = `${viewport.width}x${viewport.height}`;
  const page = await openPage('', viewport);
  await setField(page, 'maxRows', '2');
  await setField(page, 'font', 'Arial');
  await page.click('#apply');
  await sleep(700);
  const notes = await page.evaluate(() => window.quorvel.notes());
  check(notes.some((n) => /has no font "Arial"/.test(n)), `${size}: the face the game lacks is said`);
  check(notes.some((n) => /maxRows/.test(n)), `${size}: the refused maxRows = 2 is said (${JSON.stringify(notes)})`);
  check(notes.some((n) => /back 2 seconds from now/.test(n)), `${size}: and when the command table is back`);
  check(await inView(page, '#notes') && await inView(page, '#screen'),
        `${size}: the notes and the picture are in view after Apply`);
  check(/Refused/.test(await page.evaluate(() => document.getElementById('setting-maxRows-note').textContent)),
        `${size}: the field says it too`);
  const file = path.join(outDir, `refused-${size}.png`);
  await page.screenshot({ path: file });
  if (viewport === laptop) keepPicture(file, 'refused-setting.png');
  await page.close();
}

// --- A setting of two words is a choice of them, and a value it does not list is kept.
{
  const page = await openPage('', { width: 1366, height: 1400 });
  const options = await page.evaluate(() => {
    const field = document.getElementById('setting-match');
    return field.tagName + ' ' + [...(field.options ?? [])].map((o) => o.value).join(',');
  });
  check(options === 'SELECT start,anywhere', `match is a choice of start and anywhere (${options})`);
  await setField(page, 'match', 'anywhere');
  let ini = await page.evaluate(() => document.getElementById('ini').value);
  check(/^;match = start .*\nmatch = anywhere$/m.test(ini), 'choosing anywhere writes match = anywhere under its comment');
  await drop(page, 'quorvel.ini', '[overlay]\nmatch = middle\n');
  await sleep(300);
  const kept = await page.evaluate(() => document.getElementById('setting-match').value);
  check(kept === 'middle', `a dropped match = middle stays in the field (${kept})`);
  await setField(page, 'fontSize', '9');
  ini = await page.evaluate(() => document.getElementById('ini').value);
  check(/^match = middle$/m.test(ini), 'and in the text the form writes');
  await page.close();
}

// --- The form's colours, its download (the shipped file with the values in), the share link's
// round trip, and that quorvel.ini read by quorvel-sim --ini giving the page's trace.
{
  const page = await openPage('', { width: 1366, height: 1400 });
  const swatch = await page.evaluate(() => ({
    picker: document.getElementById('setting-accent-colour').value,
    alpha: document.getElementById('setting-accent-alpha').value,
  }));
  check(swatch.picker === '#a0661d' && swatch.alpha === '255', `accent's swatch shows its colour: ${JSON.stringify(swatch)}`);
  await page.evaluate(() => {
    const picker = document.getElementById('setting-accent-colour');
    picker.value = '#3080c0';
    picker.dispatchEvent(new Event('input'));
    const alpha = document.getElementById('setting-titleText-alpha');
    alpha.value = '128';
    alpha.dispatchEvent(new Event('input'));
  });
  await setField(page, 'fontSize', '10');
  const values = await page.evaluate(() => ['accent', 'titleText'].map((k) => document.getElementById('setting-' + k).value));
  check(values[0] === 'FF3080C0' && values[1] === '80FFFFFF', `the picker and the alpha slider wrote ${values}`);
  const settingsShot = path.join(outDir, 'colour-swatches.png');
  await (await page.$('#settings')).screenshot({ path: settingsShot });
  keepPicture(settingsShot, 'colour-swatches.png');
  const shown = await page.evaluate(() => document.getElementById('ini').value);
  const downloaded = await page.evaluate(() => fetch(document.getElementById('download').href).then((r) => r.text()));
  check(downloaded === shown, 'Download quorvel.ini gives exactly the text the page shows');
  const shipped = fs.readFileSync(path.join(site, 'quorvel.ini'), 'utf8').split('\n');
  const got = downloaded.split('\n');
  // Every shipped line in its place, with [overlay] and each value on a line of its own after
  // its comment.
  const added = got.filter((line) => !line.startsWith(';') && line !== '');
  const kept = got.filter((line) => !added.includes(line)).join('\n') === shipped.join('\n');
  const after = (comment, line) => got[got.findIndex((l) => l.startsWith(comment)) + 1] === line;
  check(kept && added.length === 4 && after(';[overlay]', '[overlay]') && after(';accent =', 'accent = FF3080C0') &&
        after(';titleText =', 'titleText = 80FFFFFF') && after(';fontSize =', 'fontSize = 10'),
        `it is the shipped file, its comments kept, the three values in (${JSON.stringify(added)})`);
  const iniFile = path.join(outDir, 'quorvel.ini');
  fs.writeFileSync(iniFile, downloaded);
  const share = await page.evaluate(() => document.getElementById('share').href);
  check(/#.*accent=FF3080C0/.test(share) && /fontSize=10/.test(share), `the share link carries the settings: ${share}`);
  await page.close();

  const opened = await browser.newPage();
  await opened.setViewport(laptop);
  await opened.goto(new URL('?scenario=examples/many-commands.json&trace=on', url).href + new URL(share).hash);
  await opened.evaluate(() => window.quorvel.ready);
  await opened.waitForFunction(() => !window.quorvel.playing());
  const reopened = await opened.evaluate(() => ({
    fields: ['accent', 'titleText', 'fontSize'].map((k) => document.getElementById('setting-' + k).value),
    ini: document.getElementById('ini').value,
  }));
  check(reopened.fields.join() === 'FF3080C0,80FFFFFF,10' && reopened.ini === downloaded,
        `the share link opens the page with them: ${reopened.fields}`);
  await sleep(300);
  const started = calls(await traceOf(opened));
  const font = started.find((c) => c.call === 'CreateNewFont');
  check(font && font.size === 10 && !(await opened.evaluate(() => window.quorvel.notes())).some((n) => /Your settings/.test(n)),
        `the plugin took them all: ${font ? `${font.name} ${font.size}` : 'no font'}, nothing refused`);
  await opened.evaluate(() => window.quorvel.stop());
  compare(await traceOf(opened), nativeTrace(await opened.evaluate(() => window.quorvel.recorded()), 'shared-ini', ['--ini', iniFile]),
          'shared-ini', 'the shared settings against quorvel-sim --ini with the downloaded quorvel.ini');
  await opened.close();
}

// --- A dropped quorvel.ini, by its name and by its content, is read as the settings and applied.
for (const name of ['quorvel.ini', 'my settings.txt']) {
  const page = await openPage('?scenario=tests/typing.json&trace=on');
  await drop(page, name, '; mine\n[overlay]\nfontSize = 10\naccent = FF3080C0\n');
  await page.waitForFunction(() => window.quorvel.notes().some((n) => /as the settings/.test(n)));
  const fields = await page.evaluate(() => ['fontSize', 'accent'].map((k) => document.getElementById('setting-' + k).value));
  check(fields.join() === '10,FF3080C0', `${name}: dropped, read as the settings (${fields})`);
  await sleep(2200);  // a plugin started anew lists its commands two seconds on
  await page.click('#zoom [data-zoom="1"]');
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  await typeSlowly(page, '/');
  await sleep(200);
  await page.evaluate(() => window.quorvel.hold(true));
  await sleep(100);
  const picture = await shot(page, 'dropped-ini.png');
  const all = calls(await traceOf(page));
  const restarted = all.filter((c) => c.call === 'initPlugin').pop().frame;
  const font = all.find((c) => c.frame >= restarted && c.call === 'CreateNewFont');
  check(font && font.name === 'Small Fonts' && font.size === 10, `${name}: the plugin restarted at Small Fonts 10`);
  const last = all[all.length - 1].frame;
  const bar = all.find((c) => c.frame === last && c.call === 'DrawBox' && c.color === 'FF3080C0');
  check(bar && near(picture.at(bar.x + 2, bar.y + 1), [0x30, 0x80, 0xc0]),
        `${name}: the title bar in the dropped accent on the picture`);
  await page.close();
}

// --- Zoom: 2x is every pixel twice, sharp; the layout from 390 to 1920 px.
{
  const page = await openPage('', { width: 2200, height: 1500 });
  await page.click('#zoom [data-zoom="1"]');
  await page.focus('#screen');
  await page.keyboard.press('KeyT');
  await sleep(100);
  await typeSlowly(page, '/he');
  await page.evaluate(() => window.quorvel.hold(true));
  await sleep(100);
  const one = await shot(page, 'zoom-1x.png');
  await page.click('#zoom [data-zoom="2"]');
  await sleep(100);
  const zoomFile = path.join(outDir, 'zoom-2x.png');
  const two = await shot(page, 'zoom-2x.png');
  keepPicture(zoomFile, 'zoom-2x.png');
  const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
  let same = 0, probes = 0;
  for (let y = 5; y < one.height; y += 37) {
    for (let x = 3; x < one.width; x += 29) {
      probes += 1;
      if (near(one.at(x, y), two.at(2 * x, 2 * y)) && near(one.at(x, y), two.at(2 * x + 1, 2 * y + 1))) same += 1;
    }
  }
  check(two.width === 2 * one.width && rendering === 'pixelated' && same === probes,
        `2x: ${two.width} px wide, ${rendering}, ${same} of ${probes} pixels each twice`);
  for (const width of [390, 700, 1024, 1920]) {
    await page.setViewport({ width, height: 900 });
    await page.click('#zoom [data-zoom="fit"]');
    await sleep(100);
    const over = await outside(page);
    check(over.length === 0, `fit at ${width} px: nothing outside the viewport (${over.slice(0, 3).join('; ')})`);
  }
  await page.close();
}

// --- Frame figures with a large scenario (bench/sim_scenario.py), with the trace and without.
async function bench(trace) {
  const page = await openPage(`?scenario=tests/bench.json&trace=${trace}`);
  await sleep(2000);
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const begun = performance.now();
    const tick = () => (++frames === 300 ? resolve(frames * 1000 / (performance.now() - begun)) : requestAnimationFrame(tick));
    requestAnimationFrame(tick);
  }));
  const work = await page.evaluate(() => window.quorvel.frameWork(300));
  console.log(`[${browserName}] bench (2,000 rows, trace ${trace}): ${rate.toFixed(1)} frames per second over 300 ` +
              `frames; frame mean ${work.frame.toFixed(2)} ms: plugin ${work.plugin.toFixed(2)} ms, ` +
              `painting ${work.paint.toFixed(2)} ms`);
  await page.close();
}
if (benchScenario) {
  await bench('on');
  await bench('off');
}

await browser.close();
server.kill();
fs.rmSync(profile, { recursive: true, force: true });
console.log(`web page [${browserName}]: ${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);

// An 8-bit RGB or RGBA PNG's pixels (what the browsers' screenshots are).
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
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error(`${file}: not an 8-bit RGB(A) PNG`);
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
