// The engine's input in the WebAssembly builds: a ring of bytes in a SharedArrayBuffer, which
// the host fills (under Node a thread that copies standard input, in a browser the page) and
// the engine empties (base/wasm_input.cpp). The engine waits on it with Atomics.wait, and
// while it thinks it looks whether bytes have come, as the native program polls standard
// input.
//
// The buffer: four 32-bit words, then the bytes. Word 0 is where the next byte is written,
// word 1 where the next byte is read (the ring is empty when they are equal, and keeps one
// byte free), word 2 is 1 once the input has ended, word 3 counts the changes made by the
// writer, for the reader to wait on.
var tavikRingHeader = 16;

// The reader of the ring in shared, as the engine uses it: waiting() is true when a read would
// not wait, ended() when the input has ended and the ring is empty, read(address, size) moves up to size bytes into the engine's memory at address,
// waiting for the first of them, and returns their number (0 at the end of the input).
function tavikRingReader(shared) {
  var words = new Int32Array(shared, 0, 4);
  var bytes = new Uint8Array(shared, tavikRingHeader);
  var size = bytes.length;
  return {
    waiting: function () {
      return Atomics.load(words, 0) !== Atomics.load(words, 1) || Atomics.load(words, 2) !== 0;
    },
    ended: function () {
      return Atomics.load(words, 2) !== 0 && Atomics.load(words, 0) === Atomics.load(words, 1);
    },
    read: function (address, wanted) {
      for (;;) {
        var changes = Atomics.load(words, 3);
        var write = Atomics.load(words, 0);
        var read = Atomics.load(words, 1);
        if (write !== read) {
          var count = Math.min(wanted, (write - read + size) % size, size - read);
          HEAPU8.set(bytes.subarray(read, read + count), address);
          Atomics.store(words, 1, (read + count) % size);
          Atomics.notify(words, 1);
          return count;
        }
        if (Atomics.load(words, 2) !== 0) return 0;
        Atomics.wait(words, 3, changes);
      }
    },
  };
}

// Writes as much of data (a Uint8Array) into the ring as it has room for; returns the number
// of bytes written.
function tavikRingWrite(shared, data) {
  var words = new Int32Array(shared, 0, 4);
  var bytes = new Uint8Array(shared, tavikRingHeader);
  var size = bytes.length;
  var done = 0;
  while (done < data.length) {
    var write = Atomics.load(words, 0);
    var read = Atomics.load(words, 1);
    var room = size - 1 - (write - read + size) % size;
    if (room === 0) break;
    var count = Math.min(room, data.length - done, size - write);
    bytes.set(data.subarray(done, done + count), write);
    Atomics.store(words, 0, (write + count) % size);
    done += count;
  }
  Atomics.add(words, 3, 1);
  Atomics.notify(words, 3);
  return done;
}

// Marks the end of the input: the reader takes what the ring holds, then finds the end.
function tavikRingEnd(shared) {
  var words = new Int32Array(shared, 0, 4);
  Atomics.store(words, 2, 1);
  Atomics.add(words, 3, 1);
  Atomics.notify(words, 3);
}
