// The pinned Java array is let go exactly once, with its elements written back, whichever way the
// holder's scope ends; an array the VM could not pin is never let go. The VM is a table of the two JNI
// functions involved, so that each call can be seen.

#include "stage/platform/JniPinnedArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct Calls {
    void* pinned = nullptr; // what "pinning" hands out; null for a VM that cannot pin
    std::vector<jarray> pins;
    std::vector<jarray> releasedArrays;
    std::vector<void*> releasedElements;
    std::vector<jint> releaseModes;
};
Calls* g_calls = nullptr;

void* JNICALL pin(JNIEnv*, jarray array, jboolean*) {
    g_calls->pins.push_back(array);
    return g_calls->pinned;
}

void JNICALL release(JNIEnv*, jarray array, void* elements, jint mode) {
    g_calls->releasedArrays.push_back(array);
    g_calls->releasedElements.push_back(elements);
    g_calls->releaseModes.push_back(mode);
}

TEST(JniPinnedArray, TheArrayIsLetGoOnceWrittenBackHoweverTheScopeEndsAndOnlyWhenPinned) {
    int elements[4] = {};
    const auto array = reinterpret_cast<jarray>(&elements[1]); // any handle the VM gave
    const struct {
        const char* name;
        void* pinned;
        bool throws;
        std::size_t releases;
    } rows[] = {
        {"scope ends", elements, false, 1},
        {"exception leaves the scope", elements, true, 1},
        {"VM could not pin", nullptr, false, 0},
        {"VM could not pin, then an exception", nullptr, true, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Calls calls;
        calls.pinned = row.pinned;
        g_calls = &calls;
        JNINativeInterface_ functions{};
        functions.GetPrimitiveArrayCritical = pin;
        functions.ReleasePrimitiveArrayCritical = release;
        JNIEnv env;
        env.functions = &functions;
        try {
            const stage::JniPinnedArray pinned(&env, array);
            EXPECT_EQ(pinned.elements(), row.pinned);
            EXPECT_TRUE(calls.releasedArrays.empty()) << "let go while still held";
            if (row.throws) throw std::runtime_error("the frame copy failed");
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(row.throws);
        }
        EXPECT_EQ(calls.pins, std::vector<jarray>{array});
        EXPECT_EQ(calls.releasedArrays, std::vector<jarray>(row.releases, array));
        EXPECT_EQ(calls.releasedElements, std::vector<void*>(row.releases, row.pinned));
        EXPECT_EQ(calls.releaseModes, std::vector<jint>(row.releases, 0)); // 0: written back, then freed
    }
    g_calls = nullptr;
}

} // namespace
