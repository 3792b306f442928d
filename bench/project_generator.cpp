/*
 * Builds the XML texts of a benchmark project's systematics and store, and writes them into a
 * project folder along with two copied schema files and, if asked, one stored file per document.
 * SystematicsBuilder collects the systematics in its own buffer, indenting two blanks per level.
 * StoreBuilder appends tab-indented elements to a string owned by StoreText. StoreText gives the
 * low uids to the folders and the uids after them to the documents, uses BaseFolderChoice to
 * spread documents over base-index folders, and uses FolderOf to turn each eight-digit number into
 * a nested folder path. GenerateProject makes the folders, writes both files, copies the schemas
 * and writes the stored files last.
 */
#include "project_generator.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_mode.h"

namespace nuvbench {
namespace {

// Every line written ends in CR LF, both through the builders and in the literal header lines of
// both texts.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::string_view kSystematicsNamespace = "http://www.nuvverkenner.nl/schemas/20051212";
constexpr std::string_view kStoreNamespace = "http://www.nuvverkenner.nl/schemas/20061016";
// The schemas of the systematics and of the store, as the demo project has them; an
// administrator's open asks for both.
constexpr const char* kTemplateSchemas[] = {"_3.xsd", "10.xsd"};

// ---- The systematics: two blanks per level ----

class SystematicsBuilder {
public:
    // Writes one level-1 record with six fixed level-2 texts, then appends child unchanged, so
    // child must already be indented and line-ended, as List's output is.
    void Record(std::string_view kind, std::string_view id, std::string_view child) {
        line(1, "<" + std::string(kind) + " id=\"" + std::string(id) + "\">");
        text("description", id);
        text("startDate", "2006-03-02");
        text("endDate", "2999-12-31");
        text("state", "active");
        text("dateLamu", "2006-03-02");
        text("userLamu", "user");
        out_ += child;
        line(1, "</" + std::string(kind) + ">");
    }
    // Gives a level-2 list (four blanks) of level-3 references (six blanks); for example, idrefs
    // {"naam","omschrijving"} yield four lines, the opening tag, two references and the closing
    // tag.
    static std::string List(std::string_view list, std::string_view reference,
                            std::initializer_list<std::string_view> idrefs) {
        std::string text = "    <" + std::string(list) + ">\r\n";
        for (std::string_view idref : idrefs) {
            text += "      <" + std::string(reference) + " idref=\"" + std::string(idref) +
                    "\"/>\r\n";
        }
        return text + "    </" + std::string(list) + ">\r\n";
    }
    // Moves the buffer out, so this is the last call on the builder.
    std::string Take() { return std::move(out_); }
    // Lets SystematicsText write the XML declaration, root tags and closing tag straight into the
    // same buffer around the records.
    std::string& Out() { return out_; }

private:
    void line(int level, const std::string& text) {
        out_.append(static_cast<std::size_t>(level) * 2, ' ');
        out_ += text;
        out_ += kLineEnd;
    }
    void text(std::string_view name, std::string_view value) {
        line(2, "<" + std::string(name) + ">" + std::string(value) + "</" + std::string(name) +
                    ">");
    }
    std::string out_;
};

// ---- The store: one tab per level ----

class StoreBuilder {
public:
    // Keeps a reference, so the string must outlive the builder; StoreText keeps both in the same
    // scope.
    explicit StoreBuilder(std::string& out) : out_(out) {}

    void Indent(int level) { out_.append(static_cast<std::size_t>(level), '\t'); }
    // An empty value gives a self-closing element; for example, Text(2, "name", "") writes two
    // tabs and then <name/>.
    void Text(int level, std::string_view name, std::string_view value) {
        Indent(level);
        out_ += '<';
        out_ += name;
        if (value.empty()) {
            out_ += "/>";
        } else {
            out_ += '>';
            out_ += value;
            out_ += "</";
            out_ += name;
            out_ += '>';
        }
        out_ += kLineEnd;
    }
    void Start(int level, std::string_view name, std::string_view id) {
        Indent(level);
        out_ += '<';
        out_ += name;
        out_ += " id=\"";
        out_ += id;
        out_ += "\">";
        out_ += kLineEnd;
    }
    void End(int level, std::string_view name) {
        Indent(level);
        out_ += "</";
        out_ += name;
        out_ += '>';
        out_ += kLineEnd;
    }
    // Opening tag without attributes, for wrappers such as parent, baseIndex and subIndices,
    // closed later with End.
    void Open(int level, std::string_view name) {
        Indent(level);
        out_ += '<';
        out_ += name;
        out_ += '>';
        out_ += kLineEnd;
    }
    // Appends "Ref" to the type; for example, Reference(3, "Project", "UID_00000003") writes three
    // tabs and then <ProjectRef idref="UID_00000003"/>.
    void Reference(int level, std::string_view typeId, std::string_view id) {
        Indent(level);
        out_ += '<';
        out_ += typeId;
        out_ += "Ref idref=\"";
        out_ += id;
        out_ += "\"/>";
        out_ += kLineEnd;
    }
    // A wrapper with the instance in full; values in the order of the type's references.
    void Instance(int level, std::string_view wrapper, std::string_view typeId,
                  std::string_view id, std::initializer_list<std::pair<std::string_view,
                                                                       std::string_view>> values) {
        // Puts the wrapper at level, the typed element at level + 1 and its values at level + 2;
        // unlike Text, an empty value still gets an opening and a closing tag.
        Open(level, wrapper);
        Start(level + 1, typeId, id);
        for (const auto& [name, value] : values) {
            Indent(level + 2);
            out_ += '<';
            out_ += name;
            out_ += '>';
            out_ += value;
            out_ += "</";
            out_ += name;
            out_ += '>';
            out_ += kLineEnd;
        }
        End(level + 1, typeId);
        End(level, wrapper);
    }

private:
    std::string& out_;
};

// Zero-pads to eight digits; for example, Uid(3) gives "UID_00000003".
std::string Uid(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "UID_%08d", n);
    return text;
}

// Number(1) gives "00000001"; FolderOf relies on the first six of these digits.
std::string Number(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%08d", n);
    return text;
}

// The base-index folder of each document, by position in the list.
class BaseFolderChoice {
public:
    // large_ stays 0 unless a large folder is asked for and there is more than one folder, and it
    // is capped at the document count. The stride spaces the large folder's documents; for
    // example, 100 documents with 10 large give a stride of 10.
    explicit BaseFolderChoice(const ProjectShape& shape)
        : folders_(shape.baseFolders),
          large_(shape.largeFolderDocuments > 0 && folders_ > 1
                     ? std::min(shape.largeFolderDocuments, shape.documents)
                     : 0),
          stride_(large_ > 0 ? shape.documents / large_ : 0) {}

    // Called for the documents in order.
    int Next(int d) {
        // Plain turn-taking; with 8 folders, document 9 goes to folder 1. Folders_ must not be 0
        // here, which is why StoreText calls this only when there are base folders.
        if (large_ == 0) return d % folders_;
        // The check on d / stride_ caps the count because the stride is rounded down: 25 documents
        // and 10 large give a stride of 2, which has 13 multiples, but only d = 0 to 18 are taken.
        if (d % stride_ == 0 && d / stride_ < large_) return 0;
        // The other folders 1 to folders_-1 take turns by their own counter, not by d, so no
        // folder is skipped when folder 0 takes a document.
        return 1 + others_++ % (folders_ - 1);
    }

private:
    int folders_;
    int large_;
    int stride_;
    // Advances on every call that does not go to folder 0, so the result depends on Next being
    // called once per document, in order.
    int others_ = 0;
};

// Splits the first six digits into three two-digit folders; "00001234" gives "doc\00\00\12\". The
// number needs at least six characters.
std::string FolderOf(const std::string& number) {
    return "doc\\" + number.substr(0, 2) + "\\" + number.substr(2, 2) + "\\" +
           number.substr(4, 2) + "\\";
}

// A parentUid of 0 or less marks a root and leaves out the parent element; instanceUid is the id
// of the folder's IndexInfo.
void WriteFolder(StoreBuilder& out, std::string_view type, int uid, int parentUid,
                 const std::string& name, int instanceUid) {
    out.Start(1, type, Uid(uid));
    out.Text(2, "name", name);
    out.Text(2, "description", "map " + name);
    out.Text(2, "startDate", "2014-03-09");
    out.Text(2, "endDate", "2999-12-31");
    out.Text(2, "state", "active");
    out.Text(2, "dateLamu", "2014-03-09");
    out.Text(2, "userLamu", "user");
    if (parentUid > 0) {
        out.Open(2, "parent");
        out.Reference(3, type, Uid(parentUid));
        out.End(2, "parent");
    }
    out.Instance(2, "indexInfo", "IndexInfo", Uid(instanceUid),
                 {{"naam", name}, {"omschrijving", "omschrijving van " + name}});
    out.End(1, type);
}

// One stored file per document, in the folder its number gives.
void WriteStoredFiles(const std::string& projectFolder, const ProjectShape& shape) {
    // One buffer of 'x' bytes is shared by every stored file.
    const std::string bytes(static_cast<std::size_t>(shape.storedFileBytes), 'x');
    std::string madeFolder;
    for (int d = 0; d < shape.documents; ++d) {
        const std::string number = Number(d + 1);
        const std::string folder = projectFolder + FolderOf(number);
        // Since the path leaves out the last two digits, documents come in runs of up to 100 per
        // folder, and madeFolder limits folder creation to one call per run.
        if (folder != madeFolder && !platform::CreateDirectories(folder)) {
            throw std::runtime_error("cannot make " + folder);
        }
        madeFolder = folder;
        // The stored file is named after the document number with the extension .nuv.
        if (!platform::WriteBinaryFile(folder + number + ".nuv", bytes)) {
            throw std::runtime_error("cannot write the stored file of " + number);
        }
    }
}

}  // namespace

// Declares the type ids that StoreText uses as element names: Tekst, six simple elements of that
// type, the groups IndexInfo, DocumentInfo and Adres, Project and Dossier holding IndexInfo, and
// Brief and Nota holding DocumentInfo and Adres.
std::string SystematicsText() {
    SystematicsBuilder b;
    std::string& out = b.Out();
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    out += "<nuvXML_NUV_Systematics xmlns=\"" + std::string(kSystematicsNamespace) +
           "\" xmlns:xsi=\"" + std::string(kInstanceNamespace) + "\" xsi:schemaLocation=\"" +
           std::string(kSystematicsNamespace) + " c:\\_3.xsd\">\r\n";
    // Tekst's child is not a list, so its level-2 line is written out by hand with four blanks.
    b.Record("UserDefinedType", "Tekst", "    <baseType>STRING</baseType>\r\n");
    for (const char* field : {"naam", "omschrijving", "datum", "kenmerk", "straat", "plaats"}) {
        b.Record("SimpleElementType", field,
                 SystematicsBuilder::List("userDefinedType", "UserDefinedTypeRef", {"Tekst"}));
    }
    b.Record("ComplexElementType", "IndexInfo",
             SystematicsBuilder::List("simpleElements", "SimpleElementTypeRef",
                                      {"naam", "omschrijving"}));
    b.Record("ComplexElementType", "DocumentInfo",
             SystematicsBuilder::List("simpleElements", "SimpleElementTypeRef",
                                      {"datum", "kenmerk"}));
    b.Record("ComplexElementType", "Adres",
             SystematicsBuilder::List("simpleElements", "SimpleElementTypeRef",
                                      {"straat", "plaats"}));
    const std::string groups =
        SystematicsBuilder::List("complexElements", "ComplexElementTypeRef", {"IndexInfo"});
    b.Record("BaseIndexType", "Project", groups);
    b.Record("SubIndexType", "Dossier", groups);
    const std::string documentGroups = SystematicsBuilder::List(
        "complexElements", "ComplexElementTypeRef", {"DocumentInfo", "Adres"});
    b.Record("DocumentType", "Brief", documentGroups);
    b.Record("DocumentType", "Nota", documentGroups);
    // Unlike the store, the systematics ends without a line end.
    out += "</nuvXML_NUV_Systematics>";
    return b.Take();
}

std::string StoreText(const ProjectShape& shape) {
    std::string text;
    // A size estimate per document and per folder, to avoid regrowth; the string still grows if
    // the estimate falls short.
    text.reserve(static_cast<std::size_t>(shape.documents) * 1900 +
                 static_cast<std::size_t>(shape.baseFolders + shape.subFolders) * 700);
    StoreBuilder out(text);
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    text += "<!--  ProjectInfo 0=\"Benchmark archive\"-->\r\n";
    text += "<nuvXML_MessageSchema xmlns=\"" + std::string(kStoreNamespace) + "\" xmlns:xsi=\"" +
            std::string(kInstanceNamespace) + "\" xsi:schemaLocation=\"" +
            std::string(kStoreNamespace) + " ..\\template\\10.xsd\">\r\n";

    // Ids in creation order: the folders with their instances, then each document with its
    // two instances.
    const int folders = shape.baseFolders + shape.subFolders;
    // Folder i gets odd uid 2i+1 and its IndexInfo gets 2i+2, with base folders first and sub
    // folders after them.
    auto folderUid = [](int i) { return 2 * i + 1; };
    // Documents follow the folders; with 300 folders, the first document is UID_00000601 and its
    // two instances are 602 and 603.
    int uid = 2 * folders;
    std::string fileName;
    BaseFolderChoice baseFolder(shape);
    for (int d = 0; d < shape.documents; ++d) {
        const int docUid = ++uid;
        const int infoUid = ++uid;
        const int addressUid = ++uid;
        const std::string number = Number(d + 1);
        // With versionEvery 10, d = 10 (document 11) is version 2; d = 0 never is.
        const bool newVersion = shape.versionEvery > 0 && d > 0 && d % shape.versionEvery == 0;
        // A new version keeps the file name of the document before it, so document 11 is also
        // named "document 10".
        if (!newVersion) fileName = "document " + std::to_string(d + 1);
        // Every fifth document (d = 4, 9, ...) is a Nota.
        const char* type = d % 5 == 4 ? "Nota" : "Brief";
        out.Start(1, type, Uid(docUid));
        out.Text(2, "id", number);
        out.Text(2, "path", FolderOf(number));
        out.Text(2, "startDate", "2006-03-02");
        out.Text(2, "endDate", "2999-12-31");
        out.Text(2, "state", "active");
        out.Text(2, "dateLamu", "2006-03-02");
        out.Text(2, "userLamu", "QOR_NUV_TOOL");
        out.Text(2, "uniqueId", number);
        out.Text(2, "version", newVersion ? "2" : "1");
        out.Text(2, "fileName", fileName);
        out.Text(2, "fileExtension", d % 2 ? "pdf" : "docx");
        // The multiplication and the remainder come before the addition, so the recorded sizes run
        // from 10000 to 99999.
        out.Text(2, "fileSize", std::to_string(shape.storedFileBytes > 0 ? shape.storedFileBytes
                                                                         : 10000 + d * 7 % 90000));
        out.Text(2, "cTime", "Sun Mar 09 10:00:00 2014");
        out.Text(2, "aTime", "Mon Mar 10 11:30:00 2014");
        out.Text(2, "mTime", "Sun Mar 09 10:00:00 2014");
        char checksum[16];
        // The unsigned product wraps modulo 2^32, so the hex text has at most eight digits and
        // fits the buffer.
        std::snprintf(checksum, sizeof checksum, "%x", 0x9e3779b9u * static_cast<unsigned>(d + 1));
        out.Text(2, "checksum", checksum);
        out.Open(2, "baseIndex");
        // The baseIndex element is always written, and stays empty when there are no base folders.
        if (shape.baseFolders > 0) out.Reference(3, "Project", Uid(folderUid(baseFolder.Next(d))));
        out.End(2, "baseIndex");
        // Every third document gets a sub folder, cycling by d; with 240 base and 60 sub folders,
        // d = 63 refers to sub folder 3, uid 487.
        if (shape.subFolders > 0 && d % 3 == 0) {
            out.Open(2, "subIndices");
            out.Reference(3, "Dossier",
                          Uid(folderUid(shape.baseFolders + d % shape.subFolders)));
            out.End(2, "subIndices");
        }
        out.Instance(2, "documentInfo", "DocumentInfo", Uid(infoUid),
                     {{"datum", "2014-03-09"}, {"kenmerk", "K/" + number}});
        out.Instance(2, "adres", "Adres", Uid(addressUid),
                     {{"straat", "Dorpsstraat " + std::to_string(d % 200 + 1)},
                      {"plaats", d % 2 ? "Utrecht" : "Zwolle"}});
        out.End(1, type);
    }
    // Folders are written after the documents, even though they hold the lower uids.
    for (int i = 0; i < shape.baseFolders; ++i) {
        // Folders 0 to 9 are roots, and folder i hangs under folder i / 10, which always comes
        // earlier; for example, folder 57 is under folder 5.
        int parent = i < 10 ? 0 : folderUid(i / 10);
        WriteFolder(out, "Project", folderUid(i), parent, "map " + std::to_string(i + 1),
                    folderUid(i) + 1);
    }
    for (int i = 0; i < shape.subFolders; ++i) {
        // The first twenty sub folders are roots; for example, sub folder 35 is under sub folder
        // 3.
        int parent = i < 20 ? 0 : folderUid(shape.baseFolders + i / 10);
        WriteFolder(out, "Dossier", folderUid(shape.baseFolders + i), parent,
                    "dossier " + std::to_string(i + 1), folderUid(shape.baseFolders + i) + 1);
    }
    text += "</nuvXML_MessageSchema>\r\n";
    return text;
}

GeneratedProject GenerateProject(const std::string& folder, const ProjectShape& shape) {
    GeneratedProject project;
    // Adds '/' unless the path is empty or already ends in one; an empty folder leaves every path
    // relative.
    project.folder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    project.systematicsPath = project.folder + "template/_7.xml";
    project.storePath = project.folder + "sys/12.xml";
    // The store is built first so that storeBytes equals the size of the file written.
    const std::string store = StoreText(shape);
    project.storeBytes = static_cast<long long>(store.size());
    // Stops at the first failure; the doc folder is made even when no stored files follow.
    if (!platform::CreateDirectories(project.folder + "template") ||
        !platform::CreateDirectories(project.folder + "sys") ||
        !platform::CreateDirectories(project.folder + "doc") ||
        !platform::WriteBinaryFile(project.systematicsPath, SystematicsText()) ||
        !platform::WriteBinaryFile(project.storePath, store)) {
        throw std::runtime_error("cannot write the project into " + project.folder);
    }
    for (const char* schema : kTemplateSchemas) {
        const std::string from = std::string(NUV_DEMO_TEMPLATE_DIR) + "/" + schema;
        if (!platform::CopyFile(from, project.folder + "template/" + schema, false)) {
            throw std::runtime_error("cannot copy " + from + " into " + project.folder);
        }
    }
    // The stored files come last, so a throw here leaves both XML files and the schemas already
    // written.
    if (shape.storedFileBytes > 0) WriteStoredFiles(project.folder, shape);
    return project;
}

}  // namespace nuvbench
