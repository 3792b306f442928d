// Schema7File::SaveFile: writes the current session's types as a systematics file.
#include "systematics_writer.h"

#include <sstream>
#include <vector>

#include "current_session.h"
#include "nuvcore/schema7_file.h"
#include "nuvcore/session.h"
#include "nuvcore/type_handles.h"
#include "nuvcore/utils.h"
#include "platform/replacement_file.h"
#include "platform/file_system.h"
#include "platform/path.h"
#include "platform/text_mode.h"

namespace NUVKernel {

namespace {

// The indentation unit lives as long as the library; the depth is reset by every save.
const std::string kIndentUnit = "  ";
// Depth shared by every Indent: each live one adds a level, so after a Reset the two indents of
// WriteRecord put a record at 1 and its text children at 2.
int indentLevel = 0;

// Scheme and host as in the store file's namespace.
constexpr const char* kSystematicsNamespace = "http://www.nuvverkenner.nl/schemas/20051212";
constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// Null texts become empty, so a record without an id is written with id="".
const char* TextOf(const char* text) { return text ? text : ""; }

void EndLine(std::ostream& out) { out << std::endl; }

// The records of a list, oldest first, held as the list writers keep them.
template <typename Holder, typename Record>
std::vector<Holder> OldestFirst(Record* head) {
    // Lists are linked newest at head, since the reader prepends each record: reading A, B, C
    // gives C, B, A, which is collected in that order and returned reversed as A, B, C, the file's
    // order.
    std::vector<Holder> holders;
    for (; head; head = head->next) holders.emplace_back(head);
    return std::vector<Holder>(holders.rbegin(), holders.rend());
}

template <typename Ref>
void WriteReferenceLine(std::ostream& out, const Ref& ref) {
    // Both indents are taken so the depth rises as in WriteRecord, but only own's level is
    // written: under a record whose children are at 2, own is 3, six blanks.
    Indent own;
    Indent children;
    writeIndent(out, own.Level());
    out << '<' << ref.Label() << " idref=\"" << TextOf(ref.idref) << "\"/>";
    EndLine(out);
}

template <typename Ref>
void WriteReferenceList(std::ostream& out, int level, const char* listName, Ref* head) {
    writeIndent(out, level);
    // An empty list is written in its self-closing form, which readTypeReferenceList takes as a
    // list with no references.
    if (!head) {
        out << '<' << listName << "/>";
        EndLine(out);
        return;
    }
    out << '<' << listName << '>';
    EndLine(out);
    for (Ref* ref : OldestFirst<Ref*>(head)) WriteReferenceLine(out, *ref);
    writeIndent(out, level);
    out << "</" << listName << '>';
    EndLine(out);
}

// The frame that every type record shares; writeChild adds the kind's own child.
template <typename Record, typename ChildWriter>
void WriteRecord(std::ostream& out, const char* kind, const Record& r, ChildWriter writeChild) {
    Indent own;
    Indent children;
    // The record's tags sit at own's level and its text children one level deeper; both indents
    // end with the function, restoring the depth.
    writeIndent(out, own.Level());
    out << '<' << kind << " id=\"" << TextOf(r.id) << "\">";
    EndLine(out);
    XmlElementWriter text(out, children.Level());
    text.Write("description", r.description);
    text.Write("startDate", r.startDate);
    text.Write("endDate", r.endDate);
    text.Write("state", r.state);
    text.Write("dateLamu", r.dateLamu);
    text.Write("userLamu", r.userLamu);
    // The kind's child follows the six head texts, the order readTypeRecord reads them in.
    writeChild(text, children.Level());
    writeIndent(out, own.Level());
    out << "</" << kind << '>';
    EndLine(out);
}

void WriteUserDefinedTypes(std::ostream& out, user_defined_type* head) {
    for (const UserDefinedType& h : OldestFirst<UserDefinedType>(head)) {
        WriteRecord(out, "UserDefinedType", *h.type, [&](const XmlElementWriter& text, int) {
            text.Write("baseType", h.type->baseType);
        });
    }
}

void WriteSimpleElementTypes(std::ostream& out, simple_element_type* head) {
    for (const SimpleElementType& h : OldestFirst<SimpleElementType>(head)) {
        WriteRecord(out, "SimpleElementType", *h.type, [&](const XmlElementWriter&, int level) {
            WriteReferenceList(out, level, "userDefinedType", h.type->userDefinedType);
        });
    }
}

void WriteComplexElementTypes(std::ostream& out, complex_element_type* head) {
    for (const ComplexElementType& h : OldestFirst<ComplexElementType>(head)) {
        WriteRecord(out, "ComplexElementType", *h.type, [&](const XmlElementWriter&, int level) {
            WriteReferenceList(out, level, "simpleElements", h.type->simpleElements);
        });
    }
}

// Base-index, sub-index and document types: records named by their Label().
template <typename Record>
void WriteIndexOrDocumentTypes(std::ostream& out, Record* head) {
    for (const ElementBaseT<Record>& h : OldestFirst<ElementBaseT<Record>>(head)) {
        // The element name comes from the record's own Label(), unlike the other kinds, whose
        // names are fixed here.
        WriteRecord(out, h.type->Label(), *h.type, [&](const XmlElementWriter&, int level) {
            WriteReferenceList(out, level, "complexElements", h.type->complexElements);
        });
    }
}

// Types written without an id get one made from their description.
template <typename Record>
void GiveMissingIds(Record* head) {
    // Only records still without an id get one; MakeUniqueId is given the whole list of that kind,
    // and its result is copied into the pool.
    for (Record* r = head; r; r = r->next) {
        if (r->id) continue;
        r->id = Utils::CloneString(Session::MakeUniqueId(TextOf(r->description), head));
    }
}

void WriteSystematics(std::ostream& out, const session& s) {
    // Each save starts at depth 0, whatever an earlier save left.
    Indent::Reset();
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    EndLine(out);
    out << "<nuvXML_NUV_Systematics xmlns=\"" << kSystematicsNamespace
        << "\" xmlns:xsi=\"" << kSchemaInstanceNamespace << "\" xsi:schemaLocation=\""
        << kSystematicsNamespace << " c:\\_3.xsd\">";
    EndLine(out);
    WriteUserDefinedTypes(out, s.userDefinedTypes);
    WriteSimpleElementTypes(out, s.simpleElementTypes);
    WriteComplexElementTypes(out, s.complexElementTypes);
    WriteIndexOrDocumentTypes(out, s.baseIndexTypes);
    WriteIndexOrDocumentTypes(out, s.subIndexTypes);
    WriteIndexOrDocumentTypes(out, s.documentTypes);
    out << "</nuvXML_NUV_Systematics>";
}

}  // namespace

void writeIndent(std::ostream& out, int level) {
    for (int i = 0; i < level; ++i) out << kIndentUnit;
}

// The raised value is kept in level, so Level() stays the depth at construction while inner
// indents raise the shared counter.
Indent::Indent() : level(++indentLevel) {}
Indent::~Indent() { --indentLevel; }
void Indent::Reset() { indentLevel = 0; }

void XmlElementWriter::Write(const char* name, const char* text) const {
    writeIndent(out, level);
    out << '<' << name;
    // Null and empty texts both give the self-closing form, so the file does not tell them apart.
    if (text && *text) {
        out << '>' << text << "</" << name << '>';
    } else {
        out << "/>";
    }
    EndLine(out);
}

template <typename T>
ElementBaseT<T>::ElementBaseT(T* type) : type(type) {}
template <typename T>
ElementBaseT<T>::ElementBaseT(const ElementBaseT& other) = default;
template <typename T>
ElementBaseT<T>& ElementBaseT<T>::operator=(const ElementBaseT& other) = default;
template <typename T>
ElementBaseT<T>::~ElementBaseT() = default;

// Instantiations matching the extern declarations in the header, so other units use these three
// holders without instantiating them.
template class ElementBaseT<base_index_type>;
template class ElementBaseT<document_type>;
template class ElementBaseT<sub_index_type>;

bool Schema7File::SaveFile(const std::string& name) {
    ::session* s = detail::CurrentSession();
    // Without a current session nothing is opened or changed.
    if (!s) return false;
    platform::ReplacementFile file(name);
    if (!file.IsOpen()) return false;
    // Ids are given before writing, to document and sub-index types only; they stay on the
    // session's records even if the write or commit below fails.
    GiveMissingIds(s->documentTypes);
    GiveMissingIds(s->subIndexTypes);
    std::ostringstream out;
    WriteSystematics(out, *s);
    // The whole text is built in memory, written to the temporary path, then committed; either
    // step failing returns false.
    if (!platform::WriteTextFile(file.TempPath(), out.str()) || !file.Commit()) return false;
    // The name is kept only after a successful save, so the no-argument SaveFile writes to it next
    // time.
    fileName = name;
    return true;
}

bool Schema7File::SaveFile() { return SaveFile(fileName); }

}  // namespace NUVKernel
