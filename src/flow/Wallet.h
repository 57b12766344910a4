#pragma once

#include <cstdint>

#include "platform/object/SceneInstance.h"

class GameData;

// The coins and diamonds of a run: added with saturation, spent only when there are enough,
// read from and written to the save data. The game controller is the scene's wallet (it derives
// from this); a part that only pays or charges includes this header, not the controller's.
class Wallet : public SceneInstance<Wallet> {
public:
    int64_t coin = 0;
    int64_t diamond = 0;

    int64_t Coin() const { return coin; }
    void SetCoin(int64_t value) { coin = value; }
    int64_t Diamond() const { return diamond; }
    void SetDiamond(int64_t value);  // also refreshes the diamond label

    // Coins in, held at the largest count; the coin label follows.
    void AddCoins(int64_t value);
    // Takes the price when there is that much (the label follows); otherwise false, nothing taken.
    bool SpendCoins(int64_t price);
    bool SpendDiamonds(int64_t price);

    // The amounts in the save data. A damaged file can hold a negative one, which no run reaches:
    // it is read as 0 with an error line (and the next save writes that).
    void LoadCoins(GameData& game);
    void LoadDiamonds(GameData& game);
    // Coins already paid but still flying to the counter are saved as arrived: a quit in that
    // half second must not lose them.
    void SaveCoins(GameData& game, int64_t coinsInFlight) const;
    void SaveDiamonds(GameData& game) const;

protected:
    // The displays of the amounts; nothing in a wallet without any.
    virtual void ShowCoins() {}
    virtual void ShowDiamonds() {}
};
