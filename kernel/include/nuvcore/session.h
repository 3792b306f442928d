#pragma once
// The wrapper of one plain session record: the factory of model records, the owner of the
// documents made through it, the holder of the systematics file object and of the caches of
// type handles, and the home of the default systematics and of the list moves.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"
#include "nuvcore/model.h"
#include "nuvcore/schema7_file.h"
#include "nuvcore/type_handles.h"

namespace NUVKernel {

enum CreateTypes {
    CreateBaseIndex = 1,
    CreateComplexElementType = 2,
    CreateDocument = 3,
    CreateSchema7File = 4,
    CreateDocumentType = 5,
    CreateSubIndexType = 6,
    CreateBaseIndexType = 7,
    CreateNamedComplexElementType = 8,
    CreateComplexElementTypeReference = 9,
    CreateNamedSimpleElementType = 10,
    CreateSimpleElementTypeReference = 11,
};

enum MoveResult {
    MoveDone = 0,
    MoveNoNextSibling = 1,
    MoveNoPreviousSibling = 2,
    MoveNoIndex = 4,
};

struct NUVCORE_API CreateInfo {
    CreateInfo(const std::string& name, bool attach, bool option);
    explicit CreateInfo(bool attach);

    bool attach;
    bool option;
    std::string name;
};

// Walks one type list of a session. Two iterators are equal when they stand on the same node,
// so an iterator that ran past the tail equals the end iterator.
template <typename T, typename Node = T>
class NuvIterator {
public:
    NuvIterator() : link(nullptr), current(nullptr) {}
    explicit NuvIterator(Node** l) : link(l), current(l ? *l : nullptr) {}
    NuvIterator(Node** l, Node* c) : link(l), current(c) {}

    NuvIterator& operator++() {
        if (current) current = current->next;
        return *this;
    }
    Node* operator*() const { return current; }
    Node* operator->() const { return current; }
    void Reset() { current = link ? *link : nullptr; }

    friend bool operator==(const NuvIterator& a, const NuvIterator& b) {
        return a.current == b.current;
    }

    Node** link;
    Node* current;
};

class NUVCORE_API Session {
public:
    using ComplexElementCache = std::map<complex_element_type*, ComplexElementType*>;
    using SimpleElementCache = std::map<simple_element_type*, SimpleElementType*>;

    explicit Session(::session* s);
    // A wrapper owns its documents, handles and systematics file object: a copy would free
    // them twice, so wrappers are not copied.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    ::session* GetSession() const;
    operator ::session*();
    Schema7File* GetSchema7File() const;
    void SetSchema7File(Schema7File* f, bool deleteOld);
    void SetSession(::session* s);

    void* Create(CreateTypes kind, const CreateInfo& info, ISimpleCallBack* cb);
    unsigned long Insert(CreateTypes kind, unsigned long after);
    int GetChildCount(CreateTypes kind);
    unsigned GetDocumentCount() const;
    void GetAllDocuments(std::vector<document*>& out);
    void DestroyFile(document* doc, bool truncate);

    void InitElementCache();
    ComplexElementType* GetCached(complex_element_type* t);
    SimpleElementType* GetCached(simple_element_type* t);
    SimpleElementType* GetCached(simple_element_type_reference* r);
    const ComplexElementCache& GetComplexElementCache() const;
    const SimpleElementCache& GetSimpleElementCache() const;
    void DestroyCaches();

    bool ResolveExistingDefaultTypes();
    simple_element_type_reference* CreateDefaultSETData();
    complex_element_type_reference* CreateDefaultCET();
    base_index_type* CreateNewBaseIndexType();

    NuvIterator<document_type> beginDoc();
    NuvIterator<document_type> endDoc();
    NuvIterator<sub_index_type> beginSIT();
    NuvIterator<sub_index_type> endSIT();
    NuvIterator<complex_element_type> beginCET();
    NuvIterator<complex_element_type> endCET();
    NuvIterator<simple_element_type> beginSET();
    NuvIterator<simple_element_type> endSET();

    // A new id made from name (blanks become '_') that no record of list carries yet:
    // the name itself, else the name with "_1", "_2", ... appended.
    static std::string MakeUniqueId(const std::string& name, const base_index_type* list);
    static std::string MakeUniqueId(const std::string& name, const sub_index_type* list);
    static std::string MakeUniqueId(const std::string& name, const document_type* list);
    static std::string MakeUniqueId(const std::string& name, const complex_element_type* list);
    static std::string MakeUniqueId(const std::string& name, const simple_element_type* list);
    static std::string MakeUniqueId(const std::string& name, const user_defined_type* list);

    MoveResult MoveBaseIndex(base_index* idx, bool forward, base_index* listHead);
    MoveResult MoveSubIndex(sub_index* idx, bool forward, sub_index* listHead);
    void MoveDocumentType(document_type* t, bool towardHead);
    void MoveSubIndexType(sub_index_type* t, bool towardHead);
    void RemoveDocumentType(document_type* t);
    void RemoveSubindexType(sub_index_type* t);
    bool SyncETs(const std::set<ComplexElementType*>& addedGroups,
                 const std::set<ComplexElementType*>& removedGroups,
                 const std::set<SimpleElementType*>& addedFields,
                 const std::set<SimpleElementType*>& removedFields,
                 const std::set<ComplexElementType*>& changedGroups);

    ::session* session;
    Schema7File* schema7File;
    int sessionState;
    std::vector<document*> ownedDocuments;
    ComplexElementCache complexElementCache;
    SimpleElementCache simpleElementCache;
    user_defined_type* defaultStringType;
    simple_element_type* defaultServerNameType;
    simple_element_type* defaultServerLocationType;
    complex_element_type* defaultIndexInfoType;

private:
    void DeleteComplexElementCache();
    void DeleteSimpleElementCache();
    SimpleElementType* CachedOrNew(simple_element_type* t);
};

}  // namespace NUVKernel
