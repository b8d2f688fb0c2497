// The scenario schema compiled by Ajv, the most used JSON Schema validator, in strict mode:
// every keyword beside the type it applies to, no unknown keyword or format, no ignored one.
// usage: node strict_compile.mjs SCHEMA
import { readFileSync } from "node:fs";
import Ajv2020 from "ajv/dist/2020.js";

const [file] = process.argv.slice(2);
if (!file) {
  console.error("usage: node strict_compile.mjs SCHEMA");
  process.exit(2);
}
let schema;
try {
  schema = JSON.parse(readFileSync(file, "utf8"));
} catch (error) {
  console.error(`strict_compile: cannot read the schema ${file}: ${error.message}`);
  process.exit(1);
}
try {
  new Ajv2020({ strict: true, allErrors: true }).compile(schema);
} catch (error) {
  console.error(`strict_compile: ${file}: ${error.message}`);
  process.exit(1);
}
console.log(`strict_compile: ${file} compiles in Ajv's strict mode`);
