// The page's side of the engine: starts engine_worker.js and hands it the input ring.
//   var engine = new TavikEngine(function (line) { ... });   // each line the engine prints
//   engine.send('uci');                                       // one UCI (or console) line
// Lines go into the ring at once, also while the engine thinks (stop, ponderhit, isready);
// lines that find the ring full wait in the page and follow as the engine takes its input.
// The ring lives in a SharedArrayBuffer, which a browser gives only to a cross-origin
// isolated page (served with the headers that tools/serve_wasm.py sends).
function TavikEngine(onLine, onExit) {
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated)
    throw new Error('the page is not cross-origin isolated: serve it with tools/serve_wasm.py');
  this.shared = new SharedArrayBuffer(tavikRingHeader + (1 << 16));
  this.waiting = [];
  this.worker = new Worker('engine_worker.js');
  var engine = this;
  this.worker.onmessage = function (event) {
    if ('line' in event.data && onLine) onLine(event.data.line);
    if ('error' in event.data && onLine) onLine(event.data.error);
    if ('exit' in event.data && onExit) onExit(event.data.exit);
    engine.flush();
  };
  this.worker.postMessage({ input: this.shared });
}

// Sends one line to the engine.
TavikEngine.prototype.send = function (line) {
  this.waiting.push(new TextEncoder().encode(line + '\n'));
  this.flush();
};

// Moves the lines that wait into the ring, as far as it has room.
TavikEngine.prototype.flush = function () {
  while (this.waiting.length > 0) {
    var data = this.waiting[0];
    var written = tavikRingWrite(this.shared, data);
    if (written < data.length) {
      this.waiting[0] = data.subarray(written);
      if (!this.timer) {
        var engine = this;
        this.timer = setTimeout(function () {
          engine.timer = null;
          engine.flush();
        }, 50);
      }
      return;
    }
    this.waiting.shift();
  }
};
