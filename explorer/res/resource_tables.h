#pragma once
// The tables of the explorer's resources, registered by RegisterNuvResources.
#include <string>
#include <utility>
#include <vector>

#include "framework/resources.h"

MenuResource MainMenu();
AccelResource MainAccelerators();
ToolbarResource MainToolbar();
ToolbarResource TreeToolbar();
std::vector<std::pair<UINT, std::string>> StringTable();
std::vector<DialogTemplate> DialogTemplates();
void RegisterBitmaps();
