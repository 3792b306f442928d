#pragma once
// The steps of adding a file that the compressed-file policy, the zip bundle, the same-file
// dialog and the metadata form provide.
#include <functional>
#include <string>

struct document;

// 0 go on, 1 skip this file, 2 stop the batch. With ask the user is asked about a refused file.
int CheckCompressedFile(const std::string& path, bool ask);
// True when the file joined the zip bundle being collected (mode 3).
bool QueueForZip(const std::string& path);
// Builds the zip bundle of zipQueue and stores it as the file of currentDocument.
void BuildZipBundle();

// The same-file question for found, outcome 0 (equal) or 1 (different), shown modally. The
// answer is left in the same-file flags; none when the dialog is closed without one.
void AskSameFile(document* found, int outcome);
// The metadata form for the file in fileFacts, shown modally over the main window.
void RunAddItemForm();
// The metadata form for the operation the add session holds: the form a test put in its
// place, else RunAddItemForm. The add pipeline and the frame's commands run it.
void RunMetadataForm();

// Tests put their own question and form in place of the dialogs; an empty function brings the
// dialogs back.
using SameFileQuestion = std::function<void(document* found, int outcome)>;
using AddItemForm = std::function<void()>;
void SetSameFileQuestion(SameFileQuestion question);
void SetAddItemForm(AddItemForm form);
