/*
 * Joins the activity's class name to a method, signature and arguments, and makes one static Java
 * call of them.
 */
#include "Native/AppActivity.h"

namespace Norra2dExt {

std::optional<engine::java::Value> callActivity(std::string method, std::string signature,
                                                std::vector<engine::java::Value> arguments) {
    return engine::java::callStatic({kActivityClass, std::move(method), std::move(signature), std::move(arguments)});
}

} // namespace Norra2dExt
