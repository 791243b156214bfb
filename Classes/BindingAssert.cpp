#include "BindingAssert.h"

#include <stage/platform/MessageBox.h>

#include <cstdio>

void showBindingAssert(const char* sourceFile, const char* function, int line) {
    char text[256];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", sourceFile, function, line);
    stage::MessageBox::show("Assert error", text);
}
