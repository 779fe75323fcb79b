#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Calls of static Java methods, answered by whichever far end the host has installed.
namespace engine::java {

/// An argument or a result; `std::monostate` is the result of a void method. Texts are UTF-8.
using Value = std::variant<std::monostate, bool, int, float, std::string>;

struct Call {
    std::string className; ///< With slashes: "java/lang/System".
    std::string method;
    std::string signature; ///< As JNI writes it: "(Ljava/lang/String;I)V".
    std::vector<Value> arguments;
};

/// The other side of the bridge: a virtual machine, or something that stands in for one.
class FarEnd {
public:
    virtual ~FarEnd() = default;

    /// Nothing when there is no such method, or when it failed.
    virtual std::optional<Value> callStatic(const Call& call) = 0;
};

/// Replaces the far end. Without one, no method is found.
void install(std::shared_ptr<FarEnd> farEnd);

std::optional<Value> callStatic(const Call& call);

} // namespace engine::java
