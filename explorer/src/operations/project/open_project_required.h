#pragma once
// The commands that change the project's documents or folders need an open project: an
// administrator whose project lacked its templates has a window without one.

// True while a project is open; otherwise the user is told that none is and gets false.
bool RequireOpenProject();

// Adding files, linking one, merging a project and importing folders need the project read
// whole: nothing of a session whose project was not is written, so the files copied into its
// store would belong to no document, and its new documents and folders would be lost. True
// when it was; otherwise the user is told why, with refusal naming what is refused ("Er kan
// niets worden toegevoegd"), and gets false.
bool RequireProjectReadWhole(const char* refusal);

// Adding files, linking one and merging a project copy files into the store: they need the open
// project's doc folder as its open found it, its temporaries folder and the folder of the next
// document's stored file to be real folders (doc_temporaries.h). True when they are; otherwise
// the user is told why, with refusal naming what is refused, and gets false.
bool RequireStoredFilesWritable(const char* refusal);

// The refusals of the actions that need the project read whole.
inline constexpr char kNothingAdded[] = "Er kan niets worden toegevoegd";
inline constexpr char kNothingLinked[] = "Er kan geen bestand worden gekoppeld";
inline constexpr char kNothingMerged[] = "Er kan niets worden samengevoegd";
inline constexpr char kNothingImported[] = "Er kan niets worden geimporteerd";
