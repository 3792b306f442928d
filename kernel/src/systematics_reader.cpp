#include "systematics_reader.h"

#include "model_records.h"
#include "nuvcore/model.h"

namespace NUVKernel::detail {
namespace {

// Type records nest only inside reference lists; deeper nesting comes from a damaged file,
// and a record beyond it is passed over whole.
constexpr int kMaxDepth = 16;

// The head texts of every type record, in the order of the file.
template <typename Record>
constexpr TextField<Record> kHeadTexts[] = {
    {"description", &Record::description}, {"startDate", &Record::startDate},
    {"endDate", &Record::endDate},         {"state", &Record::state},
    {"dateLamu", &Record::dateLamu},       {"userLamu", &Record::userLamu},
};

// The element after the head texts: the list or text a record of this kind holds.
template <typename Record>
constexpr std::string_view KindChild() {
    if constexpr (requires(Record r) { r.baseType; }) {
        return "baseType";
    } else if constexpr (requires(Record r) { r.userDefinedType; }) {
        return "userDefinedType";
    } else if constexpr (requires(Record r) { r.simpleElements; }) {
        return "simpleElements";
    } else {
        return "complexElements";
    }
}

}  // namespace

SystematicsReader::SystematicsReader(XmlReader& reader)
    : reader_(reader), s_(reader.GetSession()) {}

char* SystematicsReader::readSystematicsElement() {
    rootRead_ = false;
    for (;;) {
        if (!reader_.skipToTagStart()) return nullptr;
        char c = reader_.readChar();
        if (c == '!') {
            readComment();
            continue;
        }
        if (c == '/') return nullptr;
        reader_.unreadChar();
        int code = reader_.lexSystematicsKeyword();
        switch (code) {
        case KeywordNone:
            // An element of no kind the file holds, passed over whole: the character that
            // differed from every keyword may be the end of its start tag.
            reader_.unreadChar();
            reader_.skipElementRest();
            reader_.MarkIncomplete();
            continue;
        case KeywordSystematicsRoot:
        case KeywordStoreRoot:
            reader_.skipToTagEnd();
            rootRead_ = true;
            if (!rootName_) {
                rootName_ = code == KeywordStoreRoot ? "nuvXML_MessageSchema"
                                                     : "nuvXML_NUV_Systematics";
            }
            return nullptr;
        case KeywordBaseIndexTypeRef:
        case KeywordComplexElementTypeRef:
        case KeywordDocumentTypeRef:
        case KeywordSimpleElementTypeRef:
        case KeywordSubIndexTypeRef:
        case KeywordUserDefinedTypeRef:
            return reader_.readIdrefAttribute();
        default:
            if (depth_ >= kMaxDepth) {
                reader_.skipElementRest();
                reader_.MarkIncomplete();
                continue;
            }
            ++depth_;
            char* id = readRecord(code);
            --depth_;
            return id;
        }
    }
}

bool SystematicsReader::AtRootEndTag() {
    // Every scan that stops at an end tag has read its "</".
    return rootName_ && reader_.matchEndTag(rootName_);
}

char* SystematicsReader::readRecord(int code) {
    switch (code) {
    case KeywordBaseIndexType:
        return readTypeRecord(s_->baseIndexTypes, "BaseIndexType")->id;
    case KeywordComplexElementType:
        return readTypeRecord(s_->complexElementTypes, "ComplexElementType")->id;
    case KeywordDocumentType:
        return readTypeRecord(s_->documentTypes, "DocumentType")->id;
    case KeywordSimpleElementType:
        return readTypeRecord(s_->simpleElementTypes, "SimpleElementType")->id;
    case KeywordSubIndexType:
        return readTypeRecord(s_->subIndexTypes, "SubIndexType")->id;
    default:
        return readTypeRecord(s_->userDefinedTypes, "UserDefinedType")->id;
    }
}

template <typename Record>
Record* SystematicsReader::readTypeRecord(Record*& head, const char* kindName) {
    static constexpr std::string_view child = KindChild<Record>();
    const auto holds = [](std::string_view name) {
        return IsFieldOf(kHeadTexts<Record>, name) || name == child;
    };
    auto* record = NewModelRecord<Record>();
    record->id = reader_.readIdAttribute();
    for (const auto& [name, field] : kHeadTexts<Record>) {
        record->*field = reader_.readElementText(name, holds);
    }
    if constexpr (requires { record->baseType; }) {
        record->baseType = reader_.readElementText(child, holds);
    } else if constexpr (requires { record->userDefinedType; }) {
        record->userDefinedType = readTypeReferenceList<user_defined_type_reference>(child.data());
        record->usedInDocuments = false;
    } else if constexpr (requires { record->simpleElements; }) {
        record->simpleElements = readTypeReferenceList<simple_element_type_reference>(child.data());
    } else {
        record->complexElements =
            readTypeReferenceList<complex_element_type_reference>(child.data());
    }
    if constexpr (requires { record->active; }) record->active = true;
    record->next = head;
    head = record;
    reader_.skipUnknownElements(holds);
    reader_.skipToClosingTag(kindName);
    return record;
}

template <typename Reference>
Reference* SystematicsReader::readTypeReferenceList(const char* name) {
    Reference* list = nullptr;
    for (;;) {
        // The list's start tag, or its empty form.
        bool opened = false;
        while (!opened) {
            if (!reader_.skipToTagStart()) return list;
            if (!reader_.matchWord(name)) {
                // A tag of another element, passed over.
                reader_.MarkIncomplete();
                continue;
            }
            char c = reader_.readChar();
            if (c == '/') {
                if (reader_.readChar() == '>') return list;
            } else if (c == '>') {
                opened = true;
            }
        }
        while (char* idref = readSystematicsElement()) {
            auto* reference = NewModelRecord<Reference>();
            reference->idref = idref;
            reference->next = list;
            list = reference;
        }
        if (reader_.matchWord(name) && reader_.readChar() == '>') return list;
        if (reader_.AtEnd()) return list;
    }
}

void SystematicsReader::readComment() {
    // "<!" has been read: two characters ("--"), then the text up to the first '-', which
    // starts the comment end ("-->").
    reader_.readChar();
    reader_.readChar();
    for (;;) {
        char c = reader_.readChar();
        if (c == '\0') return;
        if (c == 'P') {
            readProjectInfo();
            continue;
        }
        if (c == '-') break;
    }
    reader_.readChar();
    reader_.readChar();
    s_->readerState = 1;
}

void SystematicsReader::readProjectInfo() {
    // "P" has been read. On a difference the differing character is read again by the scan,
    // so a '-' there still ends the comment.
    for (const char* p = "rojectInfo "; *p != '\0'; ++p) {
        if (reader_.readChar() != *p) {
            reader_.unreadChar();
            return;
        }
    }
    char digit = reader_.readChar();
    if (digit < '0' || digit > '2') {
        reader_.unreadChar();
        return;
    }
    for (const char* p = "=\""; *p != '\0'; ++p) {
        if (reader_.readChar() != *p) {
            reader_.unreadChar();
            return;
        }
    }
    char* slot = s_->projectInfo[digit - '0'];
    int length = 0;
    for (;;) {
        char c = reader_.readChar();
        if (c == '\0' || c == '"') break;
        // A text longer than the slot holds is cut; the rest is read and dropped.
        if (length < kProjectInfoSize - 1) slot[length++] = c;
    }
    slot[length] = '\0';
}

}  // namespace NUVKernel::detail
