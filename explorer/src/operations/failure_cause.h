#pragma once
// Why a write failed, as the messages that tell of it say it: from the error the system gave (an
// errno value, always positive) or from one of the program's own reasons below.
#include <string>

// The project was not read whole when it was opened: nothing of the session is written into it.
inline constexpr int kCauseProjectNotReadWhole = -1;
// The stored file that a copy out was to copy is not there.
inline constexpr int kCauseStoredFileMissing = -2;
// Another program run held the store's writers' turn all the while a write waited for it.
inline constexpr int kCauseOtherWriterBusy = -3;
// The project's doc folder, or a folder in it, is not one the program reads or writes (the user
// was told why).
inline constexpr int kCauseDocFolderUnusable = -4;

// The cause in Dutch, a clause that follows a colon ("de schijf is vol"); empty for 0, when the
// cause is not known.
std::string FailureCause(int error);
// The cause behind ": ", for the end of a sentence that names what failed; empty for 0.
std::string FailureCauseSuffix(int error);

// Why the last write of the store (nuvWriteFile) or of its session backup failed: the error the
// system gave, else kCauseProjectNotReadWhole when the project was not read whole, which the
// kernel never writes over; 0 when neither.
int StoreWriteFailure();
