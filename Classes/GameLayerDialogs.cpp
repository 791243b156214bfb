// The dialogs the game screen opens: the hint dialog, the share dialog, the rate-us dialog and the
// picture downloader. Each is built with its dialog.

#include "FriendsDialogLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "HintDialogLayer.h"
#include "LoadLayer.h"
#include "RateUsLayer.h"

void GameLayer::onOpenHintStore(stage::Node*) {
    if (GameManager::touchState > 0 || GameManager::checking) return;
    HintDialogLayer::open();
}

void GameLayer::onOpenFriendsDialog(stage::Node*) {
    FriendsDialogLayer::showOverRunningScene();
}

void GameLayer::showRateLayer() {
    RateUsLayer::showOn(*this);
}

void GameLayer::showLoadLayer() {
    LoadLayer::showOverRunningScene();
}
