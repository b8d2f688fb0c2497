// CHANGELOG.md read by npm's keep-a-changelog, as a Keep a Changelog tool would read it: every
// line must parse (a stray HTML comment or paragraph is "Unexpected content"), then the form
// the project keeps: [Unreleased] first, releases after it as X.Y.Z with their dates, newest
// first, the top one the project's version, every section one of the six, every heading linked.
// usage: node changelog.mjs CHANGELOG.md VERSION
import { readFileSync } from "node:fs";
import { parser } from "keep-a-changelog";

const [path, version] = process.argv.slice(2);
if (!path || !version) {
  console.error("usage: node changelog.mjs CHANGELOG.md VERSION");
  process.exit(2);
}
const where = `changelog: ${path}`;
const text = readFileSync(path, "utf8");
let changelog;
try {
  changelog = parser(text.replaceAll("\r\n", "\n"));
} catch (error) {
  console.error(`${where}: ${error.message.split("\n")[0]}`);
  process.exit(1);
}

const problems = [];
const releases = changelog.releases;
const count = (release) =>
  [...release.changes].filter(([, changes]) => changes.length > 0)
    .map(([type, changes]) => `${changes.length} ${type}`).join(", ") || "nothing";
for (const release of releases) {
  const date = release.date ? release.date.toISOString().slice(0, 10) : "no date";
  console.log(`${where}: ${release.version ?? "Unreleased"} (${date}): ${count(release)}`);
}
const first = /^## (.*?)\r?$/m.exec(text);
if (!first || first[1] !== "[Unreleased]" || releases[0]?.version !== undefined) {
  problems.push("the first heading is not [Unreleased]");
}
const dated = releases.filter((release) => release.version !== undefined);
for (const release of dated) {
  if (!/^\d+\.\d+\.\d+$/.test(release.version)) problems.push(`${release.version} is not X.Y.Z`);
  if (!release.date) problems.push(`${release.version} has no date`);
}
// The parser sorts its releases; the file's own order is its headings'.
const headings = [...text.matchAll(/^## \[(\d+)\.(\d+)\.(\d+)\]/gm)].map((m) => m.slice(1, 4).map(Number));
const newer = (a, b) => a[0] - b[0] || a[1] - b[1] || a[2] - b[2];
for (let i = 1; i < headings.length; ++i) {
  if (newer(headings[i - 1], headings[i]) <= 0) {
    problems.push(`${headings[i - 1].join(".")} is not newer than ${headings[i].join(".")} below it`);
  }
}
const top = headings.length > 0 ? headings[0].join(".") : "none";
if (top !== version) problems.push(`the top release is ${top}, the project's version ${version}`);
const kinds = new Set(["added", "changed", "deprecated", "removed", "fixed", "security"]);
for (const [, heading] of text.matchAll(/^### (.*?)\r?$/gm)) {
  if (!kinds.has(heading.toLowerCase())) problems.push(`section "${heading}" is none of the six`);
}
for (const [, label] of text.matchAll(/^## \[([^\]]+)\]/gm)) {
  const escaped = label.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
  if (!new RegExp(`^\\[${escaped}\\]: \\S`, "mi").test(text)) {
    problems.push(`[${label}] has no link definition, so its brackets show`);
  }
}
for (const problem of problems) console.error(`${where}: ${problem}`);
if (problems.length === 0) {
  console.log(`${where}: parsed; [Unreleased], then ${dated.length} releases, the top one ${version}`);
}
process.exit(problems.length === 0 ? 0 : 1);
