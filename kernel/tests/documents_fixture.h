#pragma once
// A fresh current session in flat numbering, with builders of documents and folders made
// through the exported interface, for the tests of documents, folders and the store writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elements_fixture.h"
#include "numbering.h"
#include "nuvcore/nuvcore.h"

class DocumentsFixture : public ElementsFixture {
   protected:
    void SetUp() override {
        NUVKernel::detail::SetNumberingMode(NUVKernel::detail::NumberingFlat);
        ElementsFixture::SetUp();
    }

    // A document of type made by nuvInsertDocument with its file facts set.
    static document* FileDoc(document_type* type, const char* name, const char* extension,
                             const char* version = "1") {
        document* d = nuvInsertDocument(type);
        nuvSetDocumentFileName(d, name);
        nuvSetDocumentFileExtension(d, extension);
        nuvSetDocumentVersion(d, version);
        nuvSetDocumentUniqueId(d, (std::string("U-") + name).c_str());
        return d;
    }

    // The documents of a folder's visible list, in position order.
    static std::vector<document*> InFolder(void* folder) {
        std::vector<document*> docs;
        for (int i = 0; i < nuvGetNoDocumentsInSubIndex(folder); ++i) {
            docs.push_back(nuvGetDocumentInSubIndex(folder, i));
        }
        return docs;
    }

    template <typename T>
    static std::vector<T*> ListOf(T* head) {
        std::vector<T*> nodes;
        for (; head; head = head->next) nodes.push_back(head);
        return nodes;
    }
};
