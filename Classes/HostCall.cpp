#include "HostCall.h"

#include "HostActivity.h"

#include <stage/platform/JniSupport.h>
#include <stage/platform/JniThreadAttachment.h>

#include <vector>

void callHost(const char* method, const char* signature, std::initializer_list<const char*> texts) {
    using stage::JniSupport;
    const stage::JniThreadAttachment attachment;
    JNIEnv* env = attachment.env();
    if (!env) return;
    stage::JniMethodInfo info;
    if (!JniSupport::findStaticMethod(env, info, HostActivity::kClassPath, method, signature)) return;
    std::vector<jvalue> arguments;
    for (const char* text : texts)
        arguments.push_back(jvalue{.l = JniSupport::newString(env, text)});
    env->CallStaticVoidMethodA(info.classID, info.methodID, arguments.data());
    JniSupport::clearPendingException(env, method);
    for (const jvalue& argument : arguments)
        env->DeleteLocalRef(argument.l);
}
