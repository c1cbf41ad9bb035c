// Under Node: a thread of its own copies standard input into the engine's input ring
// (input_ring.js), waiting while the ring is full, and marks its end.
function tavikCopyStandardInput(shared) {
  var fs = require('fs');
  var words = new Int32Array(shared, 0, 4);
  var chunk = new Uint8Array(4096);
  for (;;) {
    var count = 0;
    try {
      count = fs.readSync(0, chunk, 0, chunk.length, null);
    } catch (error) {
      if (error.code === 'EAGAIN') {
        // Standard input was left non-blocking by another program: look again soon.
        Atomics.wait(words, 3, Atomics.load(words, 3), 10);
        continue;
      }
      if (error.code === 'EINTR') continue;
      count = 0;
    }
    if (count <= 0) break;
    var data = chunk.subarray(0, count);
    for (;;) {
      var taken = Atomics.load(words, 1);
      var written = tavikRingWrite(shared, data);
      if (written === data.length) break;
      data = data.subarray(written);
      // Until the engine takes bytes (at once if it has taken some since the write).
      Atomics.wait(words, 1, taken);
    }
  }
  tavikRingEnd(shared);
}

if (!Module.tavikInput) {
  var tavikInputShared = new SharedArrayBuffer(tavikRingHeader + (1 << 16));
  var tavikInputThread = new (require('worker_threads').Worker)(
    'var tavikRingHeader = ' + tavikRingHeader + ';\n' + tavikRingWrite + '\n' + tavikRingEnd +
      '\n(' + tavikCopyStandardInput + ')(require("worker_threads").workerData);',
    { eval: true, workerData: tavikInputShared });
  // The thread does not keep Node running: the engine ends the process.
  tavikInputThread.unref();
  Module.tavikInput = tavikRingReader(tavikInputShared);
}
