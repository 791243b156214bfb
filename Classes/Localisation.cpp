/*
 * Texts in a layout double as keys: each helper reads the text a node shows now and writes back
 * what the table has for it. The table is passed in, so one load can serve many nodes.
 */
#include "Localisation.h"

#include "GameManager.h"

stage::Dictionary loadLocalTable() {
    return stage::Dictionary::fromFile(std::string(GameManager::sharedGameManager()->language) +
                                       "/local.xml");
}

std::string localisedText(const stage::Dictionary& table, const std::string& key) {
    return table.text(key).value_or(key);
}

void localiseLabel(stage::Node* node, const stage::Dictionary& table) {
    // The key is lost once replaced, so a second call looks up the translated text.
    if (auto* label = dynamic_cast<stage::Label*>(node))
        label->setString(localisedText(table, label->string()));
}

void localiseNormalTitle(stage::ControlButton& button, const stage::Dictionary& table) {
    const std::string& key = button.titleForState(stage::ControlState::Normal);
    button.setTitleForState(localisedText(table, key), stage::ControlState::Normal);
}
