#pragma once
// The current language's localisation table, "<language>/local.xml", and the swap of a layout's key
// texts for its entries. A missing table or key leaves the layout's own text.

#include <stage/io/Dictionary.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Node.h>

#include <string>

/// The table of `GameManager`'s language; empty when the file is missing or broken.
stage::Dictionary loadLocalTable();

/// The table's text for `key`, or `key` itself when the table has none.
std::string localisedText(const stage::Dictionary& table, const std::string& key);

/// A label's text, taken as key, becomes the table's entry. Any other node is left as it is.
void localiseLabel(stage::Node* node, const stage::Dictionary& table);

/// The button's normal-state title, taken as key, becomes the table's entry.
void localiseNormalTitle(stage::ControlButton& button, const stage::Dictionary& table);
