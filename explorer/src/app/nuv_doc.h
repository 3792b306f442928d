#pragma once
// The one document: it holds nothing of the archive; opening a file adds it to the project,
// and the document keeps its title ("NUV verkenner", from the document list) and its path.
#include "framework/document.h"

class CNuvDoc : public CDocument {
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
};
