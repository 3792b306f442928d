#include "operations/merging/project_merge.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "framework/prompts.h"
#include "nuvcore/folder_documents.h"
#include "nuvcore/nuvcore.h"
#include "operations/adding/add_session.h"
#include "operations/failure_cause.h"
#include "operations/folders/folder_use.h"
#include "operations/kernel_text.h"
#include "operations/progress/batch_progress.h"
#include "operations/progress/progress_callback.h"
#include "operations/project/inside_project.h"
#include "operations/project/kernel_calls.h"
#include "operations/project/open_project_required.h"
#include "operations/project/program_runs.h"
#include "operations/project/project_state.h"
#include "operations/project_files.h"
#include "operations/stored_files/conversions_record.h"
#include "operations/stored_files/doc_folder.h"
#include "operations/stored_files/store_copy.h"
#include "operations/texts/capped_lines.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/native_file.h"
#include "platform/path.h"
#include "platform/text_encoding.h"

namespace {

constexpr char kMismatchCaption[] = "Samen te voegen NUV niet compatible";
constexpr char kProblemCaption[] = "Samen te voegen NUV intern probleem";
constexpr char kCannotOpen[] = "Kan geselecteerde NUV niet openen";
constexpr char kNamesDiffer[] = "Element namen verschillend";

void MakeCurrent(session* s) { nuvSetSession(s, false); }

// Makes ownSession current when it ends, whatever way the merge takes out.
struct OwnSessionAtEnd {
    OwnSessionAtEnd() = default;
    OwnSessionAtEnd(const OwnSessionAtEnd&) = delete;
    OwnSessionAtEnd& operator=(const OwnSessionAtEnd&) = delete;
    ~OwnSessionAtEnd() { MakeCurrent(ownSession); }
};

// Every difference ends the merge: ownSession current, then the message.
bool Refuse(const char* text) {
    MakeCurrent(ownSession);
    fw::ShowMessageBox(text, MB_OK, kMismatchCaption);
    return false;
}

bool SameName(void* a, void* b) {
    const char* x = nuvGetIndexListName(a);
    const char* y = nuvGetIndexListName(b);
    return std::strcmp(x ? x : "", y ? y : "") == 0;
}

// The roots of a folder list of the current session in position order, the oldest first:
// those of the base index, or those of the sub-index type.
template <typename Folder, typename Type>
std::vector<void*> RootsOf(Folder* head, const Type* type) {
    std::vector<void*> roots;
    Folder* tail = head;
    while (tail && tail->next) tail = tail->next;
    for (Folder* f = tail; f; f = f->prev) {
        if (!nuvGetIndexParent(f) && (!type || f->type == type)) roots.push_back(f);
    }
    return roots;
}

std::vector<void*> BaseRoots() {
    session* s = kernel::CurrentSession();
    return s ? RootsOf(s->baseIndices, static_cast<base_index_type*>(nullptr)) : std::vector<void*>();
}

std::vector<void*> SubRoots(sub_index_type* type) {
    session* s = kernel::CurrentSession();
    return s && type ? RootsOf(s->subIndices, type) : std::vector<void*>();
}

const std::vector<void*>& ChildrenOf(const std::unordered_map<const void*, std::vector<void*>>& all,
                                     const void* folder) {
    static const std::vector<void*> none;
    auto found = all.find(folder);
    return found == all.end() ? none : found->second;
}

// The element lines of a document of the type, each as its kind and its text: a group
// heading, or a field.
std::vector<std::string> LineLayout(document_type* type) {
    std::vector<std::string> lines;
    for (auto* group = nuvGetDocumentTypeComplexElementType(type); group;
         group = nuvGetComplexElementTypeNext(group)) {
        lines.push_back("G" + Text(nuvGetComplexElementTypeDescription(group)));
        for (auto* field = nuvGetComplexElementTypeSimpleElementType(group); field;
             field = nuvGetSimpleElementTypeNext(field)) {
            lines.push_back("F" + Text(nuvGetSimpleElementTypeDescription(field)));
        }
    }
    return lines;
}

std::string DescriptionOf(document_type* type) {
    return type ? Text(nuvGetDocumentTypeDescription(type)) : std::string();
}

// The document types of the current session by description; of equal ones the type nearest
// the head of the list, which the kernel takes for a copy.
std::unordered_map<std::string, std::vector<std::string>> LayoutsByDescription() {
    std::unordered_map<std::string, std::vector<std::string>> layouts;
    for (int i = nuvGetNoDocumentTypes() - 1; i >= 0; --i) {
        document_type* type = nuvGetDocumentType(i);
        layouts.try_emplace(DescriptionOf(type), LineLayout(type));
    }
    return layouts;
}

// A reference of the document to a folder that the copy does not get: no folder, or one
// without counterpart.
bool FolderLeftOut(const document* doc) {
    for (const base_index_reference* r = doc->baseIndex; r; r = r->next) {
        if (!r->target || !r->target->externalSession) return true;
    }
    for (const sub_index_reference* r = doc->subIndices; r; r = r->next) {
        if (!r->target || !r->target->externalSession) return true;
    }
    return false;
}

// A document as the user knows it: its file name and extension, or for a slot its number.
std::string ShownName(document* doc) {
    std::string name = Text(nuvGetDocumentFileName(doc));
    const std::string extension = Text(nuvGetDocumentFileExtension(doc));
    if (!extension.empty()) name += "." + extension;
    return platform::ShownUtf8(name.empty() ? Text(doc->number) : name);
}

bool IsSlot(document* doc) { return Text(nuvGetDocumentFileName(doc)).empty(); }

// The size text read as a decimal number: its leading digits.
std::uint64_t SizeOf(document* doc) {
    std::uint64_t size = 0;
    for (const char* c = nuvGetDocumentFileSize(doc); c && *c >= '0' && *c <= '9'; ++c) {
        size = size * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    return size;
}

// The first of the files (model paths) that is there but not a regular file, as the system
// names it; "" when there is none. Only regular files are read: a pipe would hold the read,
// and the program, for ever.
std::string NotARegularFileOf(std::initializer_list<std::string> files) {
    for (const std::string& file : files) {
        if (platform::NotARegularFile(platform::NativePath(file)))
            return platform::NativePath(file);
    }
    return std::string();
}

void ShowSkipped() {
    fw::ShowMessageBox("Document kon niet gekopieerd worden van ene NUV naar andere NUV, het "
                       "document wordt overgeslagen",
                       MB_OK, kProblemCaption);
}

void AppendList(std::string& text, const char* heading, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += std::string("\n") + heading + "\n" + CappedLines(names, "    ");
}

void ReportIncomplete(const std::vector<std::string>& notMerged,
                      const std::vector<std::string>& notFiled) {
    if (notMerged.empty() && notFiled.empty()) return;
    std::string text = "Het samenvoegen is afgerond, maar niet alle documenten zijn volledig "
                       "overgenomen.\n";
    AppendList(text,
               "Deze documenten zijn niet samengevoegd, omdat hun bestand niet (volledig) in het "
               "NUV kon worden opgeslagen:",
               notMerged);
    AppendList(text, "Deze documenten konden niet in al hun mappen geplaatst worden:", notFiled);
    fw::ShowMessageBox(text, MB_OK | MB_ICONEXCLAMATION, kProblemCaption);
}

}  // namespace

struct ProjectMerge::Copy {
    document* source;
    document* copy;
    std::string sourcePath;  // model form; empty: the kernel names no stored file for it
    bool folderLeftOut;
};

ProjectMerge::ProjectMerge(std::string folder) : m_folder(std::move(folder)) {}

ProjectMerge::~ProjectMerge() = default;

bool ProjectMerge::Open() {
    OwnSessionAtEnd own;
    // The open project itself, however its folder was reached, would list every document twice.
    const std::string root = OpenProjectRoot();
    if (!root.empty() && platform::SameNativeFolder(m_folder, platform::NativePath(root))) {
        fw::ShowMessageBox(std::string(kNothingMerged) +
                               ": de gekozen map is die van het geopende NUV zelf. Kies de map van "
                               "een ander NUV.",
                           MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Its stored files are read in its doc folder as found now, by the same rules as the open
    // project's; one that leads into another project is not read at all.
    m_inputDoc = std::make_unique<DocFolder>(m_folder + "\\doc");
    if (!m_inputDoc->Fault().empty()) {
        fw::ShowMessageBox(std::string(kNothingMerged) + ": " + m_inputDoc->Fault(),
                           MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_inputSign = std::make_unique<ProjectRunSign>(m_folder + "\\");
    // The read sets the numbering of new documents from the working directory: the one the
    // project was read in, not wherever a file dialog left it since.
    const std::string here = platform::CurrentDirectory();
    if (!startDirectory.empty()) platform::SetCurrentDirectory(startDirectory);
    const std::string systematics = m_folder + "\\" + kSystematicsFile;
    const std::string store = m_folder + "\\" + kStoreFile;
    const std::string refused = NotARegularFileOf({systematics, store});
    // The read copy is the input's own session's: while one is in course, or was not ended in
    // order (its backup is there), its restore reads it, and a copy of the store as it is now
    // would make that restore drop the documents the session deleted and empty their files.
    const bool readCopy = !platform::FileExists(store + kSessionBackupSuffix);
    if (refused.empty()) {
        otherSession = nuvSetFile(systematics.c_str(), store.c_str(), readCopy, false, nullptr);
    }
    platform::SetCurrentDirectory(here);
    if (!refused.empty()) {
        MakeCurrent(ownSession);
        fw::ShowMessageBox(std::string(kCannotOpen) + ": " + refused + " is geen gewoon bestand.",
                           MB_OK, kCannotOpen);
        return false;
    }
    const std::string input = platform::NativeRealPath(m_folder);
    m_inputFolder = input.empty() || input.back() == '/' ? input : input + "/";
    if (otherSession && otherSession->loaded) return true;
    MakeCurrent(ownSession);
    fw::ShowMessageBox(kCannotOpen, MB_OK, kCannotOpen);
    return false;
}

std::string ProjectMerge::InsideInput(const std::string& path) const {
    if (path.empty() || m_inputFolder.empty()) return std::string();
    const std::string real = platform::NativeRealPath(
        m_inputDoc->Holds(path) ? m_inputDoc->SystemPath(path) : platform::NativePath(path));
    const bool inside =
        real.starts_with(m_inputFolder) ||
        (m_inputDoc->Linked() && real.starts_with(m_inputDoc->RealFolderPath() + "/"));
    if (!inside || !platform::NativeFileExists(real)) return std::string();
    return real;
}

bool ProjectMerge::Fits() {
    OwnSessionAtEnd own;
    MakeCurrent(ownSession);
    bool fits = false;
    {
        AllChildFolders everyChild;
        NUVKernel::GetAllIndexListChildren(m_ownChildren);
        MakeCurrent(otherSession);
        NUVKernel::GetAllIndexListChildren(m_otherChildren);
        fits = TreesFit();
        MakeCurrent(ownSession);
    }
    return fits;
}

bool ProjectMerge::TreesFit() {
    MakeCurrent(ownSession);
    const std::vector<void*> ownRoots = BaseRoots();
    const int ownTypes = nuvGetSubIndexTypeCount();
    MakeCurrent(otherSession);
    if (!RootsFit(ownRoots, BaseRoots(), "Aantal elementen in main index root niet gelijk")) {
        return false;
    }
    if (nuvGetSubIndexTypeCount() != ownTypes) return Refuse("Aantal sub indexen niet gelijk");
    for (int t = 0; t < ownTypes; ++t) {
        MakeCurrent(ownSession);
        const std::vector<void*> own = SubRoots(nuvGetSubIndexType(t));
        MakeCurrent(otherSession);
        if (!RootsFit(own, SubRoots(nuvGetSubIndexType(t)),
                      "Aantal elementen in sub index root niet gelijk")) {
            return false;
        }
    }
    return true;
}

bool ProjectMerge::RootsFit(const std::vector<void*>& own, const std::vector<void*>& other,
                            const char* countMessage) {
    if (own.size() != other.size()) return Refuse(countMessage);
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (!SameName(own[i], other[i])) return Refuse(kNamesDiffer);
        if (CompareIndexSubtrees(own[i], other[i])) return false;
    }
    return true;
}

bool ProjectMerge::CompareIndexSubtrees(void* own, void* other) {
    // Depth first, as a recursion would go, on a stack of its own: a deep tree cannot run
    // out of the program's stack.
    struct Level {
        const std::vector<void*>& own;
        const std::vector<void*>& other;
        std::size_t next = 0;
    };
    std::vector<Level> pending;
    auto enter = [&](void* a, void* b) {
        nuvSetIndexExternalSession(b, a);
        const std::vector<void*>& ownChildren = ChildrenOf(m_ownChildren, a);
        const std::vector<void*>& otherChildren = ChildrenOf(m_otherChildren, b);
        if (ownChildren.size() != otherChildren.size()) {
            return Refuse("Aantal elementen in index directorie niet gelijk");
        }
        pending.push_back({ownChildren, otherChildren});
        return true;
    };
    if (!enter(own, other)) return true;
    while (!pending.empty()) {
        Level& level = pending.back();
        if (level.next == level.own.size()) {
            pending.pop_back();
            continue;
        }
        const std::size_t j = level.next++;
        void* a = level.own[j];
        void* b = level.other[j];
        if (!SameName(a, b)) {
            Refuse(kNamesDiffer);
            return true;
        }
        if (!enter(a, b)) return true;
    }
    return false;
}

bool ProjectMerge::TypeFits(document* doc) {
    document_type* type = nuvGetDocumentDocumentType(doc);
    auto [known, added] = m_typeFits.try_emplace(type, false);
    if (!added) return known->second;
    auto own = m_ownLayouts.find(DescriptionOf(type));
    if (own == m_ownLayouts.end()) return false;
    const std::vector<std::string> lines = LineLayout(type);
    known->second = lines.size() <= own->second.size() &&
                    std::equal(lines.begin(), lines.end(), own->second.begin());
    return known->second;
}

void ProjectMerge::CopyDocuments(IDualProgressCallBack& progress) {
    OwnSessionAtEnd own;
    std::vector<Copy> copies = CopyThroughKernel(progress);
    MakeCurrent(ownSession);
    std::vector<std::string> notMerged;
    {
        ConversionsBatch oneMirrorRenewal;
        notMerged = StoreFiles(copies, progress);
    }
    std::vector<std::string> notFiled;
    for (const Copy& copy : copies) {
        if (copy.folderLeftOut) notFiled.push_back(ShownName(copy.copy));
    }
    ReportIncomplete(notMerged, notFiled);
}

std::vector<ProjectMerge::Copy> ProjectMerge::CopyThroughKernel(IDualProgressCallBack& progress) {
    MakeCurrent(ownSession);
    m_ownLayouts = LayoutsByDescription();
    // The merge input is current throughout; nuvCopyDocument switches to the open project
    // and back.
    MakeCurrent(otherSession);
    std::vector<Copy> copies;
    progress.SetText("Kopieren documenten");
    BatchProgress batch(progress, nuvGetNoDocuments());
    for (document* doc = nuvGetFirstDocument(); doc; doc = nuvGetNextDocument(doc)) {
        Copy copy{doc, nullptr, Text(nuvGetDocumentPath(doc)), FolderLeftOut(doc)};
        copy.copy = TypeFits(doc) ? nuvCopyDocument(ownSession, doc) : nullptr;
        if (copy.copy) {
            copies.push_back(std::move(copy));
        } else {
            ShowSkipped();
        }
        batch.Done();
    }
    return copies;
}

std::vector<std::string> ProjectMerge::StoreFiles(std::vector<Copy>& copies,
                                                  IDualProgressCallBack& progress) {
    BatchProgress batch(progress, static_cast<int>(copies.size()));
    std::vector<std::string> notMerged;
    std::vector<Copy> merged;
    for (Copy& copy : copies) {
        int cause = 0;
        if (IsSlot(copy.copy) || StoreFile(copy, progress, cause)) {
            merged.push_back(std::move(copy));
        } else {
            notMerged.push_back(ShownName(copy.copy) + FailureCauseSuffix(cause));
            TakeOutUnstoredDocument(copy.copy);
        }
        batch.Done();
    }
    copies = std::move(merged);
    return notMerged;
}

bool ProjectMerge::StoreFile(const Copy& copy, IDualProgressCallBack& progress, int& cause) const {
    const std::string target = Text(nuvGetDocumentPath(copy.copy));
    progress.SetSize(SizeOf(copy.source));
    const std::string source = InsideInput(copy.sourcePath);
    // A file outside the input is no copy that failed: it has no cause to tell.
    if (source.empty() || target.empty()) return false;
    if (CopyFileIntoStore(source, target, progress, platform::NativePath(copy.sourcePath))) {
        return true;
    }
    cause = platform::LastFailure();
    return false;
}
