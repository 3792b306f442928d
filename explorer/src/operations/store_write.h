#pragma once
// Writing the store of the current session, for every write outside the add pipeline (whose
// batch tells its own failures at its end).

// Writes the whole store to its own path and its write copy. When the store cannot be
// written, one message names the file; the store on disk stays as it was last written. A store
// that another program run wrote since this session read or last wrote it is kept beside it
// by the kernel first: one message names both files, for this write and for each earlier write
// (of the add pipeline) that kept one. True when the store was written, and without a session,
// when there is nothing to write.
bool WriteStoreAndReport();
