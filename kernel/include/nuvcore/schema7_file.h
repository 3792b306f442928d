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
    bool ReadFile(ISimpleCallBack* callback);

private:
    std::string fileName;
    bool valid;
    bool backup;
};

}  // namespace NUVKernel
