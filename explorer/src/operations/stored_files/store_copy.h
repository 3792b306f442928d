#pragma once
// Copying an added file into the store.
#include <string>

#include "operations/progress/progress_callback.h"

// Copies source (a path as the user gave it) to the stored file destination (a model path,
// as nuvGetDocumentPath gives it), making missing folders, with "Kopieren bestand" and the
// bytes copied on progress, whose cancel stops the copy. A file already there is never
// replaced: its number is another document's (one of another program run on the project), and
// the copy fails. Only a copy made whole is recorded in the conversions record, once it is in
// place, under recordedSource when one is given (the name the user knows for a source that
// does not stay, or the path a link led from), else under source. The file goes into the doc
// folder as the open found it, and nowhere while its folders there may not be written
// (doc_temporaries.h; the user is told why). True when the whole file was stored; else
// platform::LastFailure tells why (kCauseDocFolderUnusable for those folders, 0 when the copy
// was stopped or the source is no file).
bool CopyFileIntoStore(const std::string& source, const std::string& destination,
                       IDualProgressCallBack& progress, const std::string& recordedSource = {});
