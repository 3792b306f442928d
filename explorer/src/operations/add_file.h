#pragma once
// Adding one file to the project.
#include <string>

void AddFileToProject(const std::string& path);
