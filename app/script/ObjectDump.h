#pragma once

#include <string>

namespace app {

// The active object tree as JSON: names, active flags, components, texts
// and rectangles. False when the file cannot be written.
bool WriteObjectDump(const std::string& path);
std::string ObjectDumpJson();

}  // namespace app
