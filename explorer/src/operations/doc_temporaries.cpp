#include "operations/doc_temporaries.h"

#include "operations/project_files.h"
#include "platform/replacement_file.h"

std::string DocTemporariesFolder(const std::string& pathUnderDoc) {
    const std::string doc = DocFolderOf(pathUnderDoc);
    return doc.empty() ? std::string() : doc + "\\" + kDocTemporaries;
}

void RemoveStaleDocTemporaries(const std::string& projectPath) {
    platform::RemoveStaleTemporaries(projectPath + "doc\\" + kDocTemporaries,
                                     platform::kStaleReplacementAge);
}
