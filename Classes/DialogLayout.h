#pragma once
// What the dialogs over the game screen share: reading a dialog's layout file with the dialog's own
// class registered, and showing a dialog over the running scene. Showing pushes the running scene once
// more, so the game screen below leaves and enters the stage at the opening and again at the closing,
// and refreshes itself from the game state each time.
//
// Threading: main thread.

#include <stage/io/Dictionary.h>
#include <stage/layout/LayoutReader.h>
#include <stage/layout/NodeLoader.h>
#include <stage/scene/Node.h>

#include <string>

/// Reads `file` with the engine's loaders and `loader` registered under `className`. The reader has no
/// owner and no fallback binder or resolver: the dialog at the file's root answers for its own file.
stage::LayoutRead readDialogLayout(const std::string& file, const std::string& className,
                                   stage::NodeLoader* loader);

/// One log line: the root of `file` is not the class of the dialog it should hold.
void reportWrongRootClass(const std::string& file);

/// The dialog at the root of `read`; null when the read failed (the reader has logged why) or, with
/// one log line, when the file's root is of another class.
template <class Dialog> Dialog* dialogAtRoot(const stage::LayoutRead& read, const std::string& file) {
    auto* dialog = dynamic_cast<Dialog*>(read.root.get());
    if (read.root && !dialog) reportWrongRootClass(file);
    return dialog;
}

/// Lets the dialog's control buttons take touches before the menus of the screen under it: those ignore
/// presses while a dialog is open, but would still swallow a press on a button that overlaps them.
void takeTouchesBeforeMenus(stage::Node& dialog);

/// Adds `dialog` to the running scene, its buttons before the menus below, and pushes that scene once
/// more.
void showOverRunningScene(stage::Node& dialog);

/// Takes `dialog` off its parent with clean-up. The dialog stays alive until the end of the frame, so
/// its own handler may call this and go on.
void removeDialog(stage::Node& dialog);

/// Removes `dialog` and pops the scene that its showing pushed.
void closeOverRunningScene(stage::Node& dialog);

/// Every button press in the dialogs clicks.
void playClickSound();

/// The button's normal-state title, taken as key, becomes the table's entry, and its title label is
/// centred on the button. Anything but a control button is left as it is.
void localiseButtonTitle(stage::Node* node, const stage::Dictionary& table);
