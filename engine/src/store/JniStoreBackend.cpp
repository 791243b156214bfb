#include "JniStoreBackend.h"

#include "stage/core/Log.h"
#include "stage/platform/JniSupport.h"

#include <vector>

namespace stage {

namespace {

constexpr const char* kTag = "stage-store";
constexpr const char* kTextToText = "(Ljava/lang/String;)Ljava/lang/String;";

void JNICALL onStoreEvent(JNIEnv* env, jclass, jint kind, jstring itemId, jint balance, jint amountAdded,
                          jboolean success) {
    if (kind < 0 || kind >= kStoreEventKindCount) {
        STAGE_LOG_ERROR(kTag, "store reported an event of unknown kind %d; ignored", static_cast<int>(kind));
        return;
    }
    try {
        StoreService::report(StoreEvent{static_cast<StoreEventKind>(kind), JniSupport::toUtf8(env, itemId),
                                        balance, amountAdded, success == JNI_TRUE});
    } catch (...) {
        STAGE_LOG_ERROR(kTag, "could not queue a store event");
    }
}

// Finds a bridge method; logs once when the host has no store service.
bool findBridgeMethod(JniMethodInfo& info, const char* method, const char* signature) {
    const std::string& bridge = JniStoreBackend::hostClasses().bridge;
    if (!bridge.empty() && JniSupport::findStaticMethod(info, bridge.c_str(), method, signature)) return true;
    static bool told = false;
    if (!told) STAGE_LOG_ERROR(kTag, "the host has no store service (%s missing)", method);
    told = true;
    return false;
}

bool registerEventNative() {
    JniMethodInfo info;
    if (!findBridgeMethod(info, "buyMarketItem", "(Ljava/lang/String;)V")) return false;
    JNINativeMethod method{const_cast<char*>("onStoreEvent"), const_cast<char*>("(ILjava/lang/String;IIZ)V"),
                           reinterpret_cast<void*>(&onStoreEvent)};
    if (info.env->RegisterNatives(info.classID, &method, 1) == JNI_OK) return true;
    JniSupport::clearPendingException(info.env, "StoreBridge.onStoreEvent");
    return false;
}

// What the call threw: the service's not-found exception becomes ours, anything else is logged.
void rethrowPending(JNIEnv* env, const char* method, const std::string& itemId) {
    jthrowable thrown = JniSupport::takePendingException(env);
    if (!thrown) return;
    const std::string& notFoundName = JniStoreBackend::hostClasses().itemNotFound;
    jclass notFound = notFoundName.empty() ? nullptr : env->FindClass(notFoundName.c_str());
    const bool isNotFound = notFound && env->IsInstanceOf(thrown, notFound);
    if (notFound) env->DeleteLocalRef(notFound);
    env->ExceptionClear(); // a failed FindClass leaves its own exception
    if (!isNotFound) JniSupport::logThrown(env, thrown, method);
    env->DeleteLocalRef(thrown);
    if (isNotFound) throw ItemNotFoundError(itemId);
}

// Calls a bridge method with texts as arguments; `invoke` makes the typed call and converts its result.
template <class Result, class Invoke>
Result callBridge(const char* method, const char* signature, const std::vector<std::string>& texts,
                  const std::string& itemId, Invoke invoke) {
    JniMethodInfo info;
    if (!findBridgeMethod(info, method, signature)) return Result{};
    std::vector<jvalue> arguments;
    for (const std::string& text : texts) {
        arguments.push_back(jvalue{.l = JniSupport::newString(info.env, text.c_str())});
    }
    Result result = invoke(info, arguments.data());
    for (const jvalue& argument : arguments)
        info.env->DeleteLocalRef(argument.l);
    rethrowPending(info.env, method, itemId);
    return result;
}

void callVoid(const char* method, const char* signature, const std::vector<std::string>& texts,
              const std::string& itemId) {
    callBridge<bool>(method, signature, texts, itemId, [](JniMethodInfo& call, const jvalue* args) {
        call.env->CallStaticVoidMethodA(call.classID, call.methodID, args);
        return true;
    });
}

std::string callForText(const char* method, const std::string& itemId) {
    return callBridge<std::string>(
        method, kTextToText, {itemId}, itemId, [](JniMethodInfo& call, const jvalue* args) {
            auto text =
                static_cast<jstring>(call.env->CallStaticObjectMethodA(call.classID, call.methodID, args));
            std::string result = JniSupport::toUtf8(call.env, text);
            if (text) call.env->DeleteLocalRef(text);
            return result;
        });
}

} // namespace

HostStoreClasses& JniStoreBackend::hostClasses() {
    static HostStoreClasses classes;
    return classes;
}

void JniStoreBackend::initialize(const std::string& customSecret, const std::string& dataFolder) {
    if (!nativesRegistered_) nativesRegistered_ = registerEventNative();
    callVoid("initialize", "(Ljava/lang/String;Ljava/lang/String;)V", {customSecret, dataFolder}, "");
}

bool JniStoreBackend::available() {
    const std::string& bridge = hostClasses().bridge;
    JniMethodInfo info;
    if (bridge.empty() ||
        !JniSupport::findStaticMethod(info, bridge.c_str(), "getItemBalance", "(Ljava/lang/String;)I"))
        return false;
    info.env->DeleteLocalRef(info.classID);
    return true;
}

void JniStoreBackend::openStore() {
    callVoid("openStore", "()V", {}, "");
}

int JniStoreBackend::itemBalance(const std::string& itemId) {
    return callBridge<int>("getItemBalance", "(Ljava/lang/String;)I", {itemId}, itemId,
                           [](JniMethodInfo& call, const jvalue* args) {
                               return static_cast<int>(
                                   call.env->CallStaticIntMethodA(call.classID, call.methodID, args));
                           });
}

std::string JniStoreBackend::itemName(const std::string& itemId) {
    return callForText("getItemName", itemId);
}

std::string JniStoreBackend::itemDescription(const std::string& itemId) {
    return callForText("getItemDescription", itemId);
}

double JniStoreBackend::itemPrice(const std::string& itemId) {
    return callBridge<double>("getItemPrice", "(Ljava/lang/String;)D", {itemId}, itemId,
                              [](JniMethodInfo& call, const jvalue* args) {
                                  return call.env->CallStaticDoubleMethodA(call.classID, call.methodID, args);
                              });
}

std::string JniStoreBackend::productId(const std::string& itemId) {
    return callForText("getProductId", itemId);
}

void JniStoreBackend::buyMarketItem(const std::string& productId) {
    callVoid("buyMarketItem", "(Ljava/lang/String;)V", {productId}, productId);
}

} // namespace stage
