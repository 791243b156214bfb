#pragma once
// The calling thread's Java environment for one scope: a thread that has none is attached for the
// scope and detached at its end; a thread that is attached already keeps its own attachment.
// (`JniSupport::environment` instead keeps a thread it attaches attached until the thread ends.)
//
// Threading: the scope's thread; `JniSupport::setJavaVM` first.

#include <jni.h>

namespace stage {

class JniThreadAttachment {
  public:
    /// Null `env()` without a VM or when attaching fails.
    JniThreadAttachment();
    ~JniThreadAttachment();
    JniThreadAttachment(const JniThreadAttachment&) = delete;
    JniThreadAttachment& operator=(const JniThreadAttachment&) = delete;

    JNIEnv* env() const { return env_; }

  private:
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

} // namespace stage
