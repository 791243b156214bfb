#pragma once
// A Java primitive array's elements, pinned for direct access and let go when the holder goes, however
// it goes: an exception between the two must not leave the array pinned (the VM holds its garbage
// collector for as long).
//
// While the array is pinned the thread makes no other JNI call. Threading: the env's thread.

#include <jni.h>

namespace stage {

class JniPinnedArray {
  public:
    /// Pins `array`; `elements()` is null when the VM could not.
    JniPinnedArray(JNIEnv* env, jarray array)
        : env_(env), array_(array), elements_(env->GetPrimitiveArrayCritical(array, nullptr)) {}
    /// Lets the array go, its elements written back.
    ~JniPinnedArray() {
        if (elements_) env_->ReleasePrimitiveArrayCritical(array_, elements_, 0);
    }
    JniPinnedArray(const JniPinnedArray&) = delete;
    JniPinnedArray& operator=(const JniPinnedArray&) = delete;

    void* elements() const { return elements_; }

  private:
    JNIEnv* env_;
    jarray array_;
    void* elements_;
};

} // namespace stage
