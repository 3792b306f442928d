#pragma once
// The stored files of documents that left the project (deleted, or left out by a restore). Such
// a document may still be listed by the session backup and the read copy, which a restore may
// put back, by the stores that other program runs on the project hold in memory and write, and
// by the stores they keep beside it: its stored file keeps its bytes until nothing lists it.
//
// So each such file is written into a record beside the store (the store's name followed by
// ".te-legen": sys\12.xml.te-legen) before the store is written without its document, and the
// orderly close of any run that finds no other run open empties the recorded files that no copy
// of the store lists any more, whichever run recorded them and however that run ended. A file
// still listed stays recorded, for a later close.
#include <cstddef>
#include <string>
#include <vector>

#include "operations/deleting/empty_stored_file.h"
#include "operations/progress/progress_callback.h"
#include "operations/progress/step_progress.h"

struct document;

// The record of the store at storePath.
std::string DeletedFilesRecordOf(const std::string& storePath);

// The documents have been taken out of the current session, and its store is about to be
// written without them: the stored files of those with a file (not the slots, whose number's
// stored file, when there is one, is not theirs) go into the record.
void NoteDeletedStoredFiles(const std::vector<document*>& documents);
// The same for stored files that left the project of the store at storePath otherwise (a
// restore).
void NoteLeftStoredFiles(const std::string& storePath, const std::vector<LeftStoredFile>& files);

// With the store at storePath just written (or put back) by this run from the current session:
// empties the recorded files of its project that neither the session nor any copy of its store on
// disk (the store, its session backup, its read and write copies, every store kept beside it)
// lists, while no other run has the project open, within the writers' turn of the store. What a
// copy lists stays recorded; what the session lists leaves the record. Nothing is emptied when a
// copy cannot be read to its end, or another run has the project open. progress shows "Legen
// bestanden", the session and the copies looked through and then the files emptied.
void EmptyDeletedStoredFiles(const std::string& storePath, IDualProgressCallBack& progress);
// The same as one step of work that shows its steps (the close).
void EmptyDeletedStoredFiles(const std::string& storePath, StepProgress& steps);
// How many files the record of the store at storePath holds.
std::size_t RecordedStoredFileCount(const std::string& storePath);
