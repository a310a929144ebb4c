/*
 * Keeps callable bodies in one process-wide map keyed by class path, method name and signature
 * together, so overloads differing only in signature are separate entries.
 */
#include "engine/native/java_bridge.h"

#include <map>
#include <tuple>

#include "engine/base/log.h"

namespace engine {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;

std::map<MethodKey, JavaStaticMethod>& registry() {
    static std::map<MethodKey, JavaStaticMethod> methods;
    return methods;
}

}  // namespace

void JavaBridge::registerStaticMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, JavaStaticMethod body) {
    // Registering the same three strings again replaces the earlier body.
    registry()[{classPath, method, signature}] = std::move(body);
}

const JavaStaticMethod* JavaBridge::getStaticMethod(const std::string& classPath, const std::string& method,
                                                    const std::string& signature) {
    const auto found = registry().find({classPath, method, signature});
    if (found == registry().end()) {
        logTagged("java", "no static method %s.%s%s", classPath.c_str(), method.c_str(), signature.c_str());
        return nullptr;
    }
    // Points into the map: later registrations do not move the entry, but clear() destroys it, so
    // the pointer must not be used after that.
    return &found->second;
}

void JavaBridge::clear() { registry().clear(); }

}  // namespace engine
