#include "store_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "model_records.h"
#include "numbering.h"
#include "nuvcore/global_session.h"
#include "resolution.h"

namespace NUVKernel::detail {
namespace {

// Records nest only inside reference lists and wrappers; deeper nesting comes from a damaged
// file, and a record beyond it is passed over whole.
constexpr int kMaxDepth = 16;

bool IsRecord(int code) {
    return code == KeywordBaseIndexType || code == KeywordSubIndexType ||
           code == KeywordDocumentType || code == KeywordComplexElementType;
}

bool IsEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

constexpr TextField<document> kDocumentFields[] = {
    {"id", &document::number},
    {"path", &document::path},
    {"startDate", &document::startDate},
    {"endDate", &document::endDate},
    {"state", &document::state},
    {"dateLamu", &document::dateLamu},
    {"userLamu", &document::userLamu},
    {"uniqueId", &document::uniqueId},
    {"version", &document::version},
    {"fileName", &document::fileName},
    {"fileExtension", &document::fileExtension},
    {"fileSize", &document::fileSize},
    {"cTime", &document::cTime},
    {"aTime", &document::aTime},
    {"mTime", &document::mTime},
    {"checksum", &document::checksum},
};

template <typename Index>
constexpr TextField<Index> kIndexFields[] = {
    {"name", &Index::name},           {"description", &Index::description},
    {"startDate", &Index::startDate}, {"endDate", &Index::endDate},
    {"state", &Index::state},         {"dateLamu", &Index::dateLamu},
    {"userLamu", &Index::userLamu},
};

bool IsValueOf(const simple_element_type_reference* references, std::string_view name) {
    for (; references != nullptr; references = references->next) {
        if (references->idref != nullptr && name == references->idref) return true;
    }
    return false;
}

template <typename Type, typename Name>
void ListNames(Type* head, int code, std::vector<Name>& names, std::size_t& longest) {
    for (Type* t = head; t != nullptr; t = t->next) {
        if (t->id == nullptr) continue;
        names.push_back({t->id, StoreMatch{code, t}});
        longest = std::max(longest, std::strlen(t->id));
    }
}

// ' ', '>', '/', '<' and 0 end an element name.
bool EndsName(char c) {
    return c == ' ' || c == '>' || c == '/' || c == '<' || c == '\0';
}

}  // namespace

StoreReader::StoreReader(XmlReader& reader)
    : reader_(reader), s_(reader.GetSession()), uidDigits_(UidDigits()) {
    indexTypes();
    reserveForStore();
    reader_.ShareTexts(&texts_);
}

void StoreReader::reserveForStore() {
    // The store's size tells roughly how many records it holds: a document with its fields
    // and two element instances takes about a kilobyte.
    struct stat file {};
    if (s_->reader == nullptr || fstat(fileno(s_->reader), &file) != 0) return;
    const auto documents = static_cast<std::size_t>(file.st_size) / 1024;
    instances_.Reserve(2 * documents);
    versions_.Reserve(documents);
    pendingBaseReferences_.reserve(documents);
    pendingSubReferences_.reserve(documents / 2);
}

StoreReader::~StoreReader() {
    reader_.ShareTexts(nullptr);
}

void StoreReader::indexTypes() {
    // The search order of the store: base index types, complex element types, document types,
    // sub-index types, each from its head; the first match wins.
    ListNames(s_->baseIndexTypes, KeywordBaseIndexType, typeNames_, longestId_);
    ListNames(s_->complexElementTypes, KeywordComplexElementType, typeNames_, longestId_);
    ListNames(s_->documentTypes, KeywordDocumentType, typeNames_, longestId_);
    ListNames(s_->subIndexTypes, KeywordSubIndexType, typeNames_, longestId_);
    names_.Reserve(typeNames_.size());
    for (TypeName& name : typeNames_) names_.AddFirst(&name);
    // Room for the longest id followed by "Ref", and one more character.
    nameBuffer_.resize(longestId_ + 4);
    for (complex_element_type* t = s_->complexElementTypes; t != nullptr; t = t->next) {
        if (!IsEmpty(t->id)) wrapperNames_.push_back({t->id + 1, {}});
    }
    wrappers_.Reserve(wrapperNames_.size());
    std::size_t at = 0;
    for (complex_element_type* t = s_->complexElementTypes; t != nullptr; t = t->next) {
        if (!IsEmpty(t->id)) wrappers_.AddFirst(&wrapperNames_[at++])->types.push_back(t);
    }
}

std::string_view StoreReader::readElementName() {
    // The name ends at the first blank, which is consumed; a '>', '/' or '<' ends it too and
    // is read again by what follows. A name longer than every type id with "Ref" names none:
    // it is read, but only what fits is kept.
    const std::string_view ahead = reader_.Buffered();
    std::size_t end = 0;
    while (end < ahead.size() && !EndsName(ahead[end])) ++end;
    if (end < ahead.size()) {
        // Looked at where it stands in the buffer.
        reader_.Take(end + 1);
        if (ahead[end] != ' ' && ahead[end] != '\0') reader_.unreadChar();
        return ahead.substr(0, end);
    }
    char* name = nameBuffer_.data();
    const std::size_t keep = nameBuffer_.size();
    std::size_t length = 0;
    for (;;) {
        char c = reader_.readChar();
        if (c == '\0' || c == ' ') break;
        if (c == '>' || c == '/' || c == '<') {
            reader_.unreadChar();
            break;
        }
        if (length < keep) name[length++] = c;
    }
    return {name, length};
}

int StoreReader::matchStoreElementName(StoreMatch& matched) {
    std::string_view id = readElementName();
    matched = StoreMatch{};
    if (id.size() >= nameBuffer_.size()) return KeywordNone;
    bool isReference = id.size() >= 3 && id.substr(id.size() - 3) == "Ref";
    if (isReference) id.remove_suffix(3);
    const TypeName* found = names_.Find(id);
    if (found == nullptr) return KeywordNone;
    matched = found->match;
    if (isReference) ++matched.code;
    return matched.code;
}

char* StoreReader::readStoreElement(StoreMatch& matched) {
    matched = StoreMatch{};
    for (;;) {
        if (!reader_.skipToTagStart()) return nullptr;
        char c = reader_.readChar();
        if (c == '/') return nullptr;
        if (c == '!') {
            reader_.skipDeclaration();
            continue;
        }
        if (c == '?') {
            reader_.skipToTagEnd();
            continue;
        }
        reader_.unreadChar();
        int code = matchStoreElementName(matched);
        if (IsRecord(code) && depth_ >= kMaxDepth) {
            reader_.skipElementRest();
            reader_.MarkIncomplete();
            continue;
        }
        ++depth_;
        char* id = nullptr;
        switch (code) {
        case KeywordBaseIndexType:
            id = readIndex(s_->baseIndices, static_cast<base_index_type*>(matched.type),
                           KeywordBaseIndexTypeRef);
            break;
        case KeywordSubIndexType:
            id = readIndex(s_->subIndices, static_cast<sub_index_type*>(matched.type),
                           KeywordSubIndexTypeRef);
            break;
        case KeywordDocumentType:
            id = readDocument(static_cast<document_type*>(matched.type));
            break;
        case KeywordComplexElementType:
            id = readElementInstance(static_cast<complex_element_type*>(matched.type));
            break;
        case KeywordBaseIndexTypeRef:
        case KeywordComplexElementTypeRef:
        case KeywordDocumentTypeRef:
        case KeywordSubIndexTypeRef:
            id = reader_.readIdrefAttribute();
            break;
        default:
            reader_.skipElementRest();
            reader_.MarkIncomplete();
            break;
        }
        --depth_;
        if (id != nullptr) return id;
    }
}

template <typename Index, typename IndexType>
char* StoreReader::readIndex(Index*& head, IndexType* type, int referenceCode) {
    const auto holds = [this](std::string_view name) {
        return IsFieldOf(kIndexFields<Index>, name) || name == "parent" || isWrapper(name);
    };
    auto* index = NewModelRecord<Index>();
    index->type = type;
    index->id = reader_.readIdAttribute();
    for (const auto& [name, field] : kIndexFields<Index>) {
        index->*field = reader_.readElementText(name, holds);
    }
    index->parent = nullptr;
    // The first parent of a sub index that names no folder makes it a root.
    readIndexReferenceList(
        &index->parent, "parent", referenceCode,
        std::is_same_v<Index, sub_index> ? Unanswered::DropsList : Unanswered::Stays, holds);
    readElementLinks(&index->elementLinks);
    index->next = head;
    if (head != nullptr) head->prev = index;
    head = index;
    folders<Index>().AddFirst(index);
    RaiseUidCounter(s_, index->id, uidDigits_);
    reader_.finishClosingTag(type->id);
    return index->id;
}

document* StoreReader::newDocument() {
    // The current Session owns the documents it makes.
    auto* doc = static_cast<document*>(GlobalSession::Create(CreateDocument));
    return doc != nullptr ? doc : NewModelRecord<document>();
}

char* StoreReader::readDocument(document_type* type) {
    const auto holds = [this](std::string_view name) {
        return IsFieldOf(kDocumentFields, name) || name == "baseIndex" || name == "subIndices" ||
               isWrapper(name);
    };
    document* doc = newDocument();
    doc->documentType = type;
    doc->id = reader_.readIdAttribute();
    for (const auto& [name, field] : kDocumentFields) {
        doc->*field = reader_.readElementText(name, holds);
    }
    doc->baseIndex = nullptr;
    doc->subIndices = nullptr;
    readIndexReferenceList(&doc->baseIndex, "baseIndex", KeywordBaseIndexTypeRef, Unanswered::Stays,
                           holds);
    readIndexReferenceList(&doc->subIndices, "subIndices", KeywordSubIndexTypeRef,
                           Unanswered::Removed, holds);
    versions_.Add(doc);
    readElementLinks(&doc->elementLinks);
    doc->next = s_->documents;
    s_->documents = doc;
    RaiseUidCounter(s_, doc->id, uidDigits_);
    RaiseDocumentCounter(s_, doc->number);
    reader_.finishClosingTag(type->id);
    return doc->id;
}

char* StoreReader::readElementInstance(complex_element_type* type) {
    auto* instance = NewModelRecord<complex_element>();
    instance->next = nullptr;
    instance->type = type;
    instance->id = reader_.readIdAttribute();
    instance->values = readElementValues(type->simpleElements);
    instance->writeCount = 0;
    instance->next = s_->elementInstances;
    s_->elementInstances = instance;
    firstWithLastId_ = instances_.AddFirst(instance);
    RaiseUidCounter(s_, instance->id, uidDigits_);
    reader_.skipUnknownElements(
        [type](std::string_view name) { return IsValueOf(type->simpleElements, name); });
    reader_.skipToClosingTag(type->id);
    return instance->id;
}

simple_element* StoreReader::readElementValues(simple_element_type_reference* references) {
    // The n-th value belongs to the n-th reference; the file lists them from the last
    // reference to the first.
    std::vector<simple_element_type_reference*>& order = valueOrder_;
    order.clear();
    for (auto* r = references; r != nullptr; r = r->next) order.push_back(r);
    const auto holds = [references](std::string_view name) { return IsValueOf(references, name); };
    simple_element* values = nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* value = NewModelRecord<simple_element>();
        value->value =
            reader_.readElementText(std::string_view((*it)->idref ? (*it)->idref : ""), holds);
        value->carried = false;
        value->next = values;
        values = value;
    }
    return values;
}

template <typename Reference, typename Holds>
void StoreReader::readIndexReferenceList(Reference** list, const char* name, int referenceCode,
                                         Unanswered unanswered, const Holds& holds) {
    using Type = std::remove_pointer_t<decltype(Reference::type)>;
    using Folder = std::remove_pointer_t<decltype(Reference::target)>;
    for (;;) {
        if (!reader_.skipToTagStart()) return;
        int count = 0;
        if (!reader_.matchWordCounted(name, &count)) {
            // Absent: the '<', the letters that matched and the differing one come again.
            // An element the record does not hold may stand where the list should begin.
            reader_.unreadChars(count + 2);
            if (reader_.skipUnknownElements(holds)) continue;
            return;
        }
        char c = reader_.readChar();
        if (c == '/') {
            if (reader_.readChar() == '>') return;
            continue;
        }
        if (c != '>') continue;
        StoreMatch matched;
        while (char* idref = readStoreElement(matched)) {
            // A reference to a record of another kind has no place in this list.
            if (matched.code != referenceCode) continue;
            auto* reference = NewModelRecord<Reference>();
            reference->next = *list;
            reference->type = static_cast<Type*>(matched.type);
            reference->idref = idref;
            reference->target = folders<Folder>().Find(idref);
            *list = reference;
            if (reference->target == nullptr) pending(reference, list, unanswered);
        }
        if (reader_.matchWord(name) && reader_.readChar() == '>') return;
        if (reader_.AtEnd()) return;
    }
}

void StoreReader::readElementLinks(complex_element_reference** links) {
    while (complex_element_reference* newest = readElementInstances(links)) {
        reader_.finishClosingTag(newest->type->id);
    }
}

bool StoreReader::isWrapper(std::string_view name) const {
    return !name.empty() && wrappers_.Find(name.substr(1)) != nullptr;
}

bool StoreReader::readWrapperName(std::string_view& name, char& last) {
    // Up to the '>' of the start tag; a 0 ends the input. Only the first longestId_ + 1
    // characters are kept.
    const std::string_view ahead = reader_.Buffered();
    std::size_t end = 0;
    while (end < ahead.size() && ahead[end] != '>' && ahead[end] != '\0') ++end;
    if (end < ahead.size()) {
        reader_.Take(end + 1);
        if (ahead[end] == '\0') return false;
        if (end > 0) last = ahead[end - 1];
        name = ahead.substr(0, end);
        return true;
    }
    char* kept = nameBuffer_.data();
    std::size_t length = 0;
    const std::size_t keep = longestId_ + 1;
    for (char c; (c = reader_.readChar()) != '>';) {
        if (c == '\0') return false;
        last = c;
        if (length < keep) kept[length++] = c;
    }
    name = {kept, length};
    return true;
}

complex_element_reference* StoreReader::readElementInstances(complex_element_reference** links) {
    complex_element_reference* newest = nullptr;
    for (;;) {
        char c;
        do {
            c = reader_.readChar();
        } while (XmlReader::isBlank(c));
        if (c != '<') return nullptr;
        c = reader_.readChar();
        if (c == '/') return newest;
        // The wrapper's first letter is not compared: the writer lower-cases it.
        std::string_view name;
        char last = c;
        if (!readWrapperName(name, last)) return newest;
        const WrapperName* found = name.size() <= longestId_ ? wrappers_.Find(name) : nullptr;
        if (found == nullptr) {
            // A wrapper that names no complex element type is passed over whole.
            if (last != '/') reader_.skipElementContent();
            reader_.MarkIncomplete();
            continue;
        }
        for (complex_element_type* type : found->types) {
            StoreMatch matched;
            char* idref = readStoreElement(matched);
            if (idref == nullptr) {
                // The wrapper ended without an element inside; its "</" has been read.
                if (newest != nullptr) return newest;
                reader_.finishClosingTag(type->id);
                break;
            }
            auto* link = NewModelRecord<complex_element_reference>();
            link->next = *links;
            link->type = type;
            link->idref = idref;
            // An instance read in full inside its wrapper was just added to the instances.
            link->target = matched.code == KeywordComplexElementType ? firstWithLastId_
                                                                     : instances_.Find(idref);
            if (link->target == nullptr) pendingLinks_.push_back(link);
            *links = link;
            newest = link;
        }
    }
}

void StoreReader::pending(base_index_reference* reference, base_index_reference**, Unanswered) {
    pendingBaseReferences_.push_back(reference);
}

void StoreReader::pending(sub_index_reference* reference, sub_index_reference** list,
                          Unanswered unanswered) {
    pendingSubReferences_.push_back({reference, list, unanswered});
}

void StoreReader::resolveReferences() {
    // Every record of the store has been read: what was not found while it was read is
    // looked up once more, and what still finds nothing goes as the rules say.
    for (complex_element_reference* link : pendingLinks_) {
        link->target = instances_.Find(link->idref);
    }
    for (base_index_reference* reference : pendingBaseReferences_) {
        reference->target = baseIndices_.Find(reference->idref);
    }
    for (const PendingSubReference& p : pendingSubReferences_) {
        p.reference->target = subIndices_.Find(p.reference->idref);
        if (p.reference->target != nullptr) continue;
        if (p.unanswered == Unanswered::DropsList) {
            if (*p.list == p.reference) *p.list = nullptr;
        } else if (p.unanswered == Unanswered::Removed) {
            for (sub_index_reference** at = p.list; *at != nullptr; at = &(*at)->next) {
                if (*at == p.reference) {
                    *at = p.reference->next;
                    break;
                }
            }
        }
    }
    pendingLinks_.clear();
    pendingBaseReferences_.clear();
    pendingSubReferences_.clear();
}

}  // namespace NUVKernel::detail
