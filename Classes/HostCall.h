#pragma once
// The game's calls to its host: one-way static methods of the host activity, each with text arguments
// (`signature` is the method's JNI signature). On the desktop and on phones they go over JNI, and a
// thread that is not attached is attached for the call only; in the browser they go to the page's host.
// A host that lacks the method makes the call do nothing.
//
// Threading: any thread; the game calls it on the main thread.

#include <initializer_list>

void callHost(const char* method, const char* signature, std::initializer_list<const char*> texts = {});
