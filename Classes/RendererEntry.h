#pragma once
// What the library's entry points do, apart from crossing JNI: the host's surface, frames, input and
// life cycle, forwarded to the engine and the game. The platform functions wrap each in a catch-all.
//
// Coordinates are host pixels, origin top left. Threading: the host's renderer thread (the engine's
// main thread) for everything.

#include <cstdint>

namespace stage {
struct FrameArea;
}

class RendererEntry {
  public:
    /// How frames are drawn: in software, into a frame the host copies (`copyFrame`), or by the
    /// device's graphics chip on a window of the surface's size, which shows each frame itself. A
    /// window that keeps its pixels from one frame to the next is drawn again only where they changed.
    enum class Drawing { Software, Device, DeviceKeepingFrames };

    /// The surface is ready. First call: sets the frame size, picks the renderer (the device one when
    /// asked for and it can be made, else software), creates the GameApplication and runs it.
    /// Later calls (the surface was recreated): restore graphics state and post
    /// "event_come_to_foreground"; nothing new is created.
    static void surfaceReady(int width, int height, Drawing wanted = Drawing::Software);
    /// True when the frames are drawn by the device (asked for, and made) since the first `surfaceReady`.
    static bool drawsOnDevice();
    /// Runs one frame; true when the picture changed.
    static bool frame();
    /// Brings `pixels` (ARGB, top row first, `width` × `height`), which hold the frame as the last copy
    /// left it, up to the last frame: only the rectangles painted since are copied, the whole frame the
    /// first time. False when there is no frame of that size, or the frames are drawn on the device.
    /// `copied`, when given, is set to the box around the rectangles copied (empty when none were).
    static bool copyFrame(std::uint32_t* pixels, int width, int height, stage::FrameArea* copied = nullptr);
    /// True once the game has ended (the director's end ran).
    static bool hasEnded();

    static void touchBegan(int id, float x, float y);
    static void touchMoved(int id, float x, float y);
    static void touchEnded(int id, float x, float y);
    static void backKey();
    static void pause();
    static void resume();

    /// For tests that compare frames: while held, frames still run and draw, but game time stands
    /// still (each frame advances the game by nothing). Default not held.
    static void holdClock(bool held);

    /// The host is closing: the application object goes (its destructor unregisters the store receiver).
    static void shutdown();
};
