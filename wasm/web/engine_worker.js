// The engine in a Web Worker. The page (tavik_engine.js) posts one message, the input ring
// (a SharedArrayBuffer, see input_ring.js); the worker then runs the engine, which reads its
// UCI lines from the ring, waiting with Atomics.wait, and looks into it while it thinks.
// Every line the engine prints comes back to the page as a message { line }, its end as
// { exit: code }.
importScripts('input_ring.js');

self.onmessage = function (event) {
  self.onmessage = null;
  self.Module = {
    tavikInput: tavikRingReader(event.data.input),
    print: function (line) {
      postMessage({ line: line });
    },
    printErr: function (line) {
      postMessage({ error: line });
    },
    onExit: function (code) {
      postMessage({ exit: code });
    },
    // The run-time files come in tavik.data (etc/); log/ is made for the log and dump.
    preRun: [
      function () {
        FS.mkdir('/log');
      },
    ],
  };
  importScripts('tavik.js');
};
