#pragma once
// Starts the process's one Java VM for a test, with a class path and the options every test VM takes.

#include <jni.h>

#include <string>

namespace testing_support {

/// The VM, or null when it did not start. The calling thread is attached to it.
inline JavaVM* startJavaVm(const std::string& classPath) {
    std::string classPathOption = "-Djava.class.path=" + classPath;
    JavaVMOption options[] = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>("-Xrs"), nullptr}, // leave the process's signals to the test runner
        {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = sizeof options / sizeof options[0];
    arguments.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) == JNI_OK ? vm : nullptr;
}

} // namespace testing_support
