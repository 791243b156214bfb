// The dialogs the game screen opens: the hint dialog, the share dialog, the rate-us dialog and the
// picture downloader. Each is built with its dialog; until a dialog exists, its opener does nothing.

#include "GameLayer.h"

void GameLayer::onOpenHintStore(stage::Node*) {}

void GameLayer::onOpenFriendsDialog(stage::Node*) {}

void GameLayer::showRateLayer() {}

void GameLayer::showLoadLayer() {}
