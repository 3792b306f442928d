#pragma once
// What the copies of a project's store on disk list, checked against the stored files: every
// document with a file that the store, its session backup, its read or write copy or a store
// kept beside it lists must find its stored file whole, as large as the copy says. Read from the
// files' text, without the kernel, so that a test can look while an operation runs and its session
// is current.
#include <string>
#include <vector>

// One line for each document with a file listed by sys/12.xml, sys/12.xml~, sys/12.rcp,
// sys/12.cpy or a store kept beside them (sys/12.<label>-....xml) of the project folder (its path
// as the tests' Path gives it) whose stored file is missing or of another size than listed: the
// copy, the document number and what was found. Empty when every listed document's file is whole.
std::vector<std::string> ListedWithoutWholeFile(const std::string& projectFolder);

// The document numbers with a file that the store file at path lists.
std::vector<std::string> ListedNumbers(const std::string& storeFile);
