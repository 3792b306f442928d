/*
 * A process-wide counter that NoteFolderDocumentsChanged raises by one and FolderDocumentsStamp
 * returns unchanged.
 */
#include "folder_documents_stamp.h"

#include "nuvcore/folder_documents.h"

namespace NUVKernel {

namespace {

std::uint64_t stamp = 0;

}  // namespace

std::uint64_t FolderDocumentsStamp() {
    return stamp;
}

namespace detail {

void NoteFolderDocumentsChanged() {
    ++stamp;
}

}  // namespace detail
}  // namespace NUVKernel
