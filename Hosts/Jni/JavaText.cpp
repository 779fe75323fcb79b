/*
 * Converts text between the engine's UTF-8 and Java's UTF-16 by way of whole code points. A
 * character from U+10000 up is split into a high and a low surrogate on the way out and joined
 * again on the way in, with the same constants for both.
 */
#include "Hosts/Jni/JavaText.h"

#include <vector>

#include "Engine/Core/Utf8.h"

namespace jni {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesPerHalf = 0x400;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kReplacement = 0xFFFD;

bool isAmong(char32_t surrogates, char32_t unit) {
    return unit >= surrogates && unit < surrogates + kSurrogatesPerHalf;
}

} // namespace

jstring toJava(JNIEnv& env, std::string_view text) {
    std::vector<jchar> units;
    for (const char32_t character : engine::utf8::decode(text)) {
        if (character < kFirstSupplementary) {
            units.push_back(static_cast<jchar>(character));
        } else {
            // U+1F600 has the offset 0xF600: divided by 0x400 it gives 0x3D and the rest 0x200,
            // hence the units 0xD83D and 0xDE00.
            const char32_t offset = character - kFirstSupplementary;
            units.push_back(static_cast<jchar>(kHighSurrogates + offset / kSurrogatesPerHalf));
            units.push_back(static_cast<jchar>(kLowSurrogates + offset % kSurrogatesPerHalf));
        }
    }
    return env.NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string fromJava(JNIEnv& env, jstring text) {
    if (!text) return {};
    std::vector<jchar> units(static_cast<std::size_t>(env.GetStringLength(text)));
    env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());

    std::u32string characters;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // The length is checked before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement. The low one is consumed here by the extra increment.
        if (isAmong(kHighSurrogates, unit) && i + 1 < units.size() && isAmong(kLowSurrogates, units[i + 1])) {
            const char32_t low = units[++i];
            characters.push_back(kFirstSupplementary + (unit - kHighSurrogates) * kSurrogatesPerHalf +
                                 (low - kLowSurrogates));
        } else {
            characters.push_back(isAmong(kHighSurrogates, unit) || isAmong(kLowSurrogates, unit) ? kReplacement : unit);
        }
    }
    return engine::utf8::encode(characters);
}

} // namespace jni
