#pragma once
// The view-settings file of the project.

// Writes the splitter sizes, the column widths and the column flags to settingsPath.
void WriteViewSettings();
