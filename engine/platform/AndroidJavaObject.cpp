/*
 * Connects the templates of the Java object API to the AndroidBridge of the current World.
 * Arguments arrive here already packed as JavaValue and results leave the same way, so the header
 * needs neither the bridge nor its JSON library.
 */
#include "engine/platform/AndroidJavaObject.hpp"

#include "engine/platform/AndroidBridge.hpp"

namespace engine {

namespace {
// A named string, because className() returns a reference and needs something lasting to refer to
// for a null object.
const std::string kNull = "null";
}

const std::string& AndroidJavaObject::className() const {
  return instance_ ? instance_->className : kNull;
}

int AndroidJavaObject::id() const {
  return instance_ ? instance_->id : 0;
}

AndroidJavaClass::AndroidJavaClass(std::string className) : name_(std::move(className)) {}

namespace detail {

std::shared_ptr<JavaInstance> JavaNew(const std::string& className, std::vector<JavaValue> args) {
  return AndroidBridge::get().create(className, std::move(args));
}
JavaValue JavaCall(const AndroidJavaObject& self, const std::string& method,
                   std::vector<JavaValue> args) {
  return AndroidBridge::get().call(self, method, std::move(args));
}
JavaValue JavaCallStatic(const std::string& className, const std::string& method,
                         std::vector<JavaValue> args) {
  return AndroidBridge::get().callStatic(className, method, std::move(args));
}
JavaValue JavaGet(const AndroidJavaObject& self, const std::string& field) {
  return AndroidBridge::get().getField(self, field);
}
void JavaSet(const AndroidJavaObject& self, const std::string& field, JavaValue value) {
  AndroidBridge::get().setField(self, field, std::move(value));
}
JavaValue JavaGetStatic(const std::string& className, const std::string& field) {
  return AndroidBridge::get().getStatic(className, field);
}
void JavaSetStatic(const std::string& className, const std::string& field, JavaValue value) {
  AndroidBridge::get().setStatic(className, field, std::move(value));
}
// Thrown after the bridge has finished, so the log shows the call as successful. Asking for an
// object where the text "hi" came back ends in: gave "hi", not an object.
void JavaWrongType(const std::string& member, const JavaValue& got, const char* want) {
  throw AndroidJavaException("android bridge: " + member + " gave " +
                             AndroidBridge::ToJson(got).dump() + ", not " + want);
}

}  // namespace detail
}  // namespace engine
