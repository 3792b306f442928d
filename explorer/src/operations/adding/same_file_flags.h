#pragma once
// The answers of the same-file question and the stop of a batch, shared by the add pipeline,
// the same-file dialog, the zip bundle and the commands that start a batch.

extern bool sameFileIgnore;      // "Negeer file": skip this file
extern bool sameFileIgnoreAll;   // "Negeer Alle Files": skip it and every later file of the batch
extern bool sameFileNewVersion;  // "Nieuwe Versie"
extern bool sameFileNewFile;     // "Nieuwe File": add it under a new name
extern bool batchAborted;        // the user stopped the batch: every later file returns at once

// All five cleared: before a batch starts.
void ResetSameFileFlags();
// The answers for one file cleared; ignore-all and the stop hold for the rest of the batch.
void ResetSameFileChoice();
