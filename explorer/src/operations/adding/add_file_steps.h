#pragma once
// The steps of adding a file that the compressed-file policy, the zip bundle, the same-file
// question and the metadata form provide.
#include <functional>
#include <string>

struct document;

// 0 go on, 1 skip this file, 2 stop the batch. With ask the user is asked about a refused file.
int CheckCompressedFile(const std::string& path, bool ask);
// True when the file joined the zip bundle being collected (mode 3).
bool QueueForZip(const std::string& path);
// Builds the zip bundle of zipQueue and stores it as the file of currentDocument; a bundle that
// cannot be made or stored is not added (TakeOutUnstoredDocument).
void BuildZipBundle();

// The same-file question for found, outcome 0 (equal) or 1 (different): the answer is left in
// the same-file flags, none when the question is closed without one.
using SameFileQuestion = std::function<void(document* found, int outcome)>;
// The metadata form for the operation the add session holds.
using AddItemForm = std::function<void()>;

// The metadata form a test put in place, else the dialog's. The add pipeline and the frame's
// commands run it.
void RunMetadataForm();

// The dialogs that ask the question and show the form, given once at start
// (InstallOperationWindows, from the program's start); without them no question is asked
// and no form shown.
void SetAddDialogs(SameFileQuestion question, AddItemForm form);
// Tests put their own question and form in place of the dialogs; an empty function brings the
// dialogs back.
void SetSameFileQuestion(SameFileQuestion question);
void SetAddItemForm(AddItemForm form);
