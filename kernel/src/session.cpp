#include "nuvcore/session.h"

#include <string>

#include "nuvcore/nuv_document_life.h"
#include "nuvcore/nuv_documents.h"
#include "model_lists.h"
#include "model_records.h"
#include "nuvcore/utils.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/real_folder.h"

namespace NUVKernel {

namespace {

using detail::CountList;
using detail::NewModelRecord;

// Links node at the head of the list, or right after the node after.
template <typename T>
void LinkAfter(T*& head, T* node, T* after) {
    if (after) {
        node->next = after->next;
        after->next = node;
    } else {
        node->next = head;
        head = node;
    }
}

template <typename Record>
Record* NamedRecord(const CreateInfo& info, const Record* list) {
    std::string id = info.option ? Session::MakeUniqueId(info.name, list) : info.name;
    return detail::NewModelRecord<Record>(id, info.name);
}

}  // namespace

CreateInfo::CreateInfo(const std::string& n, bool a, bool o) : attach(a), option(o), name(n) {}
CreateInfo::CreateInfo(bool a) : attach(a), option(false) {}

Session::Session(::session* s)
    : session(s),
      schema7File(nullptr),
      sessionState(0),
      defaultStringType(nullptr),
      defaultServerNameType(nullptr),
      defaultServerLocationType(nullptr),
      defaultIndexInfoType(nullptr) {}

Session::~Session() {
    for (document* d : ownedDocuments) detail::DeleteModelRecord(d);
    ownedDocuments.clear();
    DestroyCaches();
    delete schema7File;
}

::session* Session::GetSession() const { return session; }
Session::operator ::session*() { return session; }
Schema7File* Session::GetSchema7File() const { return schema7File; }

void Session::SetSchema7File(Schema7File* f, bool deleteOld) {
    if (deleteOld && schema7File && schema7File != f) delete schema7File;
    schema7File = f;
}

void Session::SetSession(::session* s) {
    if (s == session) return;
    session = s;
    sessionState = 0;
    delete schema7File;
    schema7File = nullptr;
}

void* Session::Create(CreateTypes kind, const CreateInfo& info, ISimpleCallBack* cb) {
    switch (kind) {
    case CreateBaseIndex:
        return NewModelRecord<base_index>();
    case CreateComplexElementType:
        return NewModelRecord<complex_element_type>();
    case CreateDocument: {
        auto* d = NewModelRecord<document>();
        if (info.attach) ownedDocuments.push_back(d);
        return d;
    }
    case CreateSchema7File: {
        auto* f = new Schema7File(info.name, info.option, cb);
        if (info.attach) SetSchema7File(f, false);
        return f;
    }
    case CreateDocumentType:
        return NewModelRecord<document_type>();
    case CreateBaseIndexType: {
        auto* t = NewModelRecord<base_index_type>();
        if (info.option) {
            t->id = Utils::CloneString("Project");
            t->description = Utils::CloneString(info.name.empty() ? "Project" : info.name);
        }
        return t;
    }
    case CreateNamedComplexElementType:
        return NamedRecord(info, session ? session->complexElementTypes : nullptr);
    case CreateComplexElementTypeReference:
        return NewModelRecord<complex_element_type_reference>(info.name, nullptr);
    case CreateNamedSimpleElementType:
        return NamedRecord(info, session ? session->simpleElementTypes : nullptr);
    case CreateSimpleElementTypeReference:
        return NewModelRecord<simple_element_type_reference>(info.name, nullptr);
    case CreateSubIndexType:
    default:
        return nullptr;
    }
}

unsigned long Session::Insert(CreateTypes kind, unsigned long after) {
    if (!session) return 0;
    if (kind == CreateSubIndexType) {
        auto* t = NewModelRecord<sub_index_type>();
        LinkAfter(session->subIndexTypes, t, reinterpret_cast<sub_index_type*>(after));
        t->complexElements = CreateDefaultCET();
        return reinterpret_cast<unsigned long>(t);
    }
    if (kind == CreateDocumentType) {
        auto* t = NewModelRecord<document_type>();
        LinkAfter(session->documentTypes, t, reinterpret_cast<document_type*>(after));
        t->complexElements = CreateDefaultCET();
        return reinterpret_cast<unsigned long>(t);
    }
    return 0;
}

int Session::GetChildCount(CreateTypes kind) {
    if (kind == CreateDocumentType) return session ? CountList(session->documentTypes) : 0;
    if (kind == CreateSubIndexType) return session ? CountList(session->subIndexTypes) : 0;
    return -1;
}

unsigned Session::GetDocumentCount() const { return static_cast<unsigned>(ownedDocuments.size()); }

void Session::GetAllDocuments(std::vector<document*>& out) {
    for (document* d = nuvGetFirstDocument(); d; d = nuvGetNextDocument(d)) out.push_back(d);
}

void Session::DestroyFile(document* doc, bool truncate) {
    if (!doc) return;
    if (truncate) {
        // The path is the project folder, the document's folder and its number's name: emptied
        // through the project's real folders only, and a stored file with other names too
        // leaves them their bytes.
        const std::string path = nuvGetDocumentPath(doc);
        const std::string name = std::string(doc->number ? doc->number : "") + ".nuv";
        const std::string below = std::string(doc->path ? doc->path : "") + name;
        if (path.size() > below.size() && path.ends_with(below)) {
            platform::RealFolder(platform::NativePath(path.substr(0, path.size() - below.size())),
                                 platform::NativePath(doc->path))
                .EmptyFile(name);
        }
    }
    nuvRemoveDocument(doc);
}

// ---- Caches of type handles ----

SimpleElementType* Session::CachedOrNew(simple_element_type* t) {
    SimpleElementType*& w = simpleElementCache[t];
    if (!w) w = new SimpleElementType(t);
    return w;
}

void Session::InitElementCache() {
    DestroyCaches();
    if (!session) return;
    for (complex_element_type* g = session->complexElementTypes; g; g = g->next) {
        auto* group = new ComplexElementType(g);
        complexElementCache[g] = group;
        for (simple_element_type_reference* r = g->simpleElements; r; r = r->next) {
            if (r->target) group->members.push_back(CachedOrNew(r->target));
        }
    }
    for (simple_element_type* f = session->simpleElementTypes; f; f = f->next) CachedOrNew(f);
}

ComplexElementType* Session::GetCached(complex_element_type* t) {
    auto it = complexElementCache.find(t);
    return it == complexElementCache.end() ? nullptr : it->second;
}

SimpleElementType* Session::GetCached(simple_element_type* t) {
    auto it = simpleElementCache.find(t);
    return it == simpleElementCache.end() ? nullptr : it->second;
}

SimpleElementType* Session::GetCached(simple_element_type_reference* r) {
    return r && r->target ? GetCached(r->target) : nullptr;
}

const Session::ComplexElementCache& Session::GetComplexElementCache() const {
    return complexElementCache;
}
const Session::SimpleElementCache& Session::GetSimpleElementCache() const {
    return simpleElementCache;
}

void Session::DeleteComplexElementCache() {
    for (auto& entry : complexElementCache) delete entry.second;
    complexElementCache.clear();
}

void Session::DeleteSimpleElementCache() {
    for (auto& entry : simpleElementCache) delete entry.second;
    simpleElementCache.clear();
}

void Session::DestroyCaches() {
    DeleteComplexElementCache();
    DeleteSimpleElementCache();
}

// ---- Iterators over the type lists ----

NuvIterator<document_type> Session::beginDoc() {
    return session ? NuvIterator<document_type>(&session->documentTypes) : endDoc();
}
NuvIterator<document_type> Session::endDoc() { return {}; }
NuvIterator<sub_index_type> Session::beginSIT() {
    return session ? NuvIterator<sub_index_type>(&session->subIndexTypes) : endSIT();
}
NuvIterator<sub_index_type> Session::endSIT() { return {}; }
NuvIterator<complex_element_type> Session::beginCET() {
    return session ? NuvIterator<complex_element_type>(&session->complexElementTypes) : endCET();
}
NuvIterator<complex_element_type> Session::endCET() { return {}; }
NuvIterator<simple_element_type> Session::beginSET() {
    return session ? NuvIterator<simple_element_type>(&session->simpleElementTypes) : endSET();
}
NuvIterator<simple_element_type> Session::endSET() { return {}; }

}  // namespace NUVKernel
