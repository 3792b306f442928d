/*
 * A parameter equal, ignoring case, to either of two words clears the template editor path; any
 * other parameter is ignored.
 */
#include "nuv_cmd_line_info.h"

#include "nuv_app.h"
#include "text_compare.h"

void NUVCmdLineInfo::ParseParam(const char* param, BOOL, BOOL) {
    if (EqualsIgnoringCase(param, "lenvic") || EqualsIgnoringCase(param, "sjabloon")) {
        SetTemplateEditorPath(std::string());
    }
}
