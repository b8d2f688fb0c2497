// The page's first frame as a browser fetches it: requests, bytes uncompressed and on the wire,
// and the time from navigation to the first frame drawn, on loopback or through Chromium's
// network emulation. A measurement for docs/performance.md, not a test.
// usage: node first_frame.mjs URL [MBIT_PER_S LATENCY_MS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [url, mbit, latency] = process.argv.slice(2);
if (!url) {
  console.error('usage: node first_frame.mjs URL [MBIT_PER_S LATENCY_MS]');
  process.exit(2);
}
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorvel-first-frame-'));
const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', `--user-data-dir=${profile}`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
const page = await browser.newPage();
const cdp = await page.createCDPSession();
await cdp.send('Network.enable');
await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
if (mbit) {
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: Number(latency), downloadThroughput: Number(mbit) * 1e6 / 8,
    uploadThroughput: Number(mbit) * 1e6 / 8,
  });
}
const requests = new Map();
cdp.on('Network.responseReceived', ({ requestId, response }) => {
  requests.set(requestId, { url: response.url, encoding: response.headers['content-encoding'] ?? response.headers['Content-Encoding'] ?? '', wire: 0, body: 0 });
});
cdp.on('Network.dataReceived', ({ requestId, dataLength }) => {
  const r = requests.get(requestId);
  if (r) r.body += dataLength;
});
cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
  const r = requests.get(requestId);
  if (r) r.wire = encodedDataLength;
});
const begun = Date.now();
await page.goto(url);
await page.waitForFunction(() => window.quorvel && window.quorvel.firstFrameMs !== null, { timeout: 120000 });
const firstFrameMs = await page.evaluate(() => window.quorvel.firstFrameMs);
const list = [...requests.values()].filter((r) => !r.url.startsWith('data:'));
const sum = (key) => list.reduce((total, r) => total + r[key], 0);
for (const r of list) console.log(`  ${r.url.replace(/^https?:\/\/[^/]+/, '')}  ${r.body} bytes, ${r.wire} on the wire ${r.encoding}`);
console.log(`${list.length} requests before the first frame: ${sum('body')} bytes uncompressed, ${sum('wire')} on the wire; ` +
            `first frame ${firstFrameMs.toFixed(0)} ms after navigation began` +
            (mbit ? ` (at ${mbit} Mbit/s, ${latency} ms)` : ' (loopback)') + `; ${Date.now() - begun} ms in all`);
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
