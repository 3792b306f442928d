#pragma once
// Reads a project's systematics file and store file into the current session, and writes the
// systematics back.
#include <string>

#include "nuvcore/callback.h"
#include "nuvcore/export.h"

namespace NUVKernel {

class NUVCORE_API Schema7File {
public:
    Schema7File();
    // Reads the systematics file name and then the store file at once; backup makes the read
    // copy of the store. The result is kept in IsValid.
    Schema7File(const std::string& name, bool backup, ISimpleCallBack* callback);
    Schema7File(const Schema7File& other);
    Schema7File& operator=(const Schema7File& other);
    ~Schema7File();

    const std::string& FileName() const;
    bool IsValid() const;
    // Reads FileName() and the store again, with the same wish for the read copy.
    bool ReadFile(ISimpleCallBack* callback);
    // Writes the current session's types as a systematics file to name (a later SaveFile()
    // then writes there too); false when the file could not be written.
    bool SaveFile(const std::string& name);
    bool SaveFile();

protected:
    // Reads the systematics file name, then the store file of the current session; true when
    // both were read.
    bool ReadFile(const std::string& name, bool backup, ISimpleCallBack* callback);

private:
    std::string fileName;
    bool valid;
    bool backup;
};

}  // namespace NUVKernel
