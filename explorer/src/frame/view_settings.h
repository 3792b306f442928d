#pragma once
// The view-settings file of the project, applied to the panes and written from them.

// Reads settingsPath: the splitters' ideal sizes, the saved column widths of the document
// list, and the column flags, each flag read as shown sent to the main frame as its toggle.
void ReadViewSettingsIntoPanes();

// Writes the splitter sizes, the column widths and the column flags to settingsPath.
void WriteViewSettings();
