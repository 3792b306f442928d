#include "operations/store_write.h"

#include <cstring>
#include <string>

#include "framework/prompts.h"
#include "nuvcore/global_session.h"
#include "nuvcore/nuvcore.h"
#include "operations/project_files.h"
#include "platform/path.h"

namespace {

std::string StoreWriteFailedText(const std::string& storePath) {
    return "Het NUV kon niet worden weggeschreven naar " + platform::NativePath(storePath) +
           "; de laatste wijzigingen staan niet in dit bestand.\n\nZolang het NUV niet is "
           "weggeschreven, blijft de reservekopie " +
           kStoreFile + kSessionBackupSuffix +
           " bewaard en biedt de volgende start aan de vorige sessie te herstellen.";
}

}  // namespace

bool WriteStoreAndReport() {
    NUVKernel::GlobalSession* global = NUVKernel::GlobalSession::Instance();
    const session* current = global ? global->GetGlobalSession() : nullptr;
    if (!current) return true;
    if (nuvWriteFile(0, nullptr, false) == 0) return true;
    const std::string store(current->storePath,
                            strnlen(current->storePath, sizeof current->storePath));
    fw::ShowMessageBox(StoreWriteFailedText(store), MB_OK | MB_ICONEXCLAMATION);
    return false;
}
