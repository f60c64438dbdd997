// The GNSS time library in the page: orbivane-cli's own run, compiled to
// WebAssembly (orbivane-core.js, loaded before this script, defines
// OrbivaneCore), and the tables the page is made of. Texts cross into the
// module as UTF-8 bytes in blocks it allocates, and come back from the
// answers it keeps until its next call.
(function () {
  "use strict";

  const Orbivane = (globalThis.Orbivane = globalThis.Orbivane || {});
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const Answer = { out: 0, err: 1, json: 2 };
  const Nul = "\0";

  // Calls use with the texts written into the module, each a block it
  // owns for the call: use receives [address, byte count] per text.
  function withTexts(module, texts, use) {
    const blocks = texts.map((text) => {
      const bytes = encoder.encode(text);
      const address = module._malloc(bytes.length + 1);
      module.HEAPU8.set(bytes, address);
      return [address, bytes.length];
    });
    try {
      return use(blocks);
    } finally {
      blocks.forEach(([address]) => module._free(address));
    }
  }

  function answer(module, which) {
    const address = module._orbivane_answer(which);
    const size = module._orbivane_answer_size(which);
    return decoder.decode(module.HEAPU8.subarray(address, address + size));
  }

  // A JSON string, or a JSON number outside one.
  const StringOrNumber = /("(?:[^"\\]|\\.)*")|-?(?:0|[1-9][0-9]*)(?:\.[0-9]+)?(?:[eE][+-]?[0-9]+)?/g;

  // A JSON text whose numbers stay the text they are written as
  // ("1353585618.123456789": a JavaScript number would round its
  // nanoseconds): each number is quoted, then the browser's own parser
  // reads the text (a month is 25 kB). Objects keep their keys' order (the
  // CLI's keys are names, never whole numbers, which JavaScript would put
  // first); strings, booleans and null are JSON's.
  function parseKeepingNumbers(text) {
    return JSON.parse(text.replace(StringOrNumber, (match, string) => string || '"' + match + '"'));
  }

  function makeCore(module) {
    function run(args, input = "", nowMillis = Date.now()) {
      const joined = args.map((argument) => argument + Nul).join("");
      const status = withTexts(module, [joined, input], ([[argsAt, argsSize], [inputAt, inputSize]]) =>
        module._orbivane_run(argsAt, argsSize, inputAt, inputSize, Math.floor(nowMillis))
      );
      return { status, out: answer(module, Answer.out), err: answer(module, Answer.err) };
    }

    function records(args, input = "", nowMillis = Date.now()) {
      const { status, out, err } = run(args, input, nowMillis);
      const lines = out.split("\n").filter((line) => line.trim() !== "");
      return { status, records: lines.map(parseKeepingNumbers), err };
    }

    function read(text, scale = "gps") {
      withTexts(module, [text, scale], ([[textAt, textSize], [scaleAt, scaleSize]]) =>
        module._orbivane_read(textAt, textSize, scaleAt, scaleSize)
      );
      return JSON.parse(answer(module, Answer.json));
    }

    module._orbivane_facts();
    const facts = JSON.parse(answer(module, Answer.json));
    return Object.freeze({
      run,
      records,
      read,
      labels: facts.labels,
      productLabels: facts.productLabels,
      scales: facts.scales,
      archives: facts.archives,
      leapListExpiry: facts.leapListExpiry,
    });
  }

  let loading = null;

  // Returns a promise of the core, the module compiled and started once
  // for the page. The module compiles as it is made (its WebAssembly is
  // in the script: made asynchronously, emscripten would first fetch()
  // it as a data: address, which took a hundred milliseconds); its
  // promise, ready, says when it has started.
  Orbivane.load = function load() {
    if (loading === null) {
      loading = new Promise((resolve) => resolve(globalThis.OrbivaneCore().ready)).then(makeCore);
    }
    return loading;
  };

})();
