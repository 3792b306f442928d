/*
 * Builds the model's records and answers their labels. Type records, folders and documents start
 * with null links, today's date for start, end and last change, and the shared "active" and "user"
 * texts as state and user. Type references take an optional id text and target. Base and sub index
 * folders are exchanged in place within the session's list, where each folder links both to its
 * neighbours and to the session's head pointer.
 */
#include "nuvcore/model.h"

#include "model_defaults.h"
#include "nuvcore/utils.h"

using NUVKernel::Utils;

namespace {

// The common head of the six type records: dates today, state "active", user "user".
template <typename T>
void InitTypeHead(T& t) {
    // state and userLamu point at the shared nuvdefaults texts, which every new record shares, so
    // writing through them changes them for all records.
    t.next = nullptr;
    t.id = nullptr;
    t.description = nullptr;
    t.startDate = Utils::Today();
    t.endDate = Utils::Today();
    t.state = nuvdefaults::Active();
    t.dateLamu = Utils::Today();
    t.userLamu = nuvdefaults::User();
}

// Sets every pointer of a folder to null, including prev, on which SwapFolders depends. Dates,
// state and user are set as for a type head.
template <typename Folder>
void InitFolder(Folder& f) {
    f.next = nullptr;
    f.type = nullptr;
    f.externalSession = nullptr;
    f.elementLinks = nullptr;
    f.id = nullptr;
    f.name = nullptr;
    f.description = nullptr;
    f.startDate = Utils::Today();
    f.endDate = Utils::Today();
    f.state = nuvdefaults::Active();
    f.dateLamu = Utils::Today();
    f.userLamu = nuvdefaults::User();
    f.parent = nullptr;
    f.prev = nullptr;
}

// Reading the neighbours only after the back links are set makes the exchange right for
// distant nodes, neighbours in either order and nodes at either end.
template <typename Folder>
void SwapFolders(Folder* a, Folder* b, Folder*& head) {
    // A null b leaves the list unchanged. So does a equal to b, since every link is then written
    // back to itself.
    if (!b) return;
    Folder* pa = a->prev;
    Folder* pb = b->prev;
    if (pa) pa->next = b;
    b->prev = pa;
    if (pb) pb->next = a;
    a->prev = pb;
    // For a directly before b, pb is a, so a->next has just been set to a. Reading na now gives a,
    // which yields b->next = a and na->prev = b, as the swapped order needs.
    Folder* nb = b->next;
    Folder* na = a->next;
    a->next = nb;
    if (nb) nb->prev = a;
    b->next = na;
    if (na) na->prev = b;
    // The session's head is not any node's prev, so it follows the exchange separately. Only a or
    // b can be the head involved.
    if (head == a) {
        head = b;
    } else if (head == b) {
        head = a;
    }
}

// idref is null when no text is given; otherwise it holds what CloneString returns for that text.
// target may be null.
template <typename Ref, typename Target>
void InitTypeReference(Ref& r, const std::string* idref, Target* target) {
    r.next = nullptr;
    r.idref = idref ? Utils::CloneString(*idref) : nullptr;
    r.target = target;
}

}  // namespace

namespace nuvdefaults {
// Each static array has one address for the whole process, so every record given it shares the
// same text. It is returned as char* so it can be stored in the records' text fields.
char* Active() {
    static char text[] = "active";
    return text;
}
char* User() {
    static char text[] = "user";
    return text;
}
char* Empty() {
    static char text[] = "";
    return text;
}
}  // namespace nuvdefaults

complex_element_type_reference::complex_element_type_reference() {
    // The cast gives Target a record type; a bare nullptr would deduce std::nullptr_t.
    InitTypeReference(*this, nullptr, static_cast<complex_element_type*>(nullptr));
}
complex_element_type_reference::complex_element_type_reference(const std::string& ref,
                                                               complex_element_type* to) {
    InitTypeReference(*this, &ref, to);
}
const char* complex_element_type_reference::Label() const { return "ComplexElementTypeRef"; }

simple_element_type_reference::simple_element_type_reference() {
    InitTypeReference(*this, nullptr, static_cast<simple_element_type*>(nullptr));
}
simple_element_type_reference::simple_element_type_reference(const std::string& ref,
                                                             simple_element_type* to) {
    InitTypeReference(*this, &ref, to);
}
const char* simple_element_type_reference::Label() const { return "SimpleElementTypeRef"; }

user_defined_type_reference::user_defined_type_reference() {
    InitTypeReference(*this, nullptr, static_cast<user_defined_type*>(nullptr));
}
user_defined_type_reference::user_defined_type_reference(const std::string& ref,
                                                         user_defined_type* to) {
    InitTypeReference(*this, &ref, to);
}
const char* user_defined_type_reference::Label() const { return "UserDefinedTypeRef"; }

// The type's own fields start empty and at zero before the common head is filled.
base_index_type::base_index_type() : complexElements(nullptr), matchCount(0) {
    InitTypeHead(*this);
}
const char* base_index_type::Label() const { return "BaseIndexType"; }

sub_index_type::sub_index_type() : complexElements(nullptr), matchCount(0) {
    InitTypeHead(*this);
}
const char* sub_index_type::Label() const { return "SubIndexType"; }

// A new document type starts inactive.
document_type::document_type() : complexElements(nullptr), matchCount(0), active(false) {
    InitTypeHead(*this);
}
// Member-wise copy, assignment and destruction, defined here rather than in the class.
document_type::document_type(const document_type& other) = default;
document_type& document_type::operator=(const document_type& other) = default;
document_type::~document_type() = default;
const char* document_type::Label() const { return "DocumentType"; }

complex_element_type::complex_element_type()
    : simpleElements(nullptr), matchCount(0), inMultiView(false) {
    InitTypeHead(*this);
}
// Delegation runs the default constructor first, so only id and description, left null by the
// head, are replaced. Dates, state and user keep their defaults.
complex_element_type::complex_element_type(const std::string& newId,
                                           const std::string& newDescription)
    : complex_element_type() {
    id = Utils::CloneString(newId);
    description = Utils::CloneString(newDescription);
}

// A new simple type has no user-defined type and is marked unused in documents.
simple_element_type::simple_element_type() : userDefinedType(nullptr), usedInDocuments(false) {
    InitTypeHead(*this);
}
simple_element_type::simple_element_type(const std::string& newId,
                                         const std::string& newDescription)
    : simple_element_type() {
    id = Utils::CloneString(newId);
    description = Utils::CloneString(newDescription);
}

// A new user-defined type has no base type.
user_defined_type::user_defined_type() : baseType(nullptr) { InitTypeHead(*this); }
user_defined_type::user_defined_type(const std::string& newId, const std::string& newDescription)
    : user_defined_type() {
    id = Utils::CloneString(newId);
    description = Utils::CloneString(newDescription);
}

base_index::base_index() { InitFolder(*this); }
// The session's baseIndices head is passed in, so the list head follows the exchange. s must not
// be null.
void base_index::Swap(base_index* other, session* s) { SwapFolders(this, other, s->baseIndices); }

sub_index::sub_index() { InitFolder(*this); }
// The same as base_index::Swap, on the session's subIndices list.
void sub_index::Swap(sub_index* other, session* s) { SwapFolders(this, other, s->subIndices); }

// Unlike type records, a document is set in its initialiser list. All file facts and links start
// null, and the dates are today's.
document::document()
    : next(nullptr),
      documentType(nullptr),
      elementLinks(nullptr),
      id(nullptr),
      number(nullptr),
      path(nullptr),
      startDate(Utils::Today()),
      endDate(Utils::Today()),
      state(nuvdefaults::Active()),
      dateLamu(Utils::Today()),
      userLamu(nuvdefaults::User()),
      uniqueId(nullptr),
      version(nullptr),
      fileName(nullptr),
      fileExtension(nullptr),
      fileSize(nullptr),
      cTime(nullptr),
      aTime(nullptr),
      mTime(nullptr),
      checksum(nullptr),
      newer(nullptr),
      baseIndex(nullptr),
      subIndices(nullptr) {}

// A new session has every model list empty, every counter and depth at zero, no reader or writer
// and no filters.
session::session()
    : loaded(false),
      history(false),
      reader(nullptr),
      writer(nullptr),
      readBack{},
      legacyDocuments{},
      legacyItems{},
      legacyItemNumbers{},
      readerState(0),
      pushBackCount(0),
      uidCounter(0),
      documentCounter(0),
      projectRoot{},
      storePath{},
      projectInfo{},
      indexFilter(nullptr),
      fileNameFilter(nullptr),
      metaDataFilter(nullptr),
      metaDataFilterName(nullptr),
      writerDepth(0),
      filterKind(0),
      baseIndexTypes(nullptr),
      complexElementTypes(nullptr),
      documentTypes(nullptr),
      simpleElementTypes(nullptr),
      subIndexTypes(nullptr),
      userDefinedTypes(nullptr),
      baseIndices(nullptr),
      elementInstances(nullptr),
      documents(nullptr),
      subIndices(nullptr) {}
