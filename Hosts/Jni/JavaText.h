#pragma once

#include <jni.h>

#include <string>
#include <string_view>

/// Texts cross the bridge as UTF-16. JNI's own "UTF" functions speak a dialect that garbles every character outside the
/// Basic Multilingual Plane. What is malformed becomes U+FFFD.
namespace jni {

/// A new local reference.
jstring toJava(JNIEnv& env, std::string_view text);

/// A null reference gives the empty text.
std::string fromJava(JNIEnv& env, jstring text);

} // namespace jni
