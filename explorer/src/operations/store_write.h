#pragma once
// Writing the store of the current session, for every write outside the add pipeline (whose
// batch tells its own failures at its end).

// Writes the whole store to its own path and its write copy. When the store cannot be
// written, one message names the file; the store on disk stays as it was last written. True
// when the store was written, and without a session, when there is nothing to write.
bool WriteStoreAndReport();
