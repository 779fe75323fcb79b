/*
 * Calls static Java methods through JNI and turns arguments and results into the engine's own
 * values. The constructor looks up the one class and keeps it as a global reference. A call then
 * finds the method by name and signature, converts the arguments and invokes it, with a check for
 * a pending exception after each of these steps. A failure on the way gives an empty optional.
 */
#include "Hosts/Jni/VirtualMachine.h"

#include <string_view>
#include <vector>

#include "Engine/Core/Log.h"
#include "Hosts/Jni/JavaText.h"

namespace jni {
namespace {

using engine::java::Value;

/// Frees the local references made during its life. The game thread never returns to Java, where that would happen.
class LocalFrame {
public:
    LocalFrame(JNIEnv& env, std::size_t references)
        : env_(env), pushed_(env.PushLocalFrame(static_cast<jint>(references)) == JNI_OK) {}
    ~LocalFrame() {
        // After a failed push there is no frame of ours, and a pop would take one that belongs to
        // the caller.
        if (pushed_) env_.PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv& env_;
    bool pushed_;
};

// JNI reads the union member that the method's signature names, so the type held in the argument
// must match that signature.
struct ToArgument {
    jvalue operator()(std::monostate) const { return {.l = nullptr}; }
    jvalue operator()(bool value) const { return {.z = value}; }
    jvalue operator()(int value) const { return {.i = value}; }
    jvalue operator()(float value) const { return {.f = value}; }
    jvalue operator()(const std::string& value) const { return {.l = toJava(env, value)}; }

    JNIEnv& env;
};

/// Whether an exception was pending. With one pending, nearly no other call is allowed.
bool clearException(JNIEnv& env) {
    const bool pending = env.ExceptionCheck();
    env.ExceptionClear();
    return pending;
}

// The end of the signature picks the JNI call: "(I)Z" gives a bool, "()Ljava/lang/String;" a text,
// and whatever else is called as void.
Value invoke(JNIEnv& env, jclass owner, jmethodID method, std::string_view signature, const jvalue* arguments) {
    if (signature.ends_with(")Z")) return env.CallStaticBooleanMethodA(owner, method, arguments) == JNI_TRUE;
    if (signature.ends_with(")Ljava/lang/String;")) {
        const auto text = static_cast<jstring>(env.CallStaticObjectMethodA(owner, method, arguments));
        // The string must not be read with an exception pending. The empty text is only a filler,
        // as callStatic drops the result.
        return env.ExceptionCheck() ? std::string() : fromJava(env, text);
    }
    env.CallStaticVoidMethodA(owner, method, arguments);
    return {};
}

} // namespace

VirtualMachine::VirtualMachine(JavaVM& machine, std::string className)
    : machine_(machine), className_(std::move(className)) {
    JNIEnv& env = *currentEnv();
    const LocalFrame frame(env, 1);
    const jclass found = env.FindClass(className_.c_str());
    // If the class is not found, class_ stays null and callStatic refuses its calls.
    if (!clearException(env)) class_ = static_cast<jclass>(env.NewGlobalRef(found));
}

std::optional<Value> VirtualMachine::callStatic(const engine::java::Call& call) {
    JNIEnv* env = currentEnv();
    if (!env || !class_ || call.className != className_) return std::nullopt;

    // Room for one reference per argument and one for a returned string.
    const LocalFrame frame(*env, call.arguments.size() + 1);
    if (clearException(*env)) return std::nullopt;
    const jmethodID method = env->GetStaticMethodID(class_, call.method.c_str(), call.signature.c_str());
    if (clearException(*env)) return std::nullopt;

    std::vector<jvalue> arguments;
    for (const auto& argument : call.arguments) {
        arguments.push_back(std::visit(ToArgument{*env}, argument));
        if (clearException(*env)) return std::nullopt;
    }
    auto result = invoke(*env, class_, method, call.signature, arguments.data());
    if (!clearException(*env)) return result;

    engine::logError("The Java method %s threw an exception", call.method.c_str());
    return std::nullopt;
}

JNIEnv* VirtualMachine::currentEnv() const {
    void* env = nullptr;
    // GetEnv fails on a thread that is not attached to the machine, which gives null.
    return machine_.GetEnv(&env, kVersion) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

} // namespace jni
