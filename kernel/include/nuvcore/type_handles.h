#pragma once
// Handle objects over the plain type records. A handle carries the record's pointer; the
// element-type handles also cache the record's id, and a group handle keeps an editable list
// of its fields that an editing client changes and then writes back into the records.
#include <string>
#include <vector>

#include "nuvcore/export.h"
#include "nuvcore/model.h"

namespace NUVKernel {

class Session;

class NUVCORE_API BaseIndexType {
public:
    explicit BaseIndexType(base_index_type* t);
    ~BaseIndexType();
    BaseIndexType& operator=(const BaseIndexType& other);

    base_index_type* type;
};

class NUVCORE_API DocumentType {
public:
    DocumentType();
    ~DocumentType();
    DocumentType& operator=(const DocumentType& other);

    document_type* type;
};

class NUVCORE_API Document {
public:
    Document();
    ~Document();
    Document& operator=(const Document& other);
    operator document*() const;

    document* doc;
};

class NUVCORE_API UserDefinedType {
public:
    explicit UserDefinedType(user_defined_type* t);
    ~UserDefinedType();
    UserDefinedType& operator=(const UserDefinedType& other);

    user_defined_type* type;
};

class NUVCORE_API SimpleElementType {
public:
    explicit SimpleElementType(simple_element_type* t);
    SimpleElementType(const SimpleElementType& other);
    ~SimpleElementType();
    SimpleElementType& operator=(const SimpleElementType& other);

    // The cached id; filled from the record when it is still empty.
    const std::string& ID();
    // Replaces the cached id only; the record keeps its own.
    void ID(const std::string& id);

    simple_element_type* type;
    std::string cachedId;
};

class NUVCORE_API ComplexElementType {
public:
    explicit ComplexElementType(complex_element_type* t);
    ComplexElementType(const ComplexElementType& other);
    ~ComplexElementType();
    ComplexElementType& operator=(const ComplexElementType& other);

    const std::string& ID();
    void ID(const std::string& id);

    void AddSimpleElementType(SimpleElementType* s);
    void RemoveSimpleElementType(SimpleElementType* s);
    // Exchanges s in `ordered` with its neighbour after it (down) or before it.
    void MoveOrderedItem(SimpleElementType* s, bool down);
    // Fills `members` from the record's field references (after emptying it when clear) and
    // makes `ordered` a copy of it.
    void InitSimpleElements(Session* session, bool clear);
    // When dirty, replaces the record's field references by one per entry of `members`.
    void RebuildSimpleElementRefs(Session* session);

    complex_element_type* type;
    std::vector<SimpleElementType*> members;
    std::vector<SimpleElementType*> ordered;
    std::string cachedId;
    bool dirty;
};

}  // namespace NUVKernel
