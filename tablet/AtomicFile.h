#pragma once

#include <cstdio>

// Atomic file replacement. fopenAtomic writes into a new temporary file in the target's folder;
// fcloseAtomic flushes it to disk and renames it over the target. Until then, and whenever the
// stream saw a write error, the target keeps its previous content. Files are created with mode
// 0644.

// A write stream ("w", "wb", "w+", "w+b"); null when the mode is not a write mode or the
// temporary file cannot be made.
FILE* fopenAtomic(const char* path, const char* mode);

// Ends a stream of fopenAtomic. The target is replaced only when every write, the flush, the
// sync and the close succeeded; otherwise the temporary file is removed. 0 on replacement,
// EOF otherwise (also for a stream fopenAtomic did not open, which is left alone).
int fcloseAtomic(FILE* file);

// Test control: the next stream opened takes only bytesAccepted bytes, then its writes fail as
// a full disk would.
void AtomicFileFailNextWrite(unsigned long bytesAccepted = 0);
// Test control: the next fopenAtomic fails.
void AtomicFileFailNextOpen();
// Test control: disarms both faults.
void AtomicFileClearFaults();
