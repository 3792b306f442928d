/*
 * Turns the code of a failed write into a Dutch clause for messages. kCauses maps both the
 * program's own negative causes and errno values to texts. FailureCause searches the table and
 * falls back to the system's own text, and FailureCauseSuffix puts ": " before that clause.
 * StoreWriteFailure picks the code for a failed store write from what the kernel reports.
 */
#include "operations/failure_cause.h"

#include <cerrno>
#include <cstring>

#include "nuvcore/unread_project_file.h"
#include "nuvcore/write_failure.h"

namespace {

struct Cause {
    int error;
    const char* text;
};

// Each error appears once, so the order does not matter. Several errno values share one text, such
// as ENOSPC and EDQUOT.
constexpr Cause kCauses[] = {
    {kCauseProjectNotReadWhole, "het NUV is bij het openen niet volledig gelezen"},
    {kCauseStoredFileMissing, "het bestand in het NUV ontbreekt"},
    {kCauseOtherWriterBusy, "een ander programma was het NUV te lang aan het wegschrijven"},
    {kCauseDocFolderUnusable, "de map voor de bestanden in het NUV kan niet worden gebruikt"},
    {ENOSPC, "de schijf is vol"},
    {EDQUOT, "de schijf is vol"},
    {EROFS, "de map is alleen-lezen"},
    {EACCES, "u hebt geen schrijfrechten"},
    {EPERM, "u hebt geen schrijfrechten"},
    {EFBIG, "het bestand is te groot voor dit bestandssysteem"},
    {ENAMETOOLONG, "de naam of het pad is te lang"},
    {ELOOP, "het pad leidt door te veel symbolische koppelingen"},
    {ENOTDIR, "een deel van het pad is geen map"},
    {ENOENT, "de map of het bestand bestaat niet"},
    {EEXIST, "er staat al een bestand met die naam"},
    {EISDIR, "er staat een map met die naam"},
    {EIO, "de schijf meldt een lees- of schrijffout"},
    {EBUSY, "het bestand is in gebruik"},
    {ETXTBSY, "het bestand is in gebruik"},
    {EMFILE, "er zijn te veel bestanden tegelijk open"},
    {ENFILE, "er zijn te veel bestanden tegelijk open"},
    {ENOMEM, "er is te weinig geheugen"},
    {ESTALE, "de verbinding met de netwerkmap is verbroken"},
    {ENOTCONN, "de verbinding met de netwerkmap is verbroken"},
};

}  // namespace

std::string FailureCause(int error) {
    // 0 means the cause is not known, so both this and FailureCauseSuffix answer "".
    if (error == 0) return std::string();
    for (const Cause& cause : kCauses) {
        if (cause.error == error) return cause.text;
    }
    // An error without a text of its own is named as the system names it.
    return "het systeem meldt: " + std::string(std::strerror(error));
}

std::string FailureCauseSuffix(int error) {
    const std::string cause = FailureCause(error);
    // For example, ENOSPC gives ": de schijf is vol", and 0 gives "".
    return cause.empty() ? std::string() : ": " + cause;
}

int StoreWriteFailure() {
    // An error the system gave is preferred over the project not having been read whole.
    if (const int error = NUVKernel::LastWriteError()) return error;
    return NUVKernel::UnreadProjectFile().empty() ? 0 : kCauseProjectNotReadWhole;
}
