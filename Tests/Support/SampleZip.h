#pragma once

#include <string>

#include "Utils/Codec/Base64.h"

/// An archive of one deflated entry: a thousand times "x".
inline std::string sampleZip() {
    return *Base64::decode("UEsDBBQAAAAIAAAAIQDmyUE7CwAAAOgDAAABAAAAYauoGAWjYBQMdwAAUEsBAhQDFAAAAAgAAAAhAObJ"
                           "QTsLAAAA6AMAAAEAAAAAAAAAAAAAAIABAAAAAGFQSwUGAAAAAAEAAQAvAAAAKgAAAAAA");
}

inline constexpr auto kSampleEntrySha256 = "44f8354494a5ba03ba1792a8d3e9c534c47a9181980fde7a3f44b06ef2ae7c7f";
