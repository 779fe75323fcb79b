#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The files that the game downloads: each a zip archive that holds one scrambled JSON document.
namespace backend {

inline constexpr std::string_view kVersionPackage = "version-master";
inline constexpr std::string_view kGamePackage = "game";
inline constexpr std::string_view kRoomPackage = "tmx";
inline constexpr std::string_view kBannerPackage = "banner";
inline constexpr std::array kMasterPackages{kVersionPackage, kGamePackage, kRoomPackage, kBannerPackage};
inline constexpr std::string_view kPromotionPackage = "zelvo";

std::string packageFileName(std::string_view package);

/// Scrambles and zips a document.
std::string makePackage(std::string_view json);

std::optional<std::string> readFile(const std::filesystem::path& file);
/// Replaces the file in one step, so that a running server never hands out half of it. Throws on failure.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace backend
