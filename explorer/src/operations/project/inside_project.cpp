/*
 * Finds whether a path falls inside the open project. It tests the session's projectRoot in native
 * form first, then the real folder of a linked doc folder, each by LiesWithinFolder.
 */
#include "operations/project/inside_project.h"

#include <cstring>

#include "nuvcore/global_session.h"
#include "nuvcore/model.h"
#include "operations/stored_files/doc_folder.h"
#include "platform/native_file.h"
#include "platform/path.h"

std::string OpenProjectRoot() {
    const session* current = NUVKernel::GlobalSession::Instance()->GetGlobalSession();
    // strnlen bounds the read to the field's size, so a projectRoot that fills the array without a
    // terminator still yields a string.
    return current ? std::string(current->projectRoot,
                                 strnlen(current->projectRoot, sizeof current->projectRoot))
                   : std::string();
}

std::string OpenProjectFolderHolding(const std::string& target) {
    const std::string root = OpenProjectRoot();
    if (root.empty()) return std::string();
    const std::string folder = platform::NativePath(root);
    if (platform::LiesWithinFolder(target, folder)) return folder;
    const std::shared_ptr<const DocFolder> doc = DocFolderHolding(root + "doc");
    // The doc folder counts only when it is linked, since only then does its real folder differ
    // from the one inside the project folder tested above.
    if (doc && doc->Linked() && platform::LiesWithinFolder(target, doc->RealFolderPath())) {
        return doc->RealFolderPath();
    }
    return std::string();
}

bool InsideOpenProject(const std::string& target) {
    return !OpenProjectFolderHolding(target).empty();
}
