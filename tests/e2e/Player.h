#pragma once
// A player's hands and eyes on the game screen, through the host: finds the tiles, slots, pictures and
// labels in the scene description and taps them as a finger would.

#include "LibraryHost.h"

#include <string>
#include <vector>

namespace e2e {

class Player {
  public:
    explicit Player(LibraryHost& host) : host_(host) {}

    /// From the main menu: the play button, then until the game screen has come in and settled.
    bool startPlaying();
    /// Taps a tile in the pool that shows `letter` and lets it fly. False when no such tile shows.
    bool tapTile(const std::string& letter);
    /// Taps the tiles of `letters` (one letter a byte) in order.
    bool spell(const std::string& letters);
    /// Taps the picture with that tag (1000..1003) and lets the sticker peel.
    bool tapPicture(int tag);
    /// Waits through the level-complete screen back to the settled game screen. `gains` gets the
    /// screen's two gains, score and coins, in the screen's child order ("+30", "+550").
    bool finishLevel(std::vector<std::string>& gains);
    /// From the settled game screen: the top bar's store button, then until the coin store has come in.
    bool openCoinStore();
    /// In the coin store: the buy button of pack `packIndex` (0..4, as the store lists them).
    bool tapBuy(int packIndex);
    /// The coin store's close button, then until the game screen has settled again.
    bool closeCoinStore();

    /// The texts of the answer slots that show, in slot order.
    std::vector<std::string> slotTexts() const;
    /// The price labels of the stickers that show, in the board's child order.
    std::vector<std::string> stickerPrices() const;
    /// The top bar's level, score and coins, as shown.
    std::vector<std::string> topBar() const;

  private:
    LibraryHost& host_;
};

} // namespace e2e
