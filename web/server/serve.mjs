// The page's static server (scripts/web.sh and the page's test): sirv's files, with the
// precompressed .br and .gz beside them sent to a browser that asks, ETags so that an unchanged
// file costs a 304, and no folder listing.
// usage: node serve.mjs DIR PORT HOST   (PORT 0: a free one; prints the address it serves on)
import http from 'node:http';
import sirv from 'sirv';

const [dir, port, host] = process.argv.slice(2);
if (!dir || port === undefined || !host) {
  console.error('usage: node serve.mjs DIR PORT HOST');
  process.exit(2);
}
// The files' names carry no version: every load asks again, and an unchanged one is a 304.
const files = sirv(dir, {
  etag: true, gzip: true, brotli: true, dev: false,
  setHeaders: (response) => response.setHeader('Cache-Control', 'no-cache'),
});
const server = http.createServer((request, response) => {
  const notFound = () => {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('not found\n');
  };
  try {
    files(request, response, notFound);
  } catch {
    response.writeHead(400, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('bad request\n');
  }
});
server.on('error', (error) => {
  console.error(`serve.mjs: cannot serve on ${host}:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(Number(port), host, () => {
  const { address, port: bound } = server.address();
  const shown = address.includes(':') ? `[${address}]` : address;
  console.log(`serving ${dir} on http://${shown}:${bound}/`);
});
