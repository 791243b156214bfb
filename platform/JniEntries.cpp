// The library's entry points for the host: the load entry and the renderer's native methods of
// org.morvenix.lexiview_int.LexiviewRenderer. Each forwards to RendererEntry; no exception crosses
// back into Java.

#include "GameSettingsNaming.h"
#include "Guarded.h"
#include "RendererEntry.h"

#include <stage/io/FileUtils.h>
#include <stage/platform/JniPinnedArray.h>
#include <stage/platform/JniSupport.h>

#include <jni.h>

using platform::guarded;
using platform::guardedVoid;

namespace {
// The game's settings names, given as the library loads: a host may ask for the data folder before
// anything else.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);
} // namespace

extern "C" {

// The VM calls this once when it loads the library, before any native method can run, so the
// stored VM is there for all of them. The returned number is the JNI version the library asks for;
// a VM that does not support it refuses the load.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    stage::JniSupport::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// JNI finds these functions by name, with `_1` standing for an underscore in the Java name.
// Renaming the package, class or method on the Java side means renaming the function here as well.
JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeInit(JNIEnv*, jclass,
                                                                                   jint width, jint height) {
    // The lambda can capture by reference because guardedVoid runs it before returning.
    guardedVoid("nativeInit", [&] { RendererEntry::surfaceReady(width, height); });
}

JNIEXPORT jboolean JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeRender(JNIEnv*, jclass) {
    // An exception yields the default result, false, so Java cannot tell a failed frame from one
    // that returned false.
    return guarded("nativeRender", [] { return RendererEntry::frame(); }) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeHasEnded(JNIEnv*, jclass) {
    // After an exception the host hears that nothing has ended.
    return guarded("nativeHasEnded", [] { return RendererEntry::hasEnded(); }) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeCopyFrame(
    JNIEnv* env, jclass, jintArray argb, jint width, jint height) {
    return guarded("nativeCopyFrame",
                   [&] {
                       if (!argb || width <= 0 || height <= 0 ||
                           env->GetArrayLength(argb) < jlong(width) * height)
                           return false;
                       const stage::JniPinnedArray pixels(env, argb);
                       return pixels.elements() &&
                              RendererEntry::copyFrame(static_cast<std::uint32_t*>(pixels.elements()), width,
                                                       height);
                   })
               ? JNI_TRUE
               : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                           jint id, jfloat x,
                                                                                           jfloat y) {
    // Id and coordinates go on just as the host gave them, with no scaling or flipping of y at
    // this point; the move and end entries do the same.
    guardedVoid("nativeTouchesBegin", [&] { RendererEntry::touchBegan(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                                          jint id, jfloat x,
                                                                                          jfloat y) {
    guardedVoid("nativeTouchesMove", [&] { RendererEntry::touchMoved(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                         jint id, jfloat x,
                                                                                         jfloat y) {
    guardedVoid("nativeTouchesEnd", [&] { RendererEntry::touchEnded(id, x, y); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeKeyBack(JNIEnv*, jclass) {
    // With no return value, a failure here shows only in the log.
    guardedVoid("nativeKeyBack", [] { RendererEntry::backKey(); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeOnPause(JNIEnv*, jclass) {
    guardedVoid("nativeOnPause", [] { RendererEntry::pause(); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeOnResume(JNIEnv*, jclass) {
    guardedVoid("nativeOnResume", [] { RendererEntry::resume(); });
}

JNIEXPORT void JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeShutdown(JNIEnv*, jclass) {
    guardedVoid("nativeShutdown", [] { RendererEntry::shutdown(); });
}

JNIEXPORT jstring JNICALL Java_org_morvenix_lexiview_1int_LexiviewRenderer_nativeDataFolder(JNIEnv* env,
                                                                                            jclass) {
    // The fallback needs its cast because the result type is deduced from it: a bare nullptr would
    // make that std::nullptr_t, which a jstring cannot convert to. Java receives null when the
    // folder lookup throws.
    return guarded(
        "nativeDataFolder",
        [&] { return stage::JniSupport::newString(env, stage::FileUtils::shared().writablePath().c_str()); },
        static_cast<jstring>(nullptr));
}

} // extern "C"
