/*
 * Recognises the template-editor words as the framework parses each command-line parameter.
 */
#include "app/nuv_cmd_line_info.h"

#include "app/nuv_app.h"
#include "app/text_compare.h"

void NUVCmdLineInfo::ParseParam(const char* param, BOOL, BOOL) {
    if (EqualsIgnoringCase(param, "lenvic") || EqualsIgnoringCase(param, "sjabloon")) {
        SetTemplateEditorPath(std::string());
    }
}
