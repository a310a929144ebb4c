#pragma once
// The app's Java side, stood in for by a registry of static methods keyed by class path
// ("com/example/Thing"), method name and JNI signature ("(Ljava/lang/String;)V"). A lookup of
// a method that nobody registered logs the miss and yields nothing, like the JNI utility.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A Java argument: a string (from UTF-8) or a double.
using JavaValue = std::variant<std::string, double>;
using JavaStaticMethod = std::function<void(const std::vector<JavaValue>& arguments)>;

class JavaBridge {
public:
    static void registerStaticMethod(const std::string& classPath, const std::string& method,
                                     const std::string& signature, JavaStaticMethod body);
    // Null (with a log line) when the method is not registered.
    static const JavaStaticMethod* getStaticMethod(const std::string& classPath, const std::string& method,
                                                   const std::string& signature);
    // Forgets every registration (tests).
    static void clear();
};

}  // namespace engine
