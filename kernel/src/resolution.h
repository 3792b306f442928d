#pragma once
// Load-time resolution: the id texts that the readers keep become links to the records they
// name, and the id and document counters are raised past the ids and numbers read.
//
// Every lookup keeps the last match in list order, that is the record nearest the tail (the
// one read first among records with the same id). Ids are compared byte for byte.
#include "nuvcore/export.h"

struct session;

namespace NUVKernel::detail {

// Targets of the type references of the systematics; lower-cases the first letter of every
// simple element type id and of every reference to one.
void resolveTypeReferences(session* s);
// Targets of the element links and index references of the store. Unresolved sub-index
// references of a document are removed; a sub index whose first parent reference finds no
// folder becomes a root.
void resolveDataReferences(session* s);
// Raises uidCounter to the highest "UID_" number of the current numbering mode's form.
void recoverUidCounter(session* s);
// Raises documentCounter to the highest eight-digit document number.
void recoverDocumentCounter(session* s);
// The same for one id of a record (digits: UidDigits()) and one document number.
void RaiseUidCounter(session* s, const char* id, int digits);
void RaiseDocumentCounter(session* s, const char* number);

}  // namespace NUVKernel::detail
