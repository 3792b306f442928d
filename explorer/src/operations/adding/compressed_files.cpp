/*
 * Decides whether a compressed archive that is being added is refused. When asked to, it lets the
 * user either skip the file and go on or stop at the other files. While the index or type of
 * documents is being changed (modes 4 and 5), no file is refused.
 */
#include "operations/adding/compressed_files.h"

#include "framework/prompts.h"
#include "operations/adding/add_file_steps.h"
#include "operations/adding/add_session.h"
#include "operations/project/project_state.h"

namespace {

constexpr const char* kQuestion =
    "Het volgende bestand is gecomprimeerd (zipped):\n\n%s\n\nDe beheerder heeft in dit NUV "
    "project gecomprimeerd bestanden uitgezet. Dit bestand wordt overgeslagen en niet toegevoegd "
    "aan het NUV project.\n\nWilt u verder gaan met de overige bestanden?";

// The question with the path in its place; the path is put in as text, never read as a format.
std::string QuestionFor(const std::string& path) {
    std::string text = kQuestion;
    const std::size_t at = text.find("%s");
    return text.replace(at, 2, path);
}

bool Refused(const std::string& path) {
    const bool changingDocuments = addSession.mode == 4 || addSession.mode == 5;
    return !changingDocuments && !zipAllowed && IsCompressedFile(path);
}

}  // namespace

bool IsCompressedFile(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string extension = path.substr(dot + 1);
    return extension == "zip" || extension == "7z" || extension == "rar";
}

// Returns 0 when the file may be added. Returns 1 when it is refused without asking or the user
// answers yes to going on. Returns 2 when the user answers no.
int CheckCompressedFile(const std::string& path, bool ask) {
    if (!Refused(path)) return 0;
    if (!ask) return 1;
    const int answer = fw::ShowMessageBox(QuestionFor(path), MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES ? 1 : 2;
}
