#include "stage/platform/JniThreadAttachment.h"

#include "stage/core/Log.h"
#include "stage/platform/JniSupport.h"

namespace stage {

JniThreadAttachment::JniThreadAttachment() : vm_(JniSupport::javaVM()) {
    if (!vm_) return;
    const jint status = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
    if (status == JNI_OK) return;
    env_ = nullptr;
    if (status != JNI_EDETACHED) return;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) != JNI_OK) {
        env_ = nullptr;
        STAGE_LOG_ERROR("JniThreadAttachment", "could not attach a thread to the Java VM");
        return;
    }
    attachedHere_ = true;
}

JniThreadAttachment::~JniThreadAttachment() {
    if (attachedHere_) vm_->DetachCurrentThread();
}

} // namespace stage
