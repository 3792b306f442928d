#pragma once
// The request to hand the run to the template editor lenvic instead of opening a project: the
// start-up and the project's location recognise it, the application acts on it.
#include <string>

// Set once a template-editor request has been recognised; never cleared.
extern bool templateEditorMode;
// The systematics file to give to the template editor; may stay empty.
extern std::string templateEditorPath;

void SetTemplateEditorPath(const std::string& path);
