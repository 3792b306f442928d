#pragma once
// The kernel's side of NUVKernel::FolderDocumentsStamp: every function that may change which
// documents a folder lists, or how many, reports it here.

namespace NUVKernel::detail {

// Moves the stamp on.
void NoteFolderDocumentsChanged();

}  // namespace NUVKernel::detail
