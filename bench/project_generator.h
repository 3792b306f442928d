#pragma once
// Writes a large project folder (template\_7.xml and sys\12.xml) for the benchmarks, byte for
// byte in the layout of the kernel's writers, with ids of the distributed numbering (eight
// digits) and documents spread over doc\xx\yy\zz\ folders. The template folder also gets the
// demo project's schemas (_3.xsd, 10.xsd), so that an administrator opens it like the demo.
#include <string>

namespace nuvbench {

struct ProjectShape {
    int documents = 100000;
    int baseFolders = 8000;  // a tree of ten roots, each folder under an earlier one
    int subFolders = 2000;   // twenty roots
    // When above 0: the first base-index folder holds this many documents, spread evenly over
    // the document list, and the other base-index folders take the rest in turn. 0: every
    // base-index folder takes the documents in turn.
    int largeFolderDocuments = 0;
    // Every n-th document is version 2 of the file of the document before it (0: none).
    int versionEvery = 10;
    // When above 0: every document gets a stored file of this many bytes, and the store records
    // that size. 0: no stored files, and sizes of 10,000 to 99,999 bytes are recorded.
    int storedFileBytes = 0;
};

struct GeneratedProject {
    std::string folder;          // ends in '/'
    std::string systematicsPath; // folder + "template/_7.xml"
    std::string storePath;       // folder + "sys/12.xml"
    long long storeBytes = 0;
};

// Creates folder (and its template, sys and doc folders), writes the two files and copies the
// demo's schemas into it, with the stored files when the shape asks for them.
// Throws std::runtime_error when a file cannot be written or copied.
GeneratedProject GenerateProject(const std::string& folder, const ProjectShape& shape = {});

// The two files' texts alone.
std::string SystematicsText();
std::string StoreText(const ProjectShape& shape);

}  // namespace nuvbench
