/*
 * Finds and checks a project's doc folder. When doc is itself a symbolic link, the constructor
 * follows it once and keeps either a fault text or the real folder with its identity. SystemPath
 * and Open then route every path through that real folder. Open refuses when the folder's identity
 * has changed since then. The open project's DocFolder is kept in one shared static, and
 * DocFolderHolding reuses it for paths in that folder and checks any other doc folder anew.
 */
#include "operations/stored_files/doc_folder.h"

#include "operations/failure_cause.h"
#include "operations/project_files.h"
#include "platform/link_way.h"
#include "platform/native_file.h"
#include "platform/path.h"

namespace {

// The shared_ptr lets a caller's copy outlive a reset or a new open project.
std::shared_ptr<const DocFolder>& OpenProjects() {
    static std::shared_ptr<const DocFolder> folder;
    return folder;
}

const char* KindText(platform::EntryKind kind) {
    switch (kind) {
    case platform::EntryKind::Link: return "een symbolische koppeling";
    case platform::EntryKind::File: return "een bestand";
    default: return "een speciaal bestand";
    }
}

// Why a walk through real folders stopped, as the user is told; "" where a step is not made
// yet, or is a folder this user may not open.
std::string StepFault(const platform::RealFolder& folder) {
    switch (folder.StoppedKind()) {
    case platform::EntryKind::Link:
    case platform::EntryKind::File:
    case platform::EntryKind::Other:
        return folder.StoppedAt() + " is geen gewone map, maar " + KindText(folder.StoppedKind()) +
               ".";
    default: return std::string();
    }
}

std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Whether folder (ending in '/') holds a project of its own: a store or a systematics.
bool IsProjectFolder(const std::string& folder) {
    return platform::NativeEntryExists(folder + platform::NativePath(kStoreFile)) ||
           platform::NativeEntryExists(folder + platform::NativePath(kSystematicsFile));
}

// The project folder that place (a path with its links resolved) is or lies in; "" for none.
std::string ProjectAt(std::string place) {
    // Walks up through each parent until a folder holds a store or a systematics. For /x/p/doc/sub
    // it checks /x/p/doc/sub/, /x/p/doc/ and /x/p/, and returns /x/p if that holds the store. The
    // root is checked as "/" itself.
    for (place = WithoutSlash(place); !place.empty();) {
        if (IsProjectFolder(place == "/" ? place : place + "/")) return place;
        if (place == "/") break;
        place = WithoutSlash(platform::FolderOf(place, platform::PathForm::Native));
    }
    return std::string();
}

}  // namespace

DocFolder::DocFolder(const std::string& docFolder)
    : m_doc(WithoutSlash(platform::AbsolutePath(docFolder))),
      m_project(platform::FolderOf(m_doc, platform::PathForm::Native)) {
    // Only a doc that is a link is checked here; a plain folder keeps no fault and no m_real, so
    // its paths are used in native form as they stand.
    if (!platform::NativeLinkExists(m_doc)) return;
    m_fault = LinkFault();
}

std::string DocFolder::LinkFault() {
    const platform::LinkWay way = platform::FollowLinks(m_doc);
    const std::string link = m_doc + " is een symbolische koppeling naar ";
    // An empty end means the links could not be followed; the failure comes from way.error.
    if (way.end.empty()) {
        return link + way.target + ", die niet kan worden geopend" + FailureCauseSuffix(way.error) +
               ".";
    }
    if (way.kind != platform::EntryKind::Folder) {
        return m_doc + " is geen gewone map, maar een symbolische koppeling naar " +
               KindText(way.kind) + " (" + way.end + ").";
    }
    // A link back into this project, or to a folder holding it, is refused.
    if (platform::LiesWithinFolder(way.end, m_project)) {
        return link + way.end + ", in dit NUV zelf.";
    }
    if (platform::LiesWithinFolder(m_project, way.end)) {
        return link + way.end + ", een map waarin dit NUV zelf ligt.";
    }
    // The links on the way after doc's own, then the folder it ends in.
    for (std::size_t i = 1; i <= way.links.size(); ++i) {
        const bool end = i == way.links.size();
        const std::string& place = end ? way.end : way.links[i];
        const std::string project =
            ProjectAt(end ? place : platform::FolderOf(place, platform::PathForm::Native));
        // Reaching this same project again is allowed.
        if (!project.empty() && !platform::SameNativeFolder(project, m_project)) {
            return link + place + ", in een ander NUV (" + project + ").";
        }
    }
    const platform::RealFolder real(way.end, "");
    const std::optional<platform::FolderIdentity> identity = real.Identity();
    if (!identity) return link + way.end + ", die niet kan worden geopend.";
    // The identity is kept so that Open can tell when the link leads elsewhere later.
    m_real = way.end;
    m_identity = *identity;
    return std::string();
}

bool DocFolder::Holds(const std::string& path) const {
    const std::string doc = DocFolderOf(path);
    return !doc.empty() && WithoutSlash(platform::AbsolutePath(doc)) == m_doc;
}

std::string DocFolder::Below(const std::string& path) const {
    // The part after the doc folder, for example "\a\b.pdf" for a path ending in "doc\a\b.pdf".
    return path.substr(DocFolderOf(path).size());
}

std::string DocFolder::SystemPath(const std::string& path) const {
    // A faulted doc folder gives "", so no file is reached through it.
    if (!m_fault.empty()) return std::string();
    if (m_real.empty()) return platform::NativePath(path);
    return m_real + platform::NativePath(Below(path));
}

std::unique_ptr<platform::RealFolder> DocFolder::Open(const std::string& relative,
                                                      std::string& fault) const {
    fault = m_fault;
    if (!fault.empty()) return nullptr;
    std::unique_ptr<platform::RealFolder> folder;
    if (m_real.empty()) {
        // Without a link the walk goes from the project folder through "doc" and then relative,
        // step by step; relative "a/b" gives "doc/a/b".
        const std::string way = platform::FileNameOf(m_doc, platform::PathForm::Native) +
                                (relative.empty() ? "" : "/" + relative);
        folder = std::make_unique<platform::RealFolder>(m_project, way);
    } else {
        const platform::RealFolder real(m_real, "");
        // The target is compared with the identity kept at the open, so a folder replaced since
        // then is not written into.
        if (real.Identity() != m_identity) {
            fault = m_real + " is niet meer de map waar " + m_doc +
                    " bij het openen van het NUV naar leidde.";
            return nullptr;
        }
        folder = std::make_unique<platform::RealFolder>(real, relative);
    }
    if (folder->IsOpen()) return folder;
    // The fault is empty when a step does not exist yet or cannot be opened, so the caller gets
    // null without a text.
    fault = StepFault(*folder);
    return nullptr;
}

std::unique_ptr<platform::RealFolder> DocFolder::OpenFolderOf(const std::string& path,
                                                              std::string& fault) const {
    // The folder of path below doc, in native form: "\a\b.pdf" gives "\a".
    return Open(platform::NativePath(platform::FolderOf(Below(path))), fault);
}

void FindOpenProjectDocFolder(const std::string& projectFolder) {
    OpenProjects() = std::make_shared<const DocFolder>(projectFolder + "\\doc");
}

const DocFolder* OpenProjectDocFolder() {
    return OpenProjects().get();
}

std::shared_ptr<const DocFolder> DocFolderHolding(const std::string& path) {
    const std::string doc = DocFolderOf(path);
    if (doc.empty()) return nullptr;
    const std::shared_ptr<const DocFolder>& open = OpenProjects();
    // The open project's DocFolder is reused for its own paths, so its link check and identity
    // apply; any other path gets a new DocFolder checked now.
    if (open && open->Holds(path)) return open;
    return std::make_shared<const DocFolder>(doc);
}

std::string SystemPathOfDocFile(const std::string& path) {
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(path);
    // A path that lies in no doc folder is only put in native form.
    return doc ? doc->SystemPath(path) : platform::NativePath(path);
}

void ResetDocFolderState() {
    OpenProjects().reset();
}
