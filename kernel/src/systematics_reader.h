#pragma once
// Builds the type records of the systematics file, element after element, and takes the
// project-info comments that stand before a root start tag.
#include "nuvcore/export.h"
#include "xml_reader.h"

namespace NUVKernel::detail {

class SystematicsReader {
public:
    explicit SystematicsReader(XmlReader& reader);

    // One element: the id of a type record (linked at the head of its session list) or the
    // idref of a reference element; null at a closing tag, after a root start tag and at the
    // end of the input. Comments before the element are passed over (project info kept).
    char* readSystematicsElement();
    // Whether the last readSystematicsElement passed over a root start tag.
    bool RootRead() const { return rootRead_; }
    // After the elements of a file: whether the reading stopped at the end tag of the root
    // read first, which ends a file read whole; at the end of the input it did not.
    bool AtRootEndTag();

private:
    template <typename Reference>
    Reference* readTypeReferenceList(const char* name);
    template <typename Record>
    Record* readTypeRecord(Record*& head, const char* kindName);
    char* readRecord(int code);
    void readComment();
    void readProjectInfo();

    XmlReader& reader_;
    session* s_;
    int depth_ = 0;
    bool rootRead_ = false;
    const char* rootName_ = nullptr;
};

}  // namespace NUVKernel::detail
