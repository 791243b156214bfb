#pragma once
// The check every layout-bound member of the game goes through: a node of the wrong class leaves the
// member empty and raises the "Assert error" message box, and loading goes on.
//
// The text names the class's source as the shipped game always has ("jni/../../Classes/TopBar"), the
// binding function and the line each class documents for the member.

#include <stage/core/Ref.h>

/// Shows "Assert error" with "<sourceFile> function:<function> line:<line>".
void showBindingAssert(const char* sourceFile, const char* function, int line);

/// Makes `member` hold `value` when it is a `T` (releasing what it held before); otherwise empties
/// it and shows the assertion.
template <class T>
void bindChecked(stage::RefPtr<T>& member, stage::Ref* value, const char* sourceFile, int line) {
    T* typed = dynamic_cast<T*>(value);
    member = typed;
    if (!typed) showBindingAssert(sourceFile, "bindMember", line);
}
