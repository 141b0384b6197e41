#pragma once

// Keeps the memory the program frees for its next use instead of handing it
// back to the system at once. Opening, importing or checking file after file
// frees and asks again for the same few hundred kilobytes each time, and the
// PDF writer does the same for every page it compresses; memory newly handed
// out by the system costs a page fault for every page touched, which on a
// virtual machine took as long as the rest of reading a full file. Call once,
// first thing in main.
void keepFreedMemoryForReuse();
