#pragma once
// A plain-text picture of the running scene, for a host that cannot look inside the library (the
// end-to-end tests): where each node is on the host's surface, whether it shows, and what a label says.
//
//     scene stack=2 transition=0
//     0 GameLayer tag=-1 shown=1 box=0,0,480,800 text=
//     0.2.0.1.3 stage::ControlButton tag=3 shown=1 box=61,610,101,650 text=
//     0.2.0.1.3.0 stage::Label tag=2020202 shown=1 box=70,616,92,644 text=F
//
// One line per node, depth first in child order. The path is the child indices from the scene; the box
// is the node's content in host pixels (origin top left: left, top, right, bottom); `shown` means the
// node and every ancestor are visible. Text runs to the end of the line (labels only; line feeds in it
// become spaces).
//
// Threading: main thread.

#include <string>

namespace stage {

/// The running scene (or the one coming in during a fade); only the header line when there is none.
std::string describeRunningScene();

} // namespace stage
