#pragma once
// The archive's data model: plain records linked into singly linked lists whose heads sit in
// one `session` record. New nodes go to the head; files list entries from the tail.
// Texts are NUL-terminated 8-bit strings; no record ever frees a text.
#include <cstdio>
#include <list>
#include <set>
#include <string>

#include "nuvcore/export.h"

struct base_index_type;
struct sub_index_type;
struct document_type;
struct complex_element_type;
struct simple_element_type;
struct user_defined_type;
struct complex_element;
struct base_index;
struct sub_index;
struct session;

namespace NUVKernel {
class ComplexElementType;
}

// ---- Type references: an id text and the resolved target ----

struct NUVCORE_API complex_element_type_reference {
    complex_element_type_reference* next;
    char* idref;
    complex_element_type* target;

    complex_element_type_reference();
    complex_element_type_reference(const std::string& idref, complex_element_type* target);
    const char* Label() const;
    // Makes the field references of the target group match the handle group: removed fields
    // dropped, one reference per member, in the handle's chosen order.
    void SyncETs(const std::set<simple_element_type*>& removedFields,
                 const NUVKernel::ComplexElementType* group);
};

struct NUVCORE_API simple_element_type_reference {
    simple_element_type_reference* next;
    char* idref;
    simple_element_type* target;

    simple_element_type_reference();
    simple_element_type_reference(const std::string& idref, simple_element_type* target);
    const char* Label() const;
};

struct NUVCORE_API user_defined_type_reference {
    user_defined_type_reference* next;
    char* idref;
    user_defined_type* target;

    user_defined_type_reference();
    user_defined_type_reference(const std::string& idref, user_defined_type* target);
    const char* Label() const;
};

// ---- The six type records; all start with the same eight fields ----

struct NUVCORE_API base_index_type {
    base_index_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    complex_element_type_reference* complexElements;
    int matchCount;

    base_index_type();
    const char* Label() const;
};

struct NUVCORE_API sub_index_type {
    sub_index_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    complex_element_type_reference* complexElements;
    int matchCount;

    sub_index_type();
    const char* Label() const;
};

struct NUVCORE_API document_type {
    document_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    complex_element_type_reference* complexElements;
    std::list<std::string> extraTexts;
    int matchCount;
    bool active;

    document_type();
    document_type(const document_type& other);
    document_type& operator=(const document_type& other);
    ~document_type();
    const char* Label() const;
};

struct NUVCORE_API complex_element_type {
    complex_element_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    simple_element_type_reference* simpleElements;
    int matchCount;
    bool inMultiView;

    complex_element_type();
    complex_element_type(const std::string& id, const std::string& description);
};

struct NUVCORE_API simple_element_type {
    simple_element_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    user_defined_type_reference* userDefinedType;
    bool usedInDocuments;

    simple_element_type();
    simple_element_type(const std::string& id, const std::string& description);
};

struct NUVCORE_API user_defined_type {
    user_defined_type* next;
    char* id;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    char* baseType;

    user_defined_type();
    user_defined_type(const std::string& id, const std::string& description);
};

// ---- Record references: type, id text and the resolved target ----

struct NUVCORE_API reference {
    reference* next;
    void* type;
    char* idref;
    void* target;
};

struct NUVCORE_API simple_element_reference {
    simple_element_reference* next;
    simple_element_type* type;
    char* idref;
    void* target;
};

struct NUVCORE_API complex_element_reference {
    complex_element_reference* next;
    complex_element_type* type;
    char* idref;
    complex_element* target;
};

struct NUVCORE_API base_index_reference {
    base_index_reference* next;
    base_index_type* type;
    char* idref;
    base_index* target;
};

struct NUVCORE_API sub_index_reference {
    sub_index_reference* next;
    sub_index_type* type;
    char* idref;
    sub_index* target;
};

// ---- Metadata instances ----

struct NUVCORE_API simple_element {
    simple_element* next;
    char* value;
    bool carried;
};

struct NUVCORE_API complex_element {
    complex_element* next;  // next instance of the session's elementInstances
    complex_element_type* type;
    char* id;
    simple_element* values;  // paired by position with type->simpleElements
    int writeCount;
};

// ---- Folders; both kinds share one layout ----

struct NUVCORE_API base_index {
    base_index* next;
    base_index_type* type;
    base_index* externalSession;
    complex_element_reference* elementLinks;
    char* id;
    char* name;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    base_index_reference* parent;
    base_index* prev;

    base_index();
    // Exchanges the places of this folder and other in s->baseIndices.
    void Swap(base_index* other, session* s);
};

struct NUVCORE_API sub_index {
    sub_index* next;
    sub_index_type* type;
    sub_index* externalSession;
    complex_element_reference* elementLinks;
    char* id;
    char* name;
    char* description;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    sub_index_reference* parent;
    sub_index* prev;

    sub_index();
    // Exchanges the places of this folder and other in s->subIndices.
    void Swap(sub_index* other, session* s);
};

// ---- Documents ----

struct NUVCORE_API document {
    document* next;
    document_type* documentType;
    complex_element_reference* elementLinks;
    char* id;
    char* number;
    char* path;
    char* startDate;
    char* endDate;
    char* state;
    char* dateLamu;
    char* userLamu;
    char* uniqueId;
    char* version;
    char* fileName;
    char* fileExtension;
    char* fileSize;
    char* cTime;
    char* aTime;
    char* mTime;
    char* checksum;
    document* newer;
    base_index_reference* baseIndex;
    sub_index_reference* subIndices;

    document();
};

// ---- One open project ----

constexpr int kReadBackSize = 100;
constexpr int kLegacyRows = 100;
constexpr int kLegacyColumns = 10;
constexpr int kLegacyTextSize = 100;
constexpr int kProjectRootSize = 512;
constexpr int kStorePathSize = 512;
constexpr int kProjectInfoCount = 3;
constexpr int kProjectInfoSize = 256;

// The kinds of session::filterKind; nuvSetFilter gives 1 FilterFoldersWithDocuments, 2
// FilterFoldersWithSlots and any other mode FilterNone.
constexpr int FilterNone = 0;
constexpr int FilterFoldersWithDocuments = 301;  // folders whose subtree holds a visible document
constexpr int FilterFoldersWithSlots = 302;      // the same for documents without a file name

struct NUVCORE_API session {
    bool loaded;
    bool history;
    std::FILE* reader;
    std::FILE* writer;
    char readBack[kReadBackSize];
    // Filled by nothing; read only by nuvGetDoc and nuvGetItem.
    char legacyDocuments[kLegacyRows][kLegacyTextSize];
    char legacyItems[kLegacyRows][kLegacyColumns][kLegacyTextSize];
    int legacyItemNumbers[kLegacyRows][kLegacyColumns];
    int readerState;
    int pushBackCount;
    int uidCounter;
    int documentCounter;
    char projectRoot[kProjectRootSize];
    char storePath[kStorePathSize];
    char projectInfo[kProjectInfoCount][kProjectInfoSize];
    char* indexFilter;
    char* fileNameFilter;
    char* metaDataFilter;
    char* metaDataFilterName;
    int writerDepth;
    int filterKind;
    base_index_type* baseIndexTypes;
    complex_element_type* complexElementTypes;
    document_type* documentTypes;
    simple_element_type* simpleElementTypes;
    sub_index_type* subIndexTypes;
    user_defined_type* userDefinedTypes;
    base_index* baseIndices;
    complex_element* elementInstances;
    document* documents;
    sub_index* subIndices;

    session();
};
