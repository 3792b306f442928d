#pragma once
// The one document: it holds nothing of the archive; opening a file adds it to the project.
#include "framework/document.h"

class CNuvDoc : public CDocument {
public:
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void Serialize(CArchive& archive) override;
};
