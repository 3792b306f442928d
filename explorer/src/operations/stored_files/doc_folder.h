#pragma once
// stored_files/ holds the project's doc folder and what goes into it: the folder as the open
// found it (here), the temporaries folder every new file of it is made in (doc_temporaries.h),
// the copy of an added file into the store (store_copy.h) with the byte copy under it
// (file_copy.h, which the copies out use too), and the conversions record of those copies
// (conversions_record.h, conversions_record_tail.h) with the growing log it is kept in
// (running_log.h, which the saved-files log uses too).
//
// A project's doc folder, which holds its stored files, as the project's open found it: the
// folder doc of the project itself, or the real folder that a symbolic link under that name
// leads to (the stored files put on another disk). Such a link is followed once, when the
// folder is found, and never again: every file of doc is then reached in the folder found, and
// only while the folder under that path is still that very folder (its device and inode), so
// that a link changed later leads nowhere new. Below doc no link is followed, whichever it is.
//
// A link at doc that leads to no folder, to one in the project itself or one that holds it, or
// into another project (the folder it ends in, or any link on its way), is not followed at all:
// through it the program could read, empty or add to another project's stored files. Nothing
// of such a doc is read or written.
#include <memory>
#include <string>

#include "platform/real_folder.h"

class DocFolder {
public:
    // The doc folder docFolder (a project's folder followed by its doc; model form, relative
    // paths taken from the working directory), as it stands now.
    explicit DocFolder(const std::string& docFolder);

    // Why the stored files are not reached there, as the user is told ("/p/doc is een
    // symbolische koppeling naar /q, in een ander NUV (/q)."); "" when they are, also when
    // doc is not made yet.
    const std::string& Fault() const { return m_fault; }
    // Whether doc is a link to a real folder elsewhere, and which (the system's form).
    bool Linked() const { return !m_real.empty(); }
    const std::string& RealFolderPath() const { return m_real; }

    // Whether path (model form) names this doc folder or something below it.
    bool Holds(const std::string& path) const;
    // The path (the system's form) at which what path names (model form, below this doc
    // folder, as nuvGetDocumentPath gives it) is reached: in the real folder a link led to when
    // the folder was found, where it is one; "" where the folder has a fault.
    std::string SystemPath(const std::string& path) const;
    // The folder relative ('/' between its steps; "" for doc itself) below doc, reached through
    // real folders only, or null; fault then tells why, as the user is told (and stays "" where
    // a step is not made yet or may not be entered).
    std::unique_ptr<platform::RealFolder> Open(const std::string& relative,
                                               std::string& fault) const;
    // The same for the folder of the file path (model form, below this doc folder).
    std::unique_ptr<platform::RealFolder> OpenFolderOf(const std::string& path,
                                                       std::string& fault) const;

private:
    std::string LinkFault();
    // The part of path (model form, below this doc folder) after the doc folder's name.
    std::string Below(const std::string& path) const;

    std::string m_doc;      // the system's form, absolute
    std::string m_project;  // the folder of m_doc, ending in '/'
    std::string m_real;
    platform::FolderIdentity m_identity;
    std::string m_fault;
};

// The open project's doc folder, found by its open (projectFolder: model form).
void FindOpenProjectDocFolder(const std::string& projectFolder);
// The open project's doc folder as its open found it; null before.
const DocFolder* OpenProjectDocFolder();

// The doc folder that holds path (model form: a stored file's, the conversions record's): the
// open project's as its open found it where path lies in it, else the one path names as it
// stands now; null when path holds no "doc".
std::shared_ptr<const DocFolder> DocFolderHolding(const std::string& path);
// Where the file path (model form) names is reached (the system's form): below a doc folder
// its SystemPath ("" where that folder has a fault), elsewhere path as it stands.
std::string SystemPathOfDocFile(const std::string& path);

// No project's doc folder found, as at program start.
void ResetDocFolderState();
