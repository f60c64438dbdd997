// Runs orbivane-cli once through a web page's own module, as the page
// does: FOLDER/orbivane-core.js and FOLDER/core.js as classic scripts in
// one global scope, then core.run with the arguments. Prints the run's
// standard output and exits with its code; its messages go to stderr.
// Usage: node web_core_run.js FOLDER ARGUMENT...
"use strict";
const fs = require("fs");
const path = require("path");
const vm = require("vm");

const [folder, ...args] = process.argv.slice(2);
for (const script of ["orbivane-core.js", "core.js"]) {
  vm.runInThisContext(fs.readFileSync(path.join(folder, script), "utf8"), { filename: script });
}
globalThis.Orbivane.load().then((core) => {
  const { status, out, err } = core.run(args);
  process.stdout.write(out);
  process.stderr.write(err);
  process.exitCode = status;
});
