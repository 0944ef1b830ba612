#pragma once
// Marks a function that runs on the path of a key, from its read to the frame's write.
// The compiler places such functions together. A key usually comes after the machine
// has slept, and by then its caches and page tables have gone cold: each page of code
// that a key runs on is a slow look-up of its own (a few hundred nanoseconds in a
// virtual machine), so code that sits together answers a key sooner.
#define VEXLOR_KEY_PATH [[gnu::hot]]

// Marks a function that a function on a key's path calls only now and then (to make
// what it then keeps, or on a rare turn of events): kept out of line, it leaves the
// code a key runs on small.
#define VEXLOR_OFF_KEY_PATH [[gnu::noinline]]
