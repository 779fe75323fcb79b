#pragma once

#include <optional>
#include <string_view>

#include "Engine/Core/Value.h"

namespace engine {

/// Reads an XML property list through the search paths. Booleans become booleans and every other scalar its text.
/// Nothing when the file is missing or malformed, or when its top-level value is no dictionary.
std::optional<ValueMap> readPropertyList(std::string_view name);

} // namespace engine
