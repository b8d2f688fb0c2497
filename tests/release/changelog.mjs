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
if (releases.length === 0 || releases[0].version !== undefined) {
  problems.push("the first heading is not [Unreleased]");
}
const dated = releases.filter((release) => release.version !== undefined);
for (const release of dated) {
  if (!/^\d+\.\d+\.\d+$/.test(release.version)) problems.push(`${release.version} is not X.Y.Z`);
  if (!release.date) problems.push(`${release.version} has no date`);
}
for (let i = 1; i < dated.length; ++i) {
  if (dated[i - 1].compare(dated[i]) >= 0) {
    problems.push(`${dated[i - 1].version} is not newer than ${dated[i].version} below it`);
  }
}
if (dated.length === 0 || dated[0].version !== version) {
  problems.push(`the top release is ${dated[0]?.version ?? "none"}, the project's version ${version}`);
}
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
