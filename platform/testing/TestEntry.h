#pragma once
// The mark of an entry for the tests only: exported from the desktop's test library as its JNI entries
// are, and kept and exported from the browser's test page as its other entries are.

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define LEXIVIEW_TEST_ENTRY EMSCRIPTEN_KEEPALIVE
#else
#include <jni.h>
#define LEXIVIEW_TEST_ENTRY JNIEXPORT
#endif
