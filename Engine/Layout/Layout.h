#pragma once

#include "Engine/Graph/Node.h"

namespace engine {

/// Builds the node tree of a layout. "name.csb" is read from name.xml on the search paths (docs/layouts.md) and parsed
/// only once. A missing or malformed file is logged, the latter with its line, and gives null.
Node* loadLayout(std::string_view file);

/// Whether the search paths hold that layout. Nothing is logged.
bool layoutExists(std::string_view file);

/// Sets what turns the `word` attribute of a text into its caption.
void setLayoutTranslator(std::function<std::string(const std::string& key)> translator);

} // namespace engine
