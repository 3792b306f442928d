#pragma once
// The frame's calls into the kernel, safe without an open project: a failed template check
// leaves the explorer running with no current session.
#include <string>

struct session;

namespace kernel {

bool SessionOpen();
// The current session, or null.
session* CurrentSession();
// The current session's store as the open named it; empty without a session.
std::string StorePath();
// Whether the open read the current session's project whole (UnreadProjectFile); true without
// a session.
bool ProjectReadWhole();
int VisibleDocumentCount();  // 0 without a session
// Flips whether the documents of the document type at position are shown.
void ToggleDocumentTypeShown(int position);
void SetHistory(bool on);
// Descriptions of the base-index type, of the sub-index type at position and of the document
// type at position; empty when there is none.
std::string BaseIndexTypeDescription();
std::string SubIndexTypeDescription(int position);
std::string DocumentTypeDescription(int position);
// The session backup stays when the program closes, so that the next start offers it back.
void KeepSessionBackupAtClose();
void RemoveLock();
void TouchLock();

}  // namespace kernel
