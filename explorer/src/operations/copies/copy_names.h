#pragma once
// Names of the copies a save job writes: the model's names made into file-system names, and
// one name per copy, so that no copy of the job replaces another or a file already there.
#include <string>
#include <unordered_set>
#include <vector>

struct document;

// name as the name of one file or folder: '\' and '/' become '_', and a name that is empty,
// "." or ".." gets a leading '_'.
std::string FileSystemName(const std::string& name);

// A document without a stored file (a slot): its file name is empty.
bool IsSlot(document* doc);

// The name of a document's copy: its file name, and "." and the extension when there is one.
std::string CopyName(document* doc);

// How a message names a document: its copy's name and its unique id, "rapport.pdf (D-12)".
std::string DocumentLabel(document* doc);
// The labels for a message, one a line, each after a line feed; past the first 20 a last
// line says how many more there are.
std::string LabelLines(const std::vector<std::string>& labels);

// The paths a job has given out. A path is free when the job has not given it out and nothing
// is there, or, for a file, when it is the one the user confirmed in the save dialog.
class TargetNames {
public:
    explicit TargetNames(std::string confirmedPath = {}) : m_confirmed(std::move(confirmedPath)) {}

    // The name for a file in folder (a path ending in '/'): name, with as many '_' in front as
    // it takes to be free.
    std::string ClaimFile(const std::string& folder, const std::string& name);
    // The same for a folder; an existing folder that the job has not given out is free.
    std::string ClaimFolder(const std::string& folder, const std::string& name);

private:
    std::string Claim(const std::string& folder, const std::string& name, bool isFolder);

    std::string m_confirmed;
    std::unordered_set<std::string> m_claimed;
};
