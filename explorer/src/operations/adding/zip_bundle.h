#pragma once
// The zip bundle: the files of a batch collected into one zip archive, stored as the file of
// one document (the add session's currentDocument). QueueForZip and BuildZipBundle, the add
// pipeline's steps, are in add_file_steps.h.
#include <string>

// The name a queued file has in the archive: the text after the last '\' or '/' of its path,
// or the whole path when it has neither. A name that would stand for a folder ("", ".", "..")
// is the text after the last '/' instead.
std::string BundleEntryName(const std::string& path);

// Ends a zip batch that stopped before its last file was counted (a cancel, files skipped, the
// zip button at the last file): in mode 3 the bundle of the files queued so far is built, the
// session reset and the store written for an administrator. Nothing otherwise.
void BuildPendingZipBundle();
