#pragma once

class WholeSaveFile;

// Replaces the target of an atomic save with the written temporary file.
// A seam: tests put in a commit that fails, as a disk failing at the last
// moment does, to prove the old file stays whole.
using SaveCommit = bool (*)(WholeSaveFile&);
SaveCommit& saveCommit();
