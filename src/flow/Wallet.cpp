#include "flow/Wallet.h"

#include "core/GameData.h"
#include "core/Saturating.h"
#include "platform/frame/Log.h"

void Wallet::SetDiamond(int64_t value) {
    diamond = value;
    ShowDiamonds();
}

void Wallet::AddCoins(int64_t value) {
    coin = Saturating::Add(coin, value);
    ShowCoins();
}

bool Wallet::SpendCoins(int64_t price) {
    if (price < 0 || coin < price) return false;
    coin -= price;
    ShowCoins();
    return true;
}

bool Wallet::SpendDiamonds(int64_t price) {
    if (price < 0 || diamond < price) return false;
    SetDiamond(diamond - price);
    return true;
}

void Wallet::LoadCoins(GameData& game) {
    coin = game.Coin();
    if (coin < 0) {
        Log::Error("Coin out of range: ", coin);
        coin = 0;
    }
}

void Wallet::LoadDiamonds(GameData& game) {
    diamond = game.Diamond();
    if (diamond < 0) {
        Log::Error("Diamond out of range: ", diamond);
        diamond = 0;
    }
}

void Wallet::SaveCoins(GameData& game, int64_t coinsInFlight) const {
    game.SetCoin(Saturating::Add(coin, coinsInFlight));
}

void Wallet::SaveDiamonds(GameData& game) const { game.SetDiamond(diamond); }
