/*
 * Records a template-editor request by setting the mode flag and keeping the systematics file
 * path.
 */
#include "operations/opening/template_editor_request.h"

bool templateEditorMode = false;
std::string templateEditorPath;

void SetTemplateEditorPath(const std::string& path) {
    templateEditorMode = true;
    templateEditorPath = path;
}
