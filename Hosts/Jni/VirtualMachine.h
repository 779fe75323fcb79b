#pragma once

#include <jni.h>

#include <string>

#include "Engine/Services/JavaBridge.h"

namespace jni {

inline constexpr jint kVersion = JNI_VERSION_1_6;

/// The far end of the Java bridge in a real virtual machine. It serves one class, on any thread that the machine knows.
/// A Java exception is logged and cleared, and the call counts as failed.
class VirtualMachine : public engine::java::FarEnd {
public:
    /// To be made while the library is being loaded: only then is the app's own class loader within reach.
    VirtualMachine(JavaVM& machine, std::string className);

    std::optional<engine::java::Value> callStatic(const engine::java::Call& call) override;

private:
    JNIEnv* currentEnv() const;

    JavaVM& machine_;
    std::string className_;
    /// A global reference that goes with the machine, which may have ended by the time that this object does.
    jclass class_ = nullptr;
};

} // namespace jni
