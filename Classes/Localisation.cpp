#include "Localisation.h"

#include "GameManager.h"

stage::Dictionary loadLocalTable() {
    return stage::Dictionary::fromFile(std::string(GameManager::sharedGameManager()->language) +
                                       "/local.xml");
}

std::string localisedText(const stage::Dictionary& table, const std::string& key) {
    return table.text(key).value_or(key);
}
